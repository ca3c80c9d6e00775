/*
 * Drives the engine through its life with a real window: initialization, frames, window mode
 * switches, scene loading and shutdown. Requests made through static functions, such as switching
 * the mode or ending the engine, take effect at the end of a frame, so the tests make a request,
 * run a frame and then look at the result. The static state is reset around each test. The scene
 * tests add a small project on disk and follow a scene from the load request to its switch into
 * the running systems.
 */
#include "engine/assets/AssetLoader.h"
#include "engine/core/AutoEngine.h"
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/parallax/Parallax.h"
#include "engine/parallax/ParallaxSystem.h"
#include "engine/particles/EmitterEngine.h"
#include "engine/particles/ParticleComp.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/Sprite.h"
#include "graphics/coordinates/Framebuffer.h"
#include "graphics/render/Color.h"
#include "tests/support/FakeFrameClock.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/PixelReader.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestImage.h"

#include <GL/glew.h>
// After GLEW, which must come before any other OpenGL header.
#include <GLFW/glfw3.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// With the default dt of 0 the work at the end of a frame still happens, such as window and scene
// switches, while no game time passes.
void RunOneFrame(Engine& engine, float dt = 0.0f) {
    engine.StartFrame();
    engine.UpdateFrame(dt);
    engine.RenderFrame();
    engine.EndFrame();
}

// Every test opens the real window (full screen on the test display) and closes it again.
class EngineLifecycleTest : public ::testing::Test {
protected:
    // Resets both before and after, because the switches are static: a test must neither inherit a
    // pending request nor leave one behind.
    void SetUp() override { Engine::ResetForTesting(); }
    void TearDown() override { Engine::ResetForTesting(); }
};

TEST_F(EngineLifecycleTest, InitializeWithoutProjectOpensTheWindowAndRequestsNoScene) {
    Engine engine;
    engine.Initialize();
    ASSERT_TRUE(engine.GetWindow().IsInitialized()) << "no window: the test needs a display";
    EXPECT_FALSE(engine.IsClosing());
    EXPECT_TRUE(Engine::IsFullscreen());
    EXPECT_TRUE(Engine::GetCompRegister().HasSystemFor(Sprite::GetType()));
    EXPECT_FALSE(SceneManager::LoadRequested());
    // The colour is stored as fractions of 1, so it is scaled by 255 to compare with the whole
    // numbers 17, 4 and 48.
    const Color clear = engine.GetRenderer().getGlClearColor();
    EXPECT_NEAR(clear.Red() * 255.0f, 17.0f, 1e-3f);
    EXPECT_NEAR(clear.Green() * 255.0f, 4.0f, 1e-3f);
    EXPECT_NEAR(clear.Blue() * 255.0f, 48.0f, 1e-3f);
    EXPECT_EQ(clear.Alpha(), 1.0f);

    RunOneFrame(engine);
    EXPECT_FALSE(engine.IsClosing());

    engine.Shutdown();
    EXPECT_TRUE(engine.IsClosing());
    // The register is static and outlives this engine, so Shutdown has to take the sprite system
    // out of it.
    EXPECT_FALSE(Engine::GetCompRegister().HasSystemFor(Sprite::GetType()));
}

TEST_F(EngineLifecycleTest, ASecondInitializeChangesNothing) {
    Engine engine;
    engine.Initialize();
    ASSERT_TRUE(engine.GetWindow().IsInitialized()) << "no window: the test needs a display";
    // In GLFW each window has its own context, so an unchanged current context means that the
    // second Initialize made no new window current.
    GLFWwindow* const context = glfwGetCurrentContext();
    engine.Initialize();
    EXPECT_EQ(glfwGetCurrentContext(), context) << "no second window";

    // The particle pool's sprites are registered from the start, once.
    const std::size_t pooled = engine.GetSpriteSystem().Sprites().size();
    EXPECT_EQ(pooled, EmitterEngine::kPoolSize);
    GameObject* object = new GameObject("Drawn", nullptr, false);
    Sprite* sprite = new Sprite();
    // A system registered twice by the second Initialize would receive this sprite twice, and the
    // count would grow by 2 instead of 1.
    object->AddComponent(sprite);
    ASSERT_EQ(engine.GetSpriteSystem().Sprites().size(), pooled + 1) << "received once";
    EXPECT_EQ(engine.GetSpriteSystem().Sprites().back(), sprite);
    GameObject::Destroy(object);
    RunOneFrame(engine);

    engine.Shutdown();
    EXPECT_FALSE(Engine::GetCompRegister().HasSystemFor(Sprite::GetType()))
        << "the register must not keep the system past Shutdown";
}

TEST_F(EngineLifecycleTest, WindowModeSwitchesAtTheEndOfTheFrame) {
    Engine engine;
    engine.Initialize();
    ASSERT_TRUE(engine.GetWindow().IsInitialized());
    // The full-screen size depends on the display the test runs on, so it is read here instead of
    // being written into the table.
    const int fullWidth = engine.GetWindow().GetWidth();
    const int fullHeight = engine.GetWindow().GetHeight();

    struct Step {
        // The free functions and the static Engine::Switch have the same plain function type, so
        // one table can hold both kinds of request.
        void (*request)();
        bool fullscreenAfter;
        int width;
        int height;
    };
    // The steps build on each other. The two SwitchTo functions name a target and do nothing when
    // it is already reached, while Engine::Switch toggles: from windowed to full screen in the
    // fourth step, and back in the fifth.
    const Step steps[] = {
        {SwitchToFullscreen, true, fullWidth, fullHeight}, // already full screen: nothing
        {SwitchToWindowed, false, 1280, 720},
        {SwitchToWindowed, false, 1280, 720},
        {Engine::Switch, true, fullWidth, fullHeight},
        {Engine::Switch, false, 1280, 720},
        {SwitchToFullscreen, true, fullWidth, fullHeight},
    };
    int index = 0;
    for (const Step& step : steps) {
        step.request();
        RunOneFrame(engine);
        EXPECT_EQ(Engine::IsFullscreen(), step.fullscreenAfter) << "step " << index;
        // The request must be used up by the frame that carries it out; left set, it would make
        // the next frame switch again.
        EXPECT_FALSE(Engine::switch_window) << "step " << index;
        EXPECT_EQ(engine.GetWindow().GetWidth(), step.width) << "step " << index;
        EXPECT_EQ(engine.GetWindow().GetHeight(), step.height) << "step " << index;
        // The frame buffer has to follow the window, or the scene would be drawn at the size of
        // the old mode.
        EXPECT_EQ(engine.GetWindow().GetFrameBuffer()->GetWidth(), step.width) << "step " << index;
        EXPECT_EQ(engine.GetWindow().GetFrameBuffer()->GetHeight(), step.height) << "step " << index;
        ++index;
    }
    engine.Shutdown();
}

TEST_F(EngineLifecycleTest, AWindowedStartOpensAtTheChosenSizeAndComesBackToIt) {
    // 800 x 600 differs from the 1280 x 720 that an engine without settings switches to, so a
    // return to the chosen size cannot be mistaken for the usual one.
    StartSettings settings;
    settings.fullscreen = false;
    settings.windowWidth = 800;
    settings.windowHeight = 600;
    Engine engine(settings);
    engine.Initialize();
    ASSERT_TRUE(engine.GetWindow().IsInitialized());
    EXPECT_FALSE(Engine::IsFullscreen());
    // Checks the window and its frame buffer together, as a mode switch has to resize both.
    const auto expectSize = [&](int width, int height, const char* when) {
        EXPECT_EQ(engine.GetWindow().GetWidth(), width) << when;
        EXPECT_EQ(engine.GetWindow().GetHeight(), height) << when;
        EXPECT_EQ(engine.GetWindow().GetFrameBuffer()->GetWidth(), width) << when;
        EXPECT_EQ(engine.GetWindow().GetFrameBuffer()->GetHeight(), height) << when;
    };
    RunOneFrame(engine);
    expectSize(800, 600, "at the start");
    // Goes to full screen and back, one frame for each request, to see that the chosen size
    // outlasts the full-screen mode.
    Engine::Switch();
    RunOneFrame(engine);
    EXPECT_TRUE(Engine::IsFullscreen());
    Engine::Switch();
    RunOneFrame(engine);
    EXPECT_FALSE(Engine::IsFullscreen());
    expectSize(800, 600, "windowed again");
    engine.Shutdown();
}

TEST_F(EngineLifecycleTest, F11TogglesTheWindowModeInTheFrameItIsPressed) {
    FakeInputSource keys; // the window stays real; only the key state is scripted
    Engine engine;
    engine.Initialize();
    ASSERT_TRUE(engine.GetWindow().IsInitialized());
    const int fullWidth = engine.GetWindow().GetWidth();
    // Starts from windowed mode, so that the first key press has to lead to full screen.
    SwitchToWindowed();
    RunOneFrame(engine);
    ASSERT_FALSE(Engine::IsFullscreen());

    struct Step {
        bool f11Down;
        bool fullscreenAfter;
        int width;
    };
    const Step steps[] = {
        {true, true, fullWidth},  // pressed this frame: full screen at its end
        {true, true, fullWidth},  // held: no second toggle
        {false, true, fullWidth}, // released
        {true, false, 1280},      // pressed again: back to 1280 x 720
    };
    int index = 0;
    for (const Step& step : steps) {
        // The key state is set before the frame starts and stays until the next step, which is how
        // the second row holds the key down.
        keys.SetKey(GLFW_KEY_F11, step.f11Down);
        RunOneFrame(engine);
        EXPECT_EQ(Engine::IsFullscreen(), step.fullscreenAfter) << "step " << index;
        EXPECT_EQ(engine.GetWindow().GetWidth(), step.width) << "step " << index;
        EXPECT_EQ(engine.GetWindow().GetFrameBuffer()->GetWidth(), step.width) << "step " << index;
        ++index;
    }
    EXPECT_EQ(engine.GetWindow().GetHeight(), 720);
    engine.Shutdown();
}

TEST_F(EngineLifecycleTest, EndEngineClosesTheWindowAtTheEndOfThatFrame) {
    Engine engine;
    engine.Initialize();
    ASSERT_TRUE(engine.GetWindow().IsInitialized());
    // The frame is written out step by step, because the request comes in the middle of it and the
    // window must still be open after RenderFrame.
    engine.StartFrame();
    EndEngine();
    engine.UpdateFrame(0.016f);
    engine.RenderFrame();
    EXPECT_FALSE(engine.IsClosing());
    engine.EndFrame();
    EXPECT_TRUE(engine.IsClosing());
    engine.Shutdown(); // closes the window a second time: harmless
}

// Shutdown is called before Initialize and twice after it; the calls with nothing to release must
// pass without effect.
TEST_F(EngineLifecycleTest, ShutdownOnlyActsOnceAfterInitialize) {
    Engine engine;
    engine.Shutdown(); // never initialized: nothing to release
    engine.Initialize();
    ASSERT_TRUE(engine.GetWindow().IsInitialized());
    engine.Shutdown();
    engine.Shutdown();
    EXPECT_TRUE(engine.IsClosing());
    EXPECT_FALSE(Engine::GetCompRegister().HasSystemFor(Sprite::GetType()));
}

TEST_F(EngineLifecycleTest, AutoEngineRunsUntilTheWindowClosesAndShutsTheEngineDown) {
    FakeFrameClock clock;
    // The engine and the clock are declared outside the block, so both outlive the AutoEngine that
    // uses them.
    Engine engine;
    {
        // Constructing the AutoEngine already initializes the engine: the window and the sprite
        // system are there before Run is called.
        AutoEngine autoEngine(engine, clock);
        ASSERT_TRUE(engine.GetWindow().IsInitialized());
        EXPECT_TRUE(Engine::GetCompRegister().HasSystemFor(Sprite::GetType()));
        // The end is requested before the loop starts. Run still goes through one frame, since the
        // window is closed at the end of a frame, and then returns.
        EndEngine();
        autoEngine.Run();
        // One frame, then one pacing wait of 17 sleeps of 1 ms.
        EXPECT_EQ(clock.now, 17.0);
    }
    EXPECT_FALSE(Engine::GetCompRegister().HasSystemFor(Sprite::GetType()));
}

// Adds a scratch project with an empty scene "Start" to the lifecycle fixture. Tests replace the
// scene file before they construct their engine.
class EngineSceneTest : public EngineLifecycleTest {
protected:
    void SetUp() override {
        EngineLifecycleTest::SetUp();
        fs::create_directories(root / "Game" / "Scenes");
        // The path is relative to root, which becomes the working folder below.
        std::ofstream(root / "game_path.conf") << "Game/game.conf";
        std::ofstream(root / "Game" / "game.conf") << "Start\nOther\n";
        std::ofstream(root / "Game" / "Scenes" / "Start.scene") << "{ \"Top Objects\" : [] }\n";
        previous = fs::current_path();
        fs::current_path(root);
    }
    void TearDown() override {
        fs::current_path(previous);
        EngineLifecycleTest::TearDown();
    }

    // Declared before root, which takes its path from here.
    const testsupport::ScratchFolder scratch;
    const fs::path root = scratch.Path();
    fs::path previous;
};

TEST_F(EngineSceneTest, InitialSceneIsSwitchedInAtTheEndOfTheFirstFrameAndTheHandlerRunsOnce) {
    Engine engine("game_path.conf");
    ASSERT_EQ(engine.GetInitialSceneName(), "Start");
    int switches = 0;
    engine.SetSceneChangeEventHandler([&switches] { ++switches; });
    engine.Initialize();
    ASSERT_TRUE(engine.GetWindow().IsInitialized());
    // Initialize requests the initial scene of the project; constructing the engine alone does
    // not.
    EXPECT_TRUE(SceneManager::LoadRequested());

    // An empty scene is read and switched in within the frame check of the frame that requested it.
    RunOneFrame(engine);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(SceneManager::GetCurrentSceneName(), "Start");
    EXPECT_FALSE(SceneManager::LoadRequested());
    EXPECT_FALSE(SceneManager::Instance().IsLoading());

    // A further frame without a new request must not call the handler again.
    RunOneFrame(engine);
    EXPECT_EQ(switches, 1);
    engine.Shutdown();
}

TEST_F(EngineSceneTest, SceneSpritesReachTheirSystemAndAreDrawnIntoTheWindowBuffer) {
    // One sprite, far larger than the screen, in a colour dim enough to cast no glow.
    fs::create_directories(root / "Game" / "Art");
    // Builds 4 x 4 pixels of 4 bytes each, 64 bytes in all, of a single opaque colour, so that it
    // does not matter which texel lands in the middle of the screen.
    std::vector<std::uint8_t> tile;
    for (int i = 0; i < 4 * 4; ++i) {
        tile.insert(tile.end(), {200, 100, 50, 255});
    }
    ASSERT_TRUE(testsupport::WriteTestImage((root / "Game" / "Art" / "tile.png").string(), 4, 4, tile));
    // Replaces the empty scene from SetUp. The sprite is tinted with 1.0 in each channel, so the
    // colour of the tile should come through unchanged.
    std::ofstream(root / "Game" / "Scenes" / "Start.scene") << R"({ "Top Objects" : [ {
        "class GameObjectID" : { "name" : "Tile", "subtype" : -1, "type" : 3 },
        "class Sprite" : { "Alpha" : 1.0, "Blue" : 1.0, "Green" : 1.0, "Red" : 1.0, "Texture FileName" : "tile.png" },
        "class Transform" : { "localPosition" : "0;0;0", "localRotation" : "0;0;0", "localScale" : "10000;10000;1" }
    } ] })";

    Engine engine("game_path.conf");
    engine.Initialize();
    ASSERT_TRUE(engine.GetWindow().IsInitialized());
    // Frame 1 reads the object, frame 2 finds the end of the file and switches the scene in.
    // The particle pool's sprites are there from the start.
    const std::size_t pooled = engine.GetSpriteSystem().Sprites().size();
    RunOneFrame(engine);
    EXPECT_EQ(engine.GetSpriteSystem().Sprites().size(), pooled) << "buffered components wait for the switch";
    RunOneFrame(engine);
    ASSERT_EQ(engine.GetSpriteSystem().Sprites().size(), pooled + 1);

    // The third frame is the first to start with the sprite in its system. Its end is split into
    // EndFrame1 and EndFrame2, so that the frame buffer can be read between the two.
    engine.StartFrame();
    engine.UpdateFrame(0.016f);
    engine.RenderFrame();
    engine.EndFrame1();
    Framebuffer* target = engine.GetWindow().GetFrameBuffer();
    // ReadPixel is given only a position, so the buffer to read from has to be bound around the
    // call.
    target->Bind();
    const rendertest::Pixel centre = rendertest::ReadPixel(target->GetWidth() / 2, target->GetHeight() / 2);
    target->Unbind();
    engine.EndFrame2();
    // Compares with the tile's 200, 100 and 50, leaving 8 steps of room for rounding on the way
    // through rendering.
    EXPECT_NEAR(centre[0], 200, 8);
    EXPECT_NEAR(centre[1], 100, 8);
    EXPECT_NEAR(centre[2], 50, 8);

    engine.Shutdown();
    EXPECT_FALSE(Engine::GetCompRegister().HasSystemFor(Sprite::GetType()));
}

// What a scene switch hands on to the systems: the particles flushed, the layer hook run once in the next
// update, the new scene's scripts joining the script pass.
TEST_F(EngineSceneTest, ASceneSwitchFlushesParticlesAndRunsTheLayerHookOnce) {
    std::ofstream(root / "Game" / "Scenes" / "Start.scene") << R"({ "Top Objects" : [ {
        "class GameObjectID" : { "name" : "Sky", "subtype" : -1, "type" : 3 },
        "class Parallax" : { "Wrapping" : false, "XP" : 1.0, "YP" : 0.0 },
        "class Sprite" : { "Alpha" : 1.0, "Blue" : 1.0, "Green" : 1.0, "Red" : 1.0, "Texture FileName" : "" },
        "class Transform" : { "localPosition" : "0;0;0", "localRotation" : "0;0;0", "localScale" : "1;1;1" }
    } ] })";
    // Being static, the counter can be used by a lambda that captures nothing. It is set to 0
    // separately, because the initializer runs only once even if the test is repeated in one
    // process.
    static int hookRuns = 0;
    hookRuns = 0;
    ParallaxSystem::SetLayerUpdateFunction([](Parallax&) { ++hookRuns; });
    Engine engine("game_path.conf");
    engine.Initialize();
    ASSERT_TRUE(engine.GetWindow().IsInitialized());
    EmitterEngine& particles = engine.GetEmitterEngine();
    // A particle with a long life, as an emitter would launch it.
    const auto launch = [&particles] {
        GameObject* particle = particles.SpawnParticle();
        ASSERT_NE(particle, nullptr);
        Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
        // A life of 100 is far longer than these few frames of 1/60, so a particle that disappears
        // was flushed and did not simply grow old.
        particle->components.GetComponent<ParticleComp>()->Setup(100.0f, 1, white);
    };
    launch();
    launch();

    RunOneFrame(engine, 1.0f / 60.0f); // reads the object; the load request already asked for a flush
    EXPECT_TRUE(particles.LiveParticles().empty()) << "flushed at the update after the load request";
    // Launched after the first flush. The scene switches at the end of the next frame, after its
    // update, so this particle is still alive when that frame is over.
    launch();
    RunOneFrame(engine, 1.0f / 60.0f); // switches the scene in
    ASSERT_EQ(SceneManager::GetCurrentSceneName(), "Start");
    EXPECT_EQ(hookRuns, 0) << "the hook runs in the update after the switch";
    EXPECT_EQ(particles.LiveParticles().size(), 1u);
    // Separates the two effects of the switch: the hook runs even at dt 0, while the flush stays
    // pending until the next frame with time.
    RunOneFrame(engine, 0.0f);
    EXPECT_EQ(hookRuns, 1) << "once per layer, also when no time passes";
    EXPECT_EQ(particles.LiveParticles().size(), 1u) << "particles wait for a frame with time";
    RunOneFrame(engine, 1.0f / 60.0f);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_TRUE(particles.LiveParticles().empty()) << "the switch asked for another flush";
    // The hook is set on the class, not on this engine, so it would stay in place for later tests.
    ParallaxSystem::SetLayerUpdateFunction(nullptr);
    engine.Shutdown();
}

} // namespace
