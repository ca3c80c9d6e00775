// Skeletons drawn through the real renderer into a hidden 1280 x 720 window; pixels are read back.
// World units are window pixels centred on the window.
#include "engine/serialization/Deserializer.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "engine/spineintegration/SpineAnimationSystem.h"
#include "engine/spineintegration/SpineRenderObject.h"
#include "engine/transform/Transform.h"
#include "graphics/render/Mesh.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/shaders/ShaderManager.h"
#include "tests/engine/spineintegration/GeneratedSkeleton.h"
#include "tests/engine/spineintegration/SpineFixture.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/PixelReader.h"
#include "tests/support/ScratchFolder.h"

#include <GL/glew.h>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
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

// Vertex array, vertex buffer and index buffer of every pooled object.
std::vector<std::array<unsigned, 3>> GpuObjects(std::vector<SpineRenderObject*>& pool) {
    std::vector<std::array<unsigned, 3>> ids;
    for (SpineRenderObject* object : pool) {
        Mesh& mesh = object->GetMesh();
        ids.push_back({mesh.GetVAO_ID(), mesh.GetVBO_ID_vertices(), mesh.GetVBO_ID_indicies()});
    }
    return ids;
}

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
    const std::vector<std::array<unsigned, 3>> buffers = GpuObjects(ysel->RenderPool());
    system.OnUpdate(0.2f);
    const Picture second = DrawFrame();
    EXPECT_FALSE(first == second);
    // The second frame refilled the same render objects and OpenGL objects.
    EXPECT_EQ(GpuObjects(ysel->RenderPool()), buffers);
}

// The world-vertex buffer holds 1000 floats: a mesh of 500 vertices is drawn to its far end, one of 501
// vertices is not drawn at all.
TEST_F(SpineDrawingTest, AMeshFillingTheWorldVertexBufferIsDrawnWholeALargerOneNot) {
    testsupport::ScratchFolder project;
    spine_testing::SkeletonShape shape;
    shape.meshVertexCounts = {500, 501};
    std::string error;
    ASSERT_TRUE(spine_testing::WriteGeneratedSkeleton(project.Path().string(), "Meshes", shape, error))
        << error;
    AssetLoader::Instance().SetBasePath(project.Path().string());
    // Strips 100 x 10 at y 40 and 60 (editor units; skeletons load at 0.006 units per editor unit), drawn 4
    // window pixels per editor unit: window rows 160..200 and 240..280 above the owner.
    const float ox = -200.0f;
    const float oy = -200.0f;
    const float load = 0.006f;
    const float scale = 4.0f / load;
    ASSERT_TRUE(AddSkeleton("Meshes", {ox, oy, 0.0f}, scale)->IsLoaded());
    system.OnUpdate(0.0f);
    const Picture picture = DrawFrame();
    for (float x : {2.0f, 50.0f, 98.0f}) {
        SCOPED_TRACE("x " + std::to_string(x));
        const auto drawn = WindowPixel(x * load, 45.0f * load, ox, oy, scale);
        EXPECT_TRUE(picture.Lit(drawn[0], drawn[1])) << "at " << drawn[0] << ", " << drawn[1];
        const auto skipped = WindowPixel(x * load, 65.0f * load, ox, oy, scale);
        EXPECT_FALSE(picture.Lit(skipped[0], skipped[1])) << "at " << skipped[0] << ", " << skipped[1];
    }
}

// Every object of a demo scene, read as the scene manager would.
void LoadDemoScene(const std::string& name) {
    const std::string path = spine_testing::kDemoProject + "/Scenes/" + name + ".scene";
    Deserializer reader(path);
    ASSERT_TRUE(reader.IsValid()) << path;
    reader.StartArrayProperty("Top Objects");
    while (reader.NextObjectElement()) {
        auto* object = new GameObject("Untitled", nullptr, false);
        object->Load(reader);
    }
    reader.EndArrayProperty();
}

// The demo's characters and plants are skeletons that load from the project and idle from the start.
TEST_F(SpineDrawingTest, TheDemoScenesHoldTheirPlantsAsIdlingSkeletons) {
    using Idling = std::vector<std::pair<std::string, std::string>>; // object, animation, in scene order
    const std::pair<std::string, Idling> scenes[] = {
        {"Meadow",
         {{"Curtain Plant", "uncurled_idle"},
          {"Lantern Plant", "idle"},
          {"Platform Plant", "idle"},
          {"Bounce Plant", "idle"},
          {"Ysel", "idle"}}},
        {"Grove",
         {{"Blue Lantern Plant", "idle"}, {"Curtain Plant", "uncurled_idle"}, {"Bounce Plant", "idle"}}},
        {"Hollow", {{"Green Lantern Plant", "idle"}, {"Platform Plant", "idle"}}},
    };
    for (const auto& [scene, expected] : scenes) {
        SCOPED_TRACE(scene);
        LoadDemoScene(scene);
        Idling idling;
        for (SpineAnimation* animation : system.Animations()) {
            ASSERT_TRUE(animation->IsLoaded()) << animation->GetFileName();
            spTrackEntry* current = spAnimationState_getCurrent(animation->getSpine().GetAnimationState(), 0);
            ASSERT_NE(current, nullptr) << animation->GetFileName();
            EXPECT_TRUE(current->loop) << animation->GetFileName();
            idling.emplace_back(animation->gameObject->Name(), current->animation->name);
        }
        EXPECT_EQ(idling, expected);
        spine_testing::FreeWorld();
    }
}

// The first scene's skeletons stand where its sprites stood, and the picture moves.
TEST_F(SpineDrawingTest, TheMeadowsSkeletonsAppearInPlaceAndMove) {
    LoadDemoScene("Meadow");
    system.OnUpdate(0.0f);
    const Picture first = DrawFrame();
    // World points (window pixels from the centre) inside each skeleton's drawing.
    const std::pair<const char*, std::array<int, 2>> inside[] = {
        {"Ysel, about 160 pixels tall, feet at (-330, -250)", {-330, -170}},
        {"lantern plant stem", {-180, -176}},
        {"bounce plant cap", {-470, -160}},
        {"platform plant pad", {230, -130}},
        {"curtain plant branch, where the sprite's top was", {470, 240}},
    };
    for (const auto& [what, at] : inside) {
        EXPECT_GT(first.LitAround(kWidth / 2 + at[0], kHeight / 2 + at[1], 10), 0) << what;
    }
    system.OnUpdate(0.3f);
    const Picture second = DrawFrame();
    EXPECT_FALSE(first == second);
}

} // namespace
