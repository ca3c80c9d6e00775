#pragma once
// Keeps every registered Sprite and submits the visible ones to the renderer once per rendered frame,
// optionally with a debug gizmo at each sprite's transform.

#include "engine/registry/IComponentSystem.h"

#include <vector>

class Component;
class Renderer;
class Sprite;

class SpriteSystem : public IComponentSystem {
public:
    // Registers for the Sprite type and turns debug drawing on (gizmos still need DebugDraw's global
    // switch).
    void Initialize();
    void Shutdown();

    // Borrows the sprite; no duplicate check.
    void Add(Component* component) override;
    // Forgets the first entry equal to the pointer, keeping the order of the others.
    void Remove(Component* component) override;

    void OnUpdate(float dt);
    // Starts a sprite render pass and submits every sprite whose draw flag is set, in list order, each
    // prepared for the pass (its matrix and depth computed once). The renderer borrows them until the end
    // of the frame.
    void Render(Renderer& renderer);
    // Ends the render pass once the renderer has drawn the list: from then on a sprite's matrix and depth
    // follow its owner again (scripts may move it before the next pass).
    void FinishRender();

    void EnableDebugDraw() { debugDraw = true; }
    void DisableDebugDraw() { debugDraw = false; }

    const std::vector<Sprite*>& Sprites() const { return sprites; }

private:
    std::vector<Sprite*> sprites; // not owned, in insertion order
    bool debugDraw = false;
};
