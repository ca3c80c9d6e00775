#pragma once
// Advances every loaded skeleton once per update phase (also when the step is 0, so a freshly set
// animation poses at once) and draws them right after the sprites.

#include "engine/registry/IComponentSystem.h"

#include <vector>

class Component;
class Renderer;
class SpineAnimation;

class SpineAnimationSystem : public IComponentSystem {
public:
    void Initialize();
    void Shutdown();

    // Borrows the component; no duplicate check.
    void Add(Component* component) override;
    // Forgets the first entry equal to the pointer.
    void Remove(Component* component) override;

    void OnUpdate(float dt);
    // Each loaded skeleton at its owner's world matrix; the renderer borrows the pooled objects until the
    // end of the frame.
    void Render(Renderer* renderer);

    const std::vector<SpineAnimation*>& Animations() const { return animations; }

private:
    std::vector<SpineAnimation*> animations; // not owned, in insertion order
};
