// The component systems driven by real engine frames: which run when dt is 0, and what reaches the
// window in the same frame.
#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/lighting/LightingComp.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/objects/GameObject.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/EmitterEngine.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scripts/ScriptController.h"
#include "engine/sprite/Sprite.h"
#include "engine/transform/Transform.h"
#include "graphics/coordinates/Framebuffer.h"
#include "graphics/render/Color.h"
#include "graphics/render/Mesh.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderIndex.h"
#include "tests/support/PixelReader.h"
#include "tests/support/ScriptTesting.h"

#include <GL/glew.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs before and after each test, because the engine's static state and the script journal
// outlive a single test. A journal entry left over from an earlier test would raise the update
// counts that the script test compares.
void ResetProcessState() {
    Engine::ResetForTesting();
    script_testing::Journal().clear();
}

// Gives each test a real engine with a window, plus one plain colour shader and one mesh to build
// sprites from. Tests put objects into the scene, run whole frames and judge the result by the
// pixels or by engine state.
class EngineSystemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        engine = std::make_unique<Engine>();
        engine->Initialize();
        // A failed ASSERT leaves SetUp at once and the test body is skipped, but TearDown still
        // runs. The shader and mesh are then null, which the resets there accept.
        ASSERT_TRUE(engine->GetWindow().IsInitialized()) << "no window: the test needs a display";
        plainShader = std::make_unique<Shader>();
        plainShader->createShaderProgram(ShaderIndex::kColorVertex, ShaderIndex::kColorFragment);
        quad = std::make_unique<Mesh>();
    }
    void TearDown() override {
        if (engine != nullptr) {
            // Sprites are built from quad and plainShader, so the objects are destroyed and
            // cleaned up before those two are released. Both go before Shutdown, while the engine
            // that opened the window is still up.
            for (GameObject* object : Scene::TopObjects()) {
                GameObject::Destroy(object);
            }
            engine->Cleanup();
            engine->Cleanup();
            quad.reset();
            plainShader.reset();
            engine->Shutdown();
            engine.reset();
        }
        ResetProcessState();
    }

    // One frame; the window's buffer is read between drawing and presenting.
    using FramePixels = rendertest::FramePixels;
    FramePixels Frame(float dt) {
        // The same phases as a normal frame, but with the end split in two: EndFrame1 leaves the
        // finished picture in the window's framebuffer, and EndFrame2 follows once the pixels are
        // copied out. Reading after EndFrame2 would no longer be reading between drawing and
        // presenting.
        engine->StartFrame();
        engine->UpdateFrame(dt);
        engine->RenderFrame();
        engine->EndFrame1();
        Framebuffer* target = engine->GetWindow().GetFrameBuffer();
        target->Bind();
        FramePixels pixels = rendertest::ReadFrame(target->GetWidth(), target->GetHeight());
        target->Unbind();
        engine->EndFrame2();
        DebugClearAndScrub();
        return pixels;
    }
    void DebugClearAndScrub() { engine->Cleanup(); }

    // The window pixel where a world point is drawn.
    std::array<int, 2> PixelOf(float x, float y, const FramePixels& frame) {
        // Multiplies the matrix by (x, y, 0, 1); the third column is left out because z is 0.
        // Device coordinates from -1 to 1 are then scaled to pixels: in a window 1280 wide, dx = 0
        // gives column 640. dx = 1 gives 1280, one past the last column, so points must lie inside
        // the view.
        const Matrix4x4 toDevice = engine->GetWindow().GetCoord().GetWorldToOpenGL();
        const float dx = toDevice(0, 0) * x + toDevice(0, 1) * y + toDevice(0, 3);
        const float dy = toDevice(1, 0) * x + toDevice(1, 1) * y + toDevice(1, 3);
        return {static_cast<int>((dx * 0.5f + 0.5f) * frame.Width()),
                static_cast<int>((dy * 0.5f + 0.5f) * frame.Height())};
    }

    // Fills the view with one known colour, so that a pixel differing from it must come from what
    // the test added. The scale of 10000 is far larger than the positions used in these tests.
    GameObject* AddBackdrop(Color color) {
        auto* object = new GameObject("backdrop", nullptr, false);
        object->components.GetComponent<Transform>()->SetScale(Vector3(10000.0f, 10000.0f, 1.0f));
        auto* sprite = new Sprite(*quad, *plainShader, nullptr);
        sprite->SetColor(color);
        object->AddComponent(sprite, false);
        return object;
    }

    // Members are destroyed in reverse order, so even without the explicit resets in TearDown the
    // mesh and shader would go before the engine.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Shader> plainShader;
    std::unique_ptr<Mesh> quad;
};

// The journal grows by one entry per script update. Frame 2 is the first with time, but the
// controller joins only at its end, so the count stays 0; frame 3 makes it 1, frame 4 with dt 0
// leaves it there, and frame 5 makes it 2.
TEST_F(EngineSystemsTest, ScriptsRunOnlyInFramesWithTime) {
    auto* object = new GameObject("scripted", nullptr, false);
    auto* controller = new ScriptController();
    object->AddComponent(controller, false);
    controller->AddScript(new script_testing::RecordingScript("tick"));
    struct Step {
        float dt;
        std::size_t updatesAfter;
    };
    // The controller joins at the end of the first pass that runs.
    const Step steps[] = {{0.0f, 0}, {1.0f / 60.0f, 0}, {1.0f / 60.0f, 1}, {0.0f, 1}, {1.0f / 60.0f, 2}};
    for (const Step& step : steps) {
        engine->StartFrame();
        engine->UpdateFrame(step.dt);
        engine->RenderFrame();
        engine->EndFrame();
        EXPECT_EQ(script_testing::Journal().size(), step.updatesAfter) << "dt " << step.dt;
    }
}

// The expected values follow from backdrop * (1 + light colour) at intensity 1. Red is 0.3 * 2 =
// 0.6, or 153 of 255; green is 0.3 * 1.5 = 0.45, or 115; blue is 0.3 * 1, or 77, the same as the
// unlit backdrop.
TEST_F(EngineSystemsTest, ALightBrightensTheSceneWhereItStandsAndFollowsItsOwner) {
    AddBackdrop(Color(0.3f, 0.3f, 0.3f, 1.0f));
    auto* lantern = new GameObject("lantern", nullptr, false);
    auto* light = new LightingComp();
    lantern->AddComponent(light, false);
    light->Init(0.0f, 0.0f, 0.15f, 1.0f, true);
    light->SetColor(1.0f, 0.5f, 0.0f);

    struct Step {
        float x;
        float y;
        float dt; // lights are collected also when no time passes
    };
    const Step steps[] = {{-400.0f, 150.0f, 0.0f}, {450.0f, -200.0f, 1.0f / 60.0f}};
    // A negative entry means no earlier place exists yet, so the check of the old place is skipped
    // in the first step.
    std::array<int, 2> previous{-1, -1};
    for (const Step& step : steps) {
        lantern->components.GetComponent<Transform>()->SetPosition({step.x, step.y, 0.0f});
        const FramePixels frame = Frame(step.dt);
        const auto [lx, ly] = PixelOf(step.x, step.y, frame);
        ASSERT_GT(lx, 0);
        ASSERT_LT(lx, frame.Width());
        const std::array<int, 3> lit = frame.Rgb(lx, ly);
        // This pixel lies in a corner, outside the small radius of 0.15 around both light
        // positions, and so shows the unlit backdrop.
        const std::array<int, 3> corner = frame.Rgb(2, 2);
        SCOPED_TRACE(testing::Message() << "light at pixel " << lx << ", " << ly);
        EXPECT_NEAR(corner[0], 77, 3) << "far from the light the backdrop is unchanged";
        EXPECT_NEAR(lit[0], 153, 6) << "red doubled at the centre";
        EXPECT_NEAR(lit[1], 115, 6) << "green raised by half";
        EXPECT_NEAR(lit[2], 77, 3) << "blue unchanged";
        if (previous[0] >= 0) {
            EXPECT_NEAR(frame.Rgb(previous[0], previous[1])[0], 77, 3) << "the light left its old place";
        }
        previous = {lx, ly};
    }
    // The component stays attached to the lantern and only its flag changes. The pixel read next
    // is the second position, which was lit one frame earlier.
    light->SetActive(false);
    const FramePixels dark = Frame(1.0f / 60.0f);
    EXPECT_NEAR(dark.Rgb(previous[0], previous[1])[0], 77, 3) << "switched off: gone from the next frame";
}

TEST_F(EngineSystemsTest, AFlameEmittersParticlesAreDrawnRisingAroundIt) {
    AddBackdrop(Color(0.2f, 0.2f, 0.2f, 1.0f));
    auto* fire = new GameObject("fire", nullptr, false);
    fire->components.GetComponent<Transform>()->SetPosition({300.0f, -100.0f, 0.2f});
    auto* emitter = new Emitter();
    emitter->SetBehavior(1);
    emitter->SetSpeed(4.0f);
    emitter->SetParticleLifetime(3.0f);
    emitter->SetScale(40.0f);
    emitter->SetActive(true);
    fire->AddComponent(emitter, false);

    // With dt 0 the emitter must not emit, although the frame is still drawn in full.
    const FramePixels still = Frame(0.0f);
    EXPECT_TRUE(engine->GetEmitterEngine().LiveParticles().empty()) << "no particles without time";
    FramePixels frame;
    // Twenty frames give 80 particles, that is 4 per frame. They span a third of a second, well
    // short of the lifetime of 3, so the count also shows that none has been removed yet.
    for (int i = 0; i < 20; ++i) {
        frame = Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(engine->GetEmitterEngine().LiveParticles().size(), 80u);
    // The physics engine carries them away from where they were born.
    float farthest = 0.0f;
    for (GameObject* particle : engine->GetEmitterEngine().LiveParticles()) {
        const Vector3 at = particle->components.GetComponent<Transform>()->LocalPosition();
        // Distance from the emitter at (300, -100); adding 100 subtracts its negative y. At 80
        // units per second a particle covers at most about 26.7 units in a third of a second, so
        // the limit of 20 leaves little slack.
        farthest = std::max(farthest, std::hypot(at.x - 300.0f, at.y + 100.0f));
    }
    EXPECT_GT(farthest, 20.0f)
        << "speeds up to 2 behaviour units (80) per second for up to a third of a second";
    // Orange particles (1, 0.5, 0) fading over the grey floor, within 4 behaviour units (160) of the fire.
    const auto [fx, fy] = PixelOf(300.0f, -100.0f, frame);
    const auto [ex, ey] = PixelOf(300.0f + 160.0f, -100.0f + 160.0f, frame);
    // Half the side of the square in which particles are allowed. The larger of the two axis
    // distances is used, so the square covers 160 units both across and up.
    const int reach = std::max(ex - fx, ey - fy);
    int orange = 0;
    int elsewhere = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const std::array<int, 3> p = frame.Rgb(x, y);
            // Grey has equal channels and fails this test, so the backdrop is never counted.
            // Orange blended at 0.2 opacity over 0.2 grey gives about (92, 66, 41) and passes; at
            // 0.1 opacity red leads green by only about 13, so faint particles are ignored.
            if (p[0] > p[1] + 15 && p[1] > p[2] + 5) {
                const bool near = std::abs(x - fx) <= reach && std::abs(y - fy) <= reach;
                (near ? orange : elsewhere) += 1;
            }
        }
    }
    EXPECT_GT(orange, 50) << "particles around the emitter";
    EXPECT_EQ(elsewhere, 0) << "and nowhere else";
    (void)still;
}

} // namespace
