/*
 * Brings the engine's systems up and down and runs each frame through them. A frame starts by
 * polling window events, advances the systems by dt, then draws, and finally presents the picture
 * and applies what was requested meanwhile: freeing objects, changing scenes, switching the window
 * mode, closing. Requests travel through static flags and the SceneManager, so code without an
 * Engine reference can make them. Initialize has to come before the frame phases.
 */
#include "engine/core/Engine.h"

#include "common/log/Log.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioHandler.h"
#include "engine/audio/SoundControlSystem.h"
#include "engine/events/EventSystem.h"
#include "engine/input/InputEngine.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Project.h"
#include "engine/scene/ProjectResolver.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Text.h"
#include "graphics/debug/DebugDraw.h"
#include "graphics/render/Color.h"
#include "graphics/renderer/RenderToScreen.h"
#include "graphics/shaders/ShaderManager.h"
#include "graphics/window/GLFWWrapper.h"

#include <utility>

// Systems of features still to come are called from the places marked "slot:" below; adding one is a
// member in Engine.h and one line at each of its marks.

bool Engine::should_run = true;
bool Engine::fullscreen = true;
bool Engine::switch_window = false;
IComponentRegister* Engine::componentRegister = nullptr;

namespace {

constexpr int kWindowSamples = 4;
// (17, 4, 48) out of 255, opaque.
const Color kClearColor(0.06666667f, 0.015686275f, 0.1882353f, 1.0f);

// Lets the path-only constructor share the settings constructor; everything except the path keeps
// its StartSettings default.
StartSettings PlainStart(std::string pathConfigurationFile) {
    StartSettings settings;
    settings.pathConfigurationFile = std::move(pathConfigurationFile);
    return settings;
}

} // namespace

Engine::Engine() = default;

Engine::Engine(std::string pathConfigurationFile) : Engine(PlainStart(std::move(pathConfigurationFile))) {}

Engine::Engine(const StartSettings& settings)
    : startFullscreen(settings.fullscreen), windowWidth(settings.windowWidth),
      windowHeight(settings.windowHeight) {
    ConfigureFrom(settings);
}

// Defined here, where Project.h is included, because the unique_ptr member needs the complete
// Project type to delete it.
Engine::~Engine() = default;

// A project file, when given, takes precedence over the path-configuration file. If neither yields
// a project, nothing is stored: the asset base path stays as it was and even a scene named in the
// settings is not requested later.
void Engine::ConfigureFrom(const StartSettings& settings) {
    ProjectResolution resolution = settings.projectFile.empty()
                                       ? ProjectResolver::Resolve(settings.pathConfigurationFile)
                                       : ProjectResolver::ResolveProjectFile(settings.projectFile);
    if (resolution.project == nullptr) {
        return;
    }
    project.reset(resolution.project);
    // A scene named in the settings overrides the project's own initial scene.
    initialSceneName =
        settings.sceneName.empty() ? std::move(resolution.initialSceneName) : settings.sceneName;
    AssetLoader::Instance().SetBasePath(resolution.assetBasePath);
}

void Engine::Initialize() {
    if (initialized) {
        // A second window, shader manager and sprite registration would draw every sprite twice and leave
        // the register holding the system after Shutdown.
        Log("Engine").Error("Initialize called on an initialized engine; ignored");
        return;
    }
    initialized = true;
    scripts.Initialize();
    physics.Initialize();
    collision.Initialize();
    parallax.Initialize();
    // The static flag is set before the window opens because the renderer size, the camera and
    // later mode switches all read it.
    fullscreen = startFullscreen;
    window.init("Lanthory", windowWidth, windowHeight, fullscreen, kWindowSamples);
    // 0 x 0: the monitor's size.
    renderer.init(fullscreen ? 0 : windowWidth, fullscreen ? 0 : windowHeight);
    renderer.setGlClearColor(kClearColor);
    InputEngineInit();
    sprites.Initialize();
    camera.Initialize();
    animation.Initialize();
    text.Initialize();
    shaderManager = new ShaderManager();
    DebugDraw::initDebugDraw(&renderer);
    Sprite::setupDefualts();
    Text::SetupDefaults();
    particles.Initialize();
    lights.Initialize();
    menus.Initialize();
    lights.SetRend(&renderer);
    lights.SetCam(&camera);
    // Only places the request; the loading itself advances in ChangeSceneCheck at the end of
    // frames.
    RequestInitialScene();
    AudioHandler::Initialize();
    SoundControlSystem::Init();
    renderer.initFrameBufferRendering();
}

void Engine::Shutdown() {
    if (!initialized) {
        return;
    }
    // Cleared first, so a second call returns at once. The default sprite and text resources, the
    // shader manager and the debug drawing go before window.close().
    initialized = false;
    Sprite::deleteDefualts();
    Text::DeleteDefaults();
    delete shaderManager;
    shaderManager = nullptr;
    DebugDraw::destoryDebugDraw();
    menus.Shutdown();
    lights.Shutdown();
    particles.Shutdown();
    text.Shutdown();
    animation.Shutdown();
    AudioHandler::Shutdown();
    sprites.Shutdown();
    window.close();
    scripts.Shutdown();
    physics.Shutdown();
    collision.Shutdown();
    InputEngineShutdown();
}

void Engine::StartFrame() {
    collision.NewFrame();
    window.PollEvents();
    EventSystem::Instance().NewFrame();
}

// A pause reported by the menus stops physics, particles, collision, animation and scripts, while
// parallax, lights, text and audio keep running. With dt 0 and no pause, animation is still
// updated but the other four are skipped. Scripts run after physics and collision of the same
// frame.
void Engine::UpdateFrame(float dt) {
    parallax.OnUpdate(dt);
    const bool paused = menus.OnUpdate(dt);
    if (!paused) {
        if (dt != 0.0f) {
            physics.OnUpdate(dt);
            particles.IntegrateParticles(dt);
            collision.OnUpdate(dt);
        }
        animation.OnUpdate(dt);
        if (dt != 0.0f) {
            scripts.OnUpdate(dt);
            particles.OnUpdate(dt);
        }
    }
    lights.OnUpdate(dt);
    text.OnUpdate(dt);
    SoundControlSystem::Update();
    AudioHandler::OnUpdate(dt);
}

void Engine::RenderFrame() {
    Coordinates& coordinates = window.GetCoord();
    // The camera must run first: the transforms below are read from the coordinates it was handed,
    // and the view it returns is what the input update needs.
    const CameraView view = camera.OnUpdate(coordinates, fullscreen);
    renderer.SetWorldTransform(coordinates.GetWorldToOpenGL());
    renderer.screenSpaceView = coordinates.GetViewRotation();
    renderer.SetScreenTransform(coordinates.GetScreenToOpenGL());
    renderer.Start(window.GetFrameBuffer());
    InputEngineUpdate(view);
    sprites.Render(renderer);
    animation.Render(&renderer);
    GLFWWrapper::glErrorCheck("Error Check at End of Render Frame in engine");
}

void Engine::RequestInitialScene() {
    if (!initialSceneName.empty()) {
        SceneManager::LoadSceneByName(initialSceneName);
    }
}

void Engine::EndFrame() {
    EndFrame1();
    DebugDraw::ClearDebugDraw();
    PresentFrame();
    FinishFrame();
}

// Closing comes last, so a stop requested in any phase still lets the frame finish its scrub,
// scene change and mode switch.
void Engine::FinishFrame() {
    GetScrubber().OnUpdate();
    ChangeSceneCheck();
    SwitchWindowMode();
    if (!should_run) {
        window.close();
    }
}

void Engine::EndFrame1() {
    GLFWWrapper::glErrorCheck("Error Check in engine EndFrame func");
    renderer.RenderDrawList();
    sprites.FinishRender();
    text.Render(&renderer);
}

// Here the scrubber runs only when ChangeSceneCheck completes a switch; otherwise a host relies on
// Cleanup for freeing objects and closing the window.
void Engine::EndFrame2() {
    PresentFrame();
    ChangeSceneCheck();
    SwitchWindowMode();
}

void Engine::Cleanup() {
    GetScrubber().OnUpdate();
    scripts.ProcessComponentChanges();
    if (!should_run) {
        window.close();
    }
}

void Engine::PresentFrame() {
    RenderToScreen(renderer, window.GetFrameBuffer());
    renderer.Finish();
}

bool Engine::IsClosing() {
    return window.IsClosing();
}

// Moves a scene load forward by one step per call. A new request is cleared and started, a load in
// progress gets one LoadMore, and only a ready scene goes on to the switch, so a load may spread
// over several frames while the current scene keeps running.
void Engine::ChangeSceneCheck() {
    SceneManager& scenes = SceneManager::Instance();
    if (SceneManager::LoadRequested()) {
        scenes.ClearLoadImmediately();
        scenes.PerformLoad();
    }
    if (scenes.IsLoading()) {
        scenes.LoadMore();
    }
    if (!scenes.IsSceneReady()) {
        return;
    }
    scenes.SwitchScene();
    // Script changes caused by the switch are applied and destroyed objects freed before
    // FinishSwitch, and the handler is called only after that. AutoEngine's handler resets its
    // stopwatch, which keeps the switch out of the next dt.
    scripts.ProcessComponentChanges();
    GetScrubber().OnUpdate();
    scenes.FinishSwitch();
    if (sceneChangeEventHandler) {
        sceneChangeEventHandler();
    }
    ParallaxSystem::RunLayerUpdate();
}

// The toggle key and a code request in the same frame cause one toggle, not two. The render
// buffers are resized along with the window, with 0 x 0 again standing for full screen.
void Engine::SwitchWindowMode() {
    if (InputEngineCheckFlag(Flag::toggleFullscreen) != Pressed && !switch_window) {
        return;
    }
    fullscreen = !fullscreen;
    window.SwitchMode(fullscreen, windowWidth, windowHeight);
    renderer.ResizeBuffers(fullscreen ? 0 : windowWidth, fullscreen ? 0 : windowHeight);
    switch_window = false;
}

bool Engine::CanOpenWindow() {
    return WindowManager::DisplayAvailable();
}

bool Engine::IsFullscreen() {
    return fullscreen;
}

void Engine::Switch() {
    switch_window = true;
}

void Engine::CloseEngine() {
    should_run = false;
}

void Engine::SetSceneChangeEventHandler(std::function<void()> handler) {
    sceneChangeEventHandler = std::move(handler);
}

Scene& Engine::GetCurrentScene() {
    return SceneManager::GetCurrentScene();
}

IComponentRegister& Engine::GetComponentRegister() {
    return GetCompRegister();
}

// Both other register accessors come through here, so using any of the three also fills the static
// componentRegister pointer, which is null until then.
ComponentRegister& Engine::GetCompRegister() {
    ComponentRegister& instance = ComponentRegister::Instance();
    componentRegister = &instance;
    return instance;
}

ISystemRegister& Engine::GetSystemRegister() {
    return GetCompRegister();
}

ScrubberSystem& Engine::GetScrubber() {
    return ScrubberSystem::Instance();
}

void EndEngine() {
    Engine::CloseEngine();
}

// The request is a toggle, not a target mode. Without the check, asking for full screen while
// already there would flip the game to windowed.
void SwitchToFullscreen() {
    if (!Engine::fullscreen) {
        Engine::switch_window = true;
    }
}

void SwitchToWindowed() {
    if (Engine::fullscreen) {
        Engine::switch_window = true;
    }
}
