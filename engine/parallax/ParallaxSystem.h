#pragma once
// Moves every registered parallax layer once per update phase (also while paused and when dt is 0), and
// after a scene switch runs the installed layer-update function over every layer once.

#include "engine/registry/IComponentSystem.h"

#include <vector>

class Component;
class Parallax;

class ParallaxSystem : public IComponentSystem {
public:
    using LayerUpdateFunction = void (*)(Parallax&);

    // Registers for the Parallax type; Shutdown withdraws it (the engine never does).
    void Initialize();
    void Shutdown();

    // Keeps the component if it is a Parallax.
    void Add(Component* component) override;
    // Forgets the first equal entry.
    void Remove(Component* component) override;

    // Updates every layer, then, once after RunLayerUpdate, calls the layer-update function on each layer.
    void OnUpdate(float dt);

    // Asks for one run of the layer-update function in the next OnUpdate. The engine calls it right after
    // a scene switch.
    static void RunLayerUpdate();
    // The hook game code uses to adjust every layer of a freshly switched-in scene; null clears it.
    static void SetLayerUpdateFunction(LayerUpdateFunction function);
    // Forgets the function, the request and the camera speed. For test fixtures only.
    static void ResetForTesting();

    const std::vector<Parallax*>& Layers() const { return layers; }

private:
    std::vector<Parallax*> layers; // not owned, in insertion order
};
