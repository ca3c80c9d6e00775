/*
 * Gathers the MenuHandler components that the register passes to Add and updates them in order.
 * Initialize must run before any are delivered, as it clears the list and registers for the type.
 */
#include "engine/menus/MenuSystem.h"

#include "engine/menus/MenuHandler.h"
#include "engine/registry/ComponentRegister.h"

#include <algorithm>

void MenuSystem::Initialize() {
    handlers.clear();
    ComponentRegister::Instance().AddSystem(this, MenuHandler::GetType());
}

void MenuSystem::Shutdown() {
    ComponentRegister::Instance().RemoveSystem(this, MenuHandler::GetType());
}

void MenuSystem::Add(Component* component) {
    if (auto* handler = dynamic_cast<MenuHandler*>(component)) {
        handlers.push_back(handler);
    }
}

void MenuSystem::Remove(Component* component) {
    auto found = std::find_if(handlers.begin(), handlers.end(), [component](MenuHandler* handler) {
        // Compares addresses by casting the stored handler up, which needs no type information
        // from the component being removed.
        return static_cast<Component*>(handler) == component;
    });
    if (found != handlers.end()) {
        handlers.erase(found);
    }
}

bool MenuSystem::OnUpdate(float dt) {
    bool holdsGame = false;
    // By index with the size read afresh: a page's action may add or remove handlers.
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        // Update stands left of the || so that it still runs after an earlier handler has returned
        // true; the other order would skip it.
        holdsGame = handlers[i]->Update(dt) || holdsGame;
    }
    return holdsGame;
}
