// Skeletons drawn through the real renderer into a hidden 1280 x 720 window; pixels are read back.
// World units are window pixels centred on the window.
#include "engine/serialization/Deserializer.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "engine/spineintegration/SpineAnimationSystem.h"
#include "engine/spineintegration/SpineRenderObject.h"
#include "engine/transform/Transform.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/shaders/ShaderManager.h"
#include "tests/engine/spineintegration/SpineFixture.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/PixelReader.h"

#include <GL/glew.h>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class Picture {
public:
    Picture() : frame(rendertest::ReadFrame(kWidth, kHeight)) {}
    // x from the left, y from the bottom; (0, 0, 0) outside the window.
    std::array<int, 3> At(int x, int y) const { return frame.Rgb(x, y); }
    bool Lit(int x, int y) const {
        const auto rgb = At(x, y);
        return rgb[0] + rgb[1] + rgb[2] > 30;
    }
    // Lit pixels in the square of half-size r around (x, y).
    int LitAround(int x, int y, int r) const {
        int lit = 0;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                lit += Lit(x + dx, y + dy) ? 1 : 0;
            }
        }
        return lit;
    }
    bool operator==(const Picture& other) const = default;

private:
    rendertest::FramePixels frame;
};

class SpineDrawingTest : public GLTestContext {
protected:
    void SetUp() override {
        GLTestContext::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        Engine::ResetForTesting();
        AssetLoader::Instance().SetBasePath(spine_testing::kDemoProject);
        shaders = std::make_unique<ShaderManager>();
        renderer = std::make_unique<Renderer>();
        renderer->init(kWidth, kHeight);
        renderer->initFrameBufferRendering();
        system.Initialize();
        renderer->SetWorldTransform(Matrix4x4::CreateScale(Vector3(2.0f / kWidth, 2.0f / kHeight, 1.0f)));
        ready = true;
    }
    void TearDown() override {
        if (!ready) {
            return;
        }
        spine_testing::FreeWorld();
        system.Shutdown();
        Engine::ResetForTesting();
        renderer.reset();
        shaders.reset();
    }

    SpineAnimation* AddSkeleton(const char* file, Vector3 position, float scale) {
        auto* object = new GameObject(file, nullptr, false);
        object->components.GetComponent<Transform>()->SetPosition(position);
        object->components.GetComponent<Transform>()->SetScale(Vector3(scale, scale, 1.0f));
        auto* animation = new SpineAnimation(file);
        object->AddComponent(animation, false);
        return animation;
    }

    Picture DrawFrame() {
        renderer->Start(nullptr);
        system.Render(renderer.get());
        renderer->RenderDrawList();
        Picture picture;
        renderer->Finish();
        return picture;
    }

    std::unique_ptr<ShaderManager> shaders;
    std::unique_ptr<Renderer> renderer;
    SpineAnimationSystem system;
    bool ready = false;
};

// Window pixel of a skeleton-space point for an owner at (ox, oy) scaled by s.
std::array<int, 2> WindowPixel(float x, float y, float ox, float oy, float s) {
    return {static_cast<int>(kWidth / 2 + ox + x * s), static_cast<int>(kHeight / 2 + oy + y * s)};
}

TEST_F(SpineDrawingTest, APosedSkeletonAppearsWhereItsBonesSay) {
    const float ox = -200.0f;
    const float oy = -100.0f;
    const float scale = 100.0f;
    SpineAnimation* ysel = AddSkeleton("Ysel", {ox, oy, 0.0f}, scale);
    ASSERT_TRUE(ysel->IsLoaded());
    ysel->SetAnimation("idle", true);
    system.OnUpdate(0.25f);
    const Picture picture = DrawFrame();
    spSkeleton* skeleton = ysel->getSpine().GetSkeleton();
    for (const char* name : {"head", "torso", "hip"}) {
        SCOPED_TRACE(name);
        spBone* bone = spSkeleton_findBone(skeleton, name);
        ASSERT_NE(bone, nullptr);
        const auto at = WindowPixel(bone->worldX, bone->worldY, ox, oy, scale);
        EXPECT_GT(picture.LitAround(at[0], at[1], 4), 0) << "at " << at[0] << ", " << at[1];
    }
    // Nothing far from the skeleton, and nothing on the mirrored side.
    EXPECT_EQ(picture.LitAround(kWidth / 2 + 300, kHeight / 2 + 200, 20), 0);
    spBone* head = spSkeleton_findBone(skeleton, "head");
    const auto mirrored = WindowPixel(head->worldX, -head->worldY, ox, oy, scale);
    EXPECT_EQ(picture.LitAround(mirrored[0], mirrored[1], 4), 0);
}

TEST_F(SpineDrawingTest, TintColoursTheWholeSkeletonAndUnloadedComponentsDrawNothing) {
    SpineAnimation* ysel = AddSkeleton("Ysel", {0.0f, 0.0f, 0.0f}, 100.0f);
    AddSkeleton("Nothing Here", {300.0f, 0.0f, 0.0f}, 100.0f);
    system.OnUpdate(0.0f);
    const Picture white = DrawFrame();
    ysel->SetColor(1.0f, 0.0f, 0.0f, 1.0f);
    const Picture red = DrawFrame();
    int litWhite = 0;
    int greenOrBlueInRed = 0;
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2) {
            litWhite += white.Lit(x, y) ? 1 : 0;
            const auto rgb = red.At(x, y);
            greenOrBlueInRed += (rgb[1] > 8 || rgb[2] > 8) ? 1 : 0;
        }
    }
    EXPECT_GT(litWhite, 100);
    EXPECT_EQ(greenOrBlueInRed, 0);
    EXPECT_EQ(white.LitAround(kWidth / 2 + 300, kHeight / 2 + 60, 30), 0);
}

TEST_F(SpineDrawingTest, TheJogChangesThePictureFromFrameToFrame) {
    SpineAnimation* ysel = AddSkeleton("Ysel", {0.0f, -100.0f, 0.0f}, 100.0f);
    ysel->SetAnimation("jog", true);
    system.OnUpdate(0.0f);
    const Picture first = DrawFrame();
    system.OnUpdate(0.2f);
    const Picture second = DrawFrame();
    EXPECT_FALSE(first == second);
}

// The demo's first scene: its skeletons load from the project, idle, and the picture moves.
TEST_F(SpineDrawingTest, TheMeadowShowsYselAndTheLanternPlantIdling) {
    const std::string path = spine_testing::kDemoProject + "/Scenes/Meadow.scene";
    Deserializer reader(path);
    ASSERT_TRUE(reader.IsValid()) << path;
    reader.StartArrayProperty("Top Objects");
    while (reader.NextObjectElement()) {
        auto* object = new GameObject("Untitled", nullptr, false);
        object->Load(reader);
    }
    reader.EndArrayProperty();
    std::vector<std::string> idling;
    for (SpineAnimation* animation : system.Animations()) {
        ASSERT_TRUE(animation->IsLoaded()) << animation->GetFileName();
        spTrackEntry* current = spAnimationState_getCurrent(animation->getSpine().GetAnimationState(), 0);
        ASSERT_NE(current, nullptr) << animation->GetFileName();
        EXPECT_STREQ(current->animation->name, "idle");
        idling.push_back(animation->gameObject->Name());
    }
    EXPECT_EQ(idling, (std::vector<std::string>{"Lantern Plant", "Ysel"}));
    system.OnUpdate(0.0f);
    const Picture first = DrawFrame();
    // Ysel stands at (-330, -250) with its feet on the ground, about 160 pixels tall.
    EXPECT_GT(first.LitAround(kWidth / 2 - 330, kHeight / 2 - 250 + 80, 10), 0);
    EXPECT_GT(first.LitAround(kWidth / 2 - 180, kHeight / 2 - 236 + 60, 10), 0);
    system.OnUpdate(0.3f);
    const Picture second = DrawFrame();
    EXPECT_FALSE(first == second);
}

} // namespace
