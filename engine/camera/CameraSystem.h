#pragma once
// Picks the one camera of the scene once per rendered frame, lets it update itself and hands its view to
// the window's Coordinates. An external editor may install its own view (SetEditorCamera); the game camera
// is then outlined instead of followed.

#include "common/log/Log.h"
#include "engine/registry/IComponentSystem.h"

#include <utility>
#include <vector>

class Camera;
class Component;
class Coordinates;
class Transform;

class CameraSystem : public IComponentSystem {
public:
    CameraSystem();
    CameraSystem(const CameraSystem&) = delete;
    CameraSystem& operator=(const CameraSystem&) = delete;
    // The engine never shuts the camera system down; leaving the register here keeps the register from
    // handing components to a destroyed system.
    ~CameraSystem();

    // Registers for Camera, then WeightedCamera.
    void Initialize();
    void Shutdown();

    // Borrows the camera; no duplicate check.
    void Add(Component* component) override;
    void Remove(Component* component) override;

    // The first camera, or null when there is none.
    Camera* GetActive() const;
    // (scale of the camera used, (x, y) of its local position); (0, (0, 0)) and the view untouched when the
    // scene has no camera, or several without an editor view. Until the first scene is switched in a missing
    // camera is not reported. fullscreen is not used.
    std::pair<float, std::pair<float, float>> OnUpdate(Coordinates& coordinates, bool fullscreen);

    const std::vector<Camera*>& Cameras() const { return cameras; }

private:
    enum class Problem { None, NoCamera, TooMany, NoTransform };
    std::pair<float, std::pair<float, float>> GameView(Coordinates& coordinates, Camera& camera);
    std::pair<float, std::pair<float, float>> EditorView(Coordinates& coordinates);
    // Writes the message once when the problem first appears; it is written again only after the scene
    // was fine in between.
    void Report(Problem problem, const char* message);

    std::vector<Camera*> cameras; // not owned, in insertion order
    Log log;
    Problem reported = Problem::None;
};

// Installs an editor view (neither pointer is owned); both must be set for the editor view to be used.
void SetEditorCamera(Transform* transform, Camera* camera);
void RemoveEditorCamera();
