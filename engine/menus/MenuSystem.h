#pragma once
// Runs every menu handler once per update phase, paused or not, and tells the engine whether the game
// must stand still: true when any handler's top page asks for it.

#include "engine/registry/IComponentSystem.h"

#include <vector>

class Component;
class MenuHandler;

class MenuSystem : public IComponentSystem {
public:
    // Forgets every handler and registers for the MenuHandler type; Shutdown withdraws it.
    void Initialize();
    void Shutdown();

    // Keeps the component if it is a MenuHandler.
    void Add(Component* component) override;
    // Forgets the first equal entry, keeping the others in order.
    void Remove(Component* component) override;

    // Every handler, in the order they came; true if any of them holds the game.
    bool OnUpdate(float dt);

    const std::vector<MenuHandler*>& Handlers() const { return handlers; }

private:
    std::vector<MenuHandler*> handlers; // not owned, in insertion order
};
