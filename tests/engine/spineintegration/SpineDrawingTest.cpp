// Skeletons drawn through the real renderer into a hidden 1280 x 720 window; pixels are read back.
// World units are window pixels centred on the window.
#include "engine/collision/ColliderBox.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Deserializer.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "engine/spineintegration/SpineAnimationSystem.h"
#include "engine/spineintegration/SpineRenderObject.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteSystem.h"
#include "engine/transform/Transform.h"
#include "graphics/render/Mesh.h"
#include "graphics/render/Texture.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/shaders/ShaderManager.h"
#include "tests/engine/spineintegration/GeneratedSkeleton.h"
#include "tests/engine/spineintegration/SpineFixture.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/PixelReader.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestImage.h"

#include <GL/glew.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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
        Sprite::setupDefualts();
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
        Sprite::deleteDefualts();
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

    // Sprites and skeletons submitted and drawn in the engine's order. Sprites reach `sprites` only when a
    // test adds them (scene sprites are left out, so they cannot light the places a test looks at).
    Picture DrawFrame() {
        renderer->Start(nullptr);
        sprites.Render(*renderer);
        system.Render(renderer.get());
        renderer->RenderDrawList();
        sprites.FinishRender();
        Picture picture;
        renderer->Finish();
        return picture;
    }

    // A generated skeleton in a scratch project, which becomes the asset base.
    void WriteSkeleton(const testsupport::ScratchFolder& project, const std::string& name,
                       const spine_testing::SkeletonShape& shape) {
        std::string error;
        ASSERT_TRUE(spine_testing::WriteGeneratedSkeleton(project.Path().string(), name, shape, error))
            << error;
        AssetLoader::Instance().SetBasePath(project.Path().string());
    }

    std::unique_ptr<ShaderManager> shaders;
    std::unique_ptr<Renderer> renderer;
    SpineAnimationSystem system;
    SpriteSystem sprites;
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

// Skeletons load at 0.006 world units per editor unit; generated skeletons are drawn at 6 window pixels per
// editor unit, so a 16-unit region is 96 pixels wide.
constexpr float kLoadScale = 0.006f;
constexpr float kPixelsPerUnit = 6.0f;

using Outline = std::vector<std::array<double, 2>>;

bool Inside(const Outline& polygon, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const auto& a = polygon[i];
        const auto& b = polygon[j];
        if ((a[1] > y) != (b[1] > y) && x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) {
            inside = !inside;
        }
    }
    return inside;
}

double DistanceToOutline(const Outline& polygon, double x, double y) {
    double nearest = 1e9;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const double ex = polygon[i][0] - polygon[j][0];
        const double ey = polygon[i][1] - polygon[j][1];
        const double t =
            std::clamp(((x - polygon[j][0]) * ex + (y - polygon[j][1]) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(x - polygon[j][0] - t * ex, y - polygon[j][1] - t * ey));
    }
    return nearest;
}

// One drawn attachment of a generated skeleton, in editor units, and whether it lies in the clipping range.
struct Part {
    const char* name;
    double left;
    double bottom;
    double right;
    double top;
    bool clipped;
};

// Regions are 16 x 16 editor units centred at x = 0, 20, 40; mesh strips 100 x 10 from x 0, at y 40 and 60.
// The clipping range starts before region 0 and ends at (and includes) its end slot. Each polygon cuts
// through what it clips: of the clipped parts only what lies inside it is drawn; later parts are drawn whole.
TEST_F(SpineDrawingTest, ClippingCutsItsRangeOfSlotsToThePolygonAndLeavesLaterSlotsWhole) {
    const Part region0{"region 0", -8, -8, 8, 8, true};
    const Part region1{"region 1", 12, -8, 28, 8, true};
    struct Case {
        const char* name;
        Outline outline;
        int regions;
        std::vector<int> meshVertexCounts;
        const char* clipEnd;
        std::vector<Part> parts;
    };
    const Case cases[] = {
        {"Triangle",
         {{-12, -12}, {30, -12}, {-12, 9}},
         3,
         {},
         "region1",
         {region0, region1, {"region 2", 32, -8, 48, 8, false}}},
        // A U: the notch between its arms cuts into region 0 from the top, its right arm ends in region 1.
        {"ConcaveU",
         {{-12, -12}, {18, -12}, {18, 12}, {4, 12}, {4, -2}, {-4, -2}, {-4, 12}, {-12, 12}},
         3,
         {},
         "region1",
         {region0, region1, {"region 2", 32, -8, 48, 8, false}}},
        // A slanted edge through region 1 and the first mesh strip, which ends the range.
        {"MeshStrip",
         {{-12, -12}, {14, -12}, {50, 60}, {-12, 60}},
         2,
         {20, 20},
         "mesh0",
         {region0,
          {"region 1", 12, -8, 28, 8, true},
          {"mesh 0", 0, 40, 100, 50, true},
          {"mesh 1", 0, 60, 100, 70, false}}},
    };
    const float ox = -300.0f;
    const float oy = -250.0f;
    const float scale = kPixelsPerUnit / kLoadScale;
    testsupport::ScratchFolder project;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spine_testing::SkeletonShape shape;
        shape.regions = c.regions;
        shape.meshVertexCounts = c.meshVertexCounts;
        shape.clipFirstRegion = true;
        shape.clipEnd = c.clipEnd;
        for (const auto& point : c.outline) {
            shape.clipPolygon.insert(shape.clipPolygon.end(), point.begin(), point.end());
        }
        WriteSkeleton(project, c.name, shape);
        ASSERT_TRUE(AddSkeleton(c.name, {ox, oy, 0.0f}, scale)->IsLoaded());
        system.OnUpdate(0.0f);
        const Picture picture = DrawFrame();
        int drawnInside = 0;
        int cutOutside = 0;
        for (const Part& part : c.parts) {
            // Points a unit or more from every edge, where rasterisation leaves no doubt.
            for (double y = part.bottom + 1; y <= part.top - 1; y += 1) {
                for (double x = part.left + 1; x <= part.right - 1; x += 1) {
                    if (part.clipped && DistanceToOutline(c.outline, x, y) < 1.0) {
                        continue;
                    }
                    const bool expected = !part.clipped || Inside(c.outline, x, y);
                    const auto at = WindowPixel(static_cast<float>(x) * kLoadScale,
                                                static_cast<float>(y) * kLoadScale, ox, oy, scale);
                    EXPECT_EQ(picture.Lit(at[0], at[1]), expected)
                        << part.name << " at " << x << ", " << y << " (pixel " << at[0] << ", " << at[1]
                        << ")";
                    drawnInside += part.clipped && expected ? 1 : 0;
                    cutOutside += part.clipped && !expected ? 1 : 0;
                }
            }
        }
        EXPECT_GT(drawnInside, 20);
        EXPECT_GT(cutOutside, 20);
        spine_testing::FreeWorld();
    }
}

// Two regions (draw values z, z + 0.001) overlapped by a sprite: the sprite's depth decides which of them
// it covers. Sprite red, skeleton green, both below the light pass's glow thresholds.
TEST_F(SpineDrawingTest, ASpriteSortsBetweenTheAttachmentsOfASkeletonByDepth) {
    testsupport::ScratchFolder project;
    spine_testing::SkeletonShape shape;
    shape.regions = 2;
    WriteSkeleton(project, "Pair", shape);
    std::filesystem::create_directories(project.Path() / "Art");
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    ASSERT_TRUE(testsupport::WriteTestImage((project.Path() / "Art" / "white.png").string(), 4, 4, white));
    Texture* texture = AssetLoader::Load<Texture>("white", "Art");
    ASSERT_NE(texture, nullptr);

    constexpr float kSkeletonZ = 0.5f;
    struct Case {
        float spriteZ;
        bool overFirst;
        bool overSecond;
    };
    const Case cases[] = {{0.4995f, false, false}, {0.5005f, true, false}, {0.5015f, true, true}};
    const float ox = -100.0f;
    const float oy = 0.0f;
    const float scale = kPixelsPerUnit / kLoadScale;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sprite z " << c.spriteZ);
        SpineAnimation* pair = AddSkeleton("Pair", {ox, oy, kSkeletonZ}, scale);
        ASSERT_TRUE(pair->IsLoaded());
        pair->SetColor(0.0f, 0.8f, 0.0f, 1.0f);
        // Covers x -10..30 and y -4..4 in editor units: parts of both regions and the gap between them.
        auto* object = new GameObject("Band", nullptr, false);
        auto* transform = object->components.GetComponent<Transform>();
        transform->SetPosition({ox + 10.0f * kPixelsPerUnit, oy, c.spriteZ});
        transform->SetScale({40.0f * kPixelsPerUnit, 8.0f * kPixelsPerUnit, 1.0f});
        auto* sprite = new Sprite();
        sprite->SetTexture(texture);
        sprite->SetColor(Color(0.8f, 0.0f, 0.0f, 1.0f));
        object->AddComponent(sprite, false);
        sprites.Add(sprite);

        system.OnUpdate(0.0f);
        const Picture picture = DrawFrame();
        const std::array<int, 3> red{204, 0, 0};
        const std::array<int, 3> green{0, 204, 0};
        const auto colourAt = [&](float x, float y) {
            const auto at = WindowPixel(x * kLoadScale, y * kLoadScale, ox, oy, scale);
            return picture.At(at[0], at[1]);
        };
        const auto near = [](std::array<int, 3> actual, std::array<int, 3> expected) {
            for (int i = 0; i < 3; ++i) {
                if (std::abs(actual[i] - expected[i]) > 4) {
                    return false;
                }
            }
            return true;
        };
        const auto rgb = [](std::array<int, 3> v) {
            return testing::Message() << v[0] << ", " << v[1] << ", " << v[2];
        };
        const auto first = colourAt(0.0f, 0.0f);
        const auto gap = colourAt(10.0f, 0.0f);
        const auto second = colourAt(20.0f, 0.0f);
        const auto firstUncovered = colourAt(0.0f, 6.0f);
        EXPECT_TRUE(near(first, c.overFirst ? red : green)) << rgb(first);
        EXPECT_TRUE(near(second, c.overSecond ? red : green)) << rgb(second);
        EXPECT_TRUE(near(gap, red)) << rgb(gap);
        EXPECT_TRUE(near(firstUncovered, green)) << rgb(firstUncovered);
        sprites.Remove(sprite);
        spine_testing::FreeWorld();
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
TEST_F(SpineDrawingTest, TheDemoScenesHoldTheirCharactersAndPlantsAsIdlingSkeletons) {
    using Idling = std::vector<std::pair<std::string, std::string>>; // object, animation, in scene order
    const std::pair<std::string, Idling> scenes[] = {
        {"Meadow",
         {{"Curtain Plant", "uncurled_idle"},
          {"Lantern Plant", "idle"},
          {"Platform Plant", "idle"},
          {"Bounce Plant", "idle"},
          {"Ysel", "idle"}}},
        {"Grove",
         {{"Ysel Skeleton", "idle"},
          {"Blue Lantern Plant", "idle"},
          {"Curtain Plant", "uncurled_idle"},
          {"Bounce Plant", "idle"},
          {"Platform Roots", "idle"},
          {"Blue Platform Plant", "idle"},
          {"Green Lantern Plant", "idle"},
          {"Pink Lantern Plant", "idle"}}},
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
    // The demo's view: 16 x 9 world units (metres) across the window, 80 pixels to the metre.
    renderer->SetWorldTransform(Matrix4x4::CreateScale(Vector3(2.0f / 16.0f, 2.0f / 9.0f, 1.0f)));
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

// Grove's Ysel keeps her body and box (0.65 x 1.62 around her position) and is drawn by her skeleton, on a
// child placed at her feet: the drawing fills the box from its bottom edge to its top, and her lantern glow
// stays in front of every attachment.
TEST_F(SpineDrawingTest, GrovesYselIsHerSkeletonStandingInHerColliderBox) {
    LoadDemoScene("Grove");
    Scene::AddBufferedGameObjects();
    GameObject* ysel = Scene::FindObject("Ysel");
    ASSERT_NE(ysel, nullptr);
    EXPECT_EQ(ysel->components.GetComponent<Sprite>(), nullptr) << "the placeholder sprite is gone";
    ASSERT_NE(ysel->components.GetComponent<Physics>(), nullptr);
    auto* box = ysel->components.GetComponent<ColliderBox>();
    ASSERT_NE(box, nullptr);
    float width = 0.0f;
    float height = 0.0f;
    float rotation = 0.0f;
    box->GetData(width, height, rotation);
    GameObject* skeleton = Scene::FindObject("Ysel Skeleton", ysel);
    ASSERT_NE(skeleton, nullptr);
    auto* animation = skeleton->components.GetComponent<SpineAnimation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->IsLoaded());

    // The demo's view (80 window pixels to the metre) centred on Ysel's position.
    constexpr float kPixelsPerMetre = 80.0f;
    const Vector3 centre = ysel->components.GetComponent<Transform>()->GlobalPosition();
    const float sx = 2.0f * kPixelsPerMetre / kWidth;
    const float sy = 2.0f * kPixelsPerMetre / kHeight;
    renderer->SetWorldTransform(Matrix4x4::CreateFullTransform(Vector3(-sx * centre.x, -sy * centre.y, 0.0f),
                                                               Vector3(), Vector3(sx, sy, 1.0f)));
    width *= kPixelsPerMetre;
    height *= kPixelsPerMetre;
    system.OnUpdate(0.0f);
    const Picture picture = DrawFrame();
    // Lit rows and columns near her (the nearest other skeleton stands 300 pixels to the east).
    int left = kWidth;
    int right = -1;
    int bottom = kHeight;
    int top = -1;
    for (int y = kHeight / 2 - 150; y <= kHeight / 2 + 150; ++y) {
        for (int x = kWidth / 2 - 150; x <= kWidth / 2 + 150; ++x) {
            if (picture.Lit(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
    }
    const float boxBottom = kHeight / 2.0f - height / 2.0f;
    const float boxTop = kHeight / 2.0f + height / 2.0f;
    EXPECT_NEAR(bottom, boxBottom, 3.0f) << "her feet on the box's bottom edge";
    EXPECT_NEAR(top, boxTop, 3.0f) << "her head at the box's top edge";
    EXPECT_NEAR((left + right) / 2.0f, kWidth / 2.0f, 16.0f) << "drawn around the box's middle";
    EXPECT_LE(right - left, width) << "no wider than the box";

    GameObject* glow = Scene::FindObject("Lantern Glow", ysel);
    ASSERT_NE(glow, nullptr);
    auto* glowSprite = glow->components.GetComponent<Sprite>();
    ASSERT_NE(glowSprite, nullptr);
    float frontmost = 0.0f;
    for (SpineRenderObject* object : animation->RenderPool()) {
        frontmost = std::max(frontmost, object->getDrawValue());
    }
    EXPECT_GT(frontmost, centre.z + 0.01f) << "her attachments stack up from her depth";
    EXPECT_LT(frontmost, glowSprite->getDrawValue());
}

} // namespace
