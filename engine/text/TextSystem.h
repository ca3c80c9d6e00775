#pragma once
// Keeps every registered Text and draws them at once, in list order, with alpha blending, after the
// renderer has drawn its draw list, so text lies over the finished scene.

#include "engine/registry/IComponentSystem.h"

#include <vector>

class Component;
class Renderer;
class Text;

class TextSystem : public IComponentSystem {
public:
    // Registers for the Text type; Shutdown withdraws it.
    void Initialize();
    void Shutdown();

    // Keeps the component if it is a Text.
    void Add(Component* component) override;
    // Forgets the first equal entry.
    void Remove(Component* component) override;

    void OnUpdate(float dt);
    void Render(Renderer* renderer);

    const std::vector<Text*>& Texts() const { return texts; }

private:
    std::vector<Text*> texts; // not owned, in insertion order
};
