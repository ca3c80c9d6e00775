#pragma once
// Collects the lights: once per update phase (also while paused and when dt is 0) every active light
// becomes one record in the renderer's light list, which the renderer's light pass draws and clears at
// the end of the same frame.

#include "engine/registry/IComponentSystem.h"

#include <vector>

class CameraSystem;
class Component;
class LightingComp;
class Renderer;

class LightEngine : public IComponentSystem {
public:
    // Registers for the LightingComp type.
    void Initialize();
    // Withdraws from the register.
    void Shutdown();

    // Keeps the component if it is a light.
    void Add(Component* component) override;
    // Forgets the first equal entry.
    void Remove(Component* component) override;

    void SetRend(Renderer* target) { renderer = target; }
    void SetCam(CameraSystem* cameraSystem) { camera = cameraSystem; }

    // One record per active light, in list order. Without a renderer nothing is collected. A light whose
    // owner has no Transform is reported once and skipped.
    void OnUpdate(float dt);

    const std::vector<LightingComp*>& Lights() const { return lights; }

private:
    std::vector<LightingComp*> lights; // not owned, in insertion order
    std::vector<const LightingComp*> reportedWithoutTransform;
    Renderer* renderer = nullptr;
    CameraSystem* camera = nullptr; // kept for camera-relative lights; not read yet
};
