#pragma once
// The engine object: owns the window, the renderer and one instance of every component system, creates,
// initializes, drives (four phases per frame) and shuts them down in a fixed order. The component register
// and the scrubber are process-wide and reached through the static accessors below.

#include "engine/camera/CameraSystem.h"
#include "engine/collision/CollisionEngine.h"
#include "engine/core/EngineSwitches.h"
#include "engine/core/StartSettings.h"
#include "engine/lighting/LightEngine.h"
#include "engine/menus/MenuSystem.h"
#include "engine/parallax/ParallaxSystem.h"
#include "engine/particles/EmitterEngine.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/scripts/ScriptSystem.h"
#include "engine/spineintegration/SpineAnimationSystem.h"
#include "engine/sprite/SpriteSystem.h"
#include "engine/text/TextSystem.h"
#include "engine/threading/Threading.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/window/WindowManager.h"

#include <functional>
#include <memory>
#include <string>

class ComponentRegister;
class IComponentRegister;
class ISystemRegister;
class Project;
class Scene;
class ScrubberSystem;
class ShaderManager;

class Engine {
public:
    // No project and no initial scene.
    Engine();
    // Finds the project through the path-configuration file (the path of the project's "game.conf"). A
    // missing file or path leaves the engine without a project.
    explicit Engine(std::string pathConfigurationFile);
    // The project, first scene and window the settings choose (StartSettings.h).
    explicit Engine(const StartSettings& settings);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys the members in reverse order; does not shut the systems down.
    virtual ~Engine();

    // Opens the window and initializes every system; requests the project's initial scene. Once.
    void Initialize();
    // Shuts the systems down and closes the window. Does nothing unless initialized and not yet shut down.
    void Shutdown();

    // Frame phases, in this order once per frame; dt in seconds.
    void StartFrame();
    void UpdateFrame(float dt);
    void RenderFrame();
    void EndFrame();
    // EndFrame split for hosts that act in between; neither clears debug shapes, scrubs or closes.
    void EndFrame1();
    void EndFrame2();
    // Frees destroyed objects and applies script changes outside a frame.
    void Cleanup();

    // The window has been closed, or the window system asked it to close.
    bool IsClosing();

    static bool IsFullscreen();
    // Whether a window can be opened at all; the game cannot run without one.
    static bool CanOpenWindow();
    // Requests a window-mode toggle at the end of the frame.
    static void Switch();
    // Stops the game: the window closes at the end of the current frame.
    static void CloseEngine();

    // Called after every scene switch; replaces (and destroys) the previous handler.
    void SetSceneChangeEventHandler(std::function<void()> handler);

    // The scene switched in last; a scene must have been switched in.
    Scene& GetCurrentScene();

    // The process-wide component register (created on first use, never destroyed) seen through its three
    // interfaces, and the process-wide scrubber. Both live in engine/registry; these forward to them.
    static IComponentRegister& GetComponentRegister();
    static ComponentRegister& GetCompRegister();
    static ISystemRegister& GetSystemRegister();
    static ScrubberSystem& GetScrubber();

    // The project found by the configuring constructor, null without one; owned by the engine.
    Project* GetProject() const { return project.get(); }
    // The name of the scene requested by Initialize, empty without a project or scenes.
    const std::string& GetInitialSceneName() const { return initialSceneName; }
    Threading& GetThreading() { return threading; }
    WindowManager& GetWindow() { return window; }
    Renderer& GetRenderer() { return renderer; }
    SpriteSystem& GetSpriteSystem() { return sprites; }
    ScriptSystem& GetScriptSystem() { return scripts; }
    LightEngine& GetLightEngine() { return lights; }
    TextSystem& GetTextSystem() { return text; }
    ParallaxSystem& GetParallaxSystem() { return parallax; }
    EmitterEngine& GetEmitterEngine() { return particles; }
    CameraSystem& GetCameraSystem() { return camera; }
    PhysicsEngine& GetPhysicsEngine() { return physics; }
    CollisionEngine& GetCollisionEngine() { return collision; }
    SpineAnimationSystem& GetSpineAnimationSystem() { return animation; }
    MenuSystem& GetMenuSystem() { return menus; }

    // Returns every piece of process-wide engine state to its start: the switches below, the register, the
    // scrubber, the builder's script builder, the scene lists, the asset cache, the pending window resize
    // and the input source, and each system's globals. Frees nothing (what is listed may belong to an earlier
    // test). The one reset the test fixtures call; each global of a new system joins its list in
    // ResetForTesting.cpp.
    static void ResetForTesting();

    // Cleared by EndEngine / CloseEngine; EndFrame then closes the window.
    static bool should_run;
    // The current window mode; the window is created full screen.
    static bool fullscreen;
    // A window-mode toggle is requested for the end of the frame.
    static bool switch_window;
    // The process-wide register (ComponentRegister::Instance), recorded by the first GetComponentRegister
    // (or its siblings).
    static IComponentRegister* componentRegister;

private:
    // Tests drive the real steps below (tests/engine/core/EngineTestAccess.h), never copies of them.
    friend class EngineTestAccess;

    // Initialize's request for the project's initial scene.
    void RequestInitialScene();
    // EndFrame after the picture is presented: scrub, change scenes, switch the window mode, close.
    void FinishFrame();
    void ChangeSceneCheck();
    void SwitchWindowMode();
    // Composes the frame into the window and presents it.
    void PresentFrame();
    void ConfigureFrom(const StartSettings& settings);

    // Members in construction order; systems of features still to come take their place in this list.
    WindowManager window;
    ScriptSystem scripts;
    SpriteSystem sprites;
    CameraSystem camera;
    PhysicsEngine physics;
    CollisionEngine collision;
    SpineAnimationSystem animation;
    ParallaxSystem parallax;
    EmitterEngine particles;
    LightEngine lights;
    TextSystem text;
    MenuSystem menus;
    ShaderManager* shaderManager = nullptr; // created by Initialize, deleted by Shutdown
    Renderer renderer{this};
    std::unique_ptr<Project> project; // found by the configuring constructor
    std::string initialSceneName;
    // How the window opens, and its size whenever it is windowed.
    bool startFullscreen = true;
    int windowWidth = 1280; // pixels
    int windowHeight = 720; // pixels
    Threading threading;
    std::function<void()> sceneChangeEventHandler;
    bool initialized = false; // between Initialize and Shutdown
};
