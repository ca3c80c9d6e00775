#include "engine/registry/ComponentRegister.h"

#include "engine/objects/Component.h"
#include "engine/registry/IComponentSystem.h"

#include <algorithm>
#include <cassert>

template <typename Call> void ComponentRegister::Dispatch(Component* component, Call call) {
    if (component == nullptr) {
        return;
    }
    // Nested registration (a system's Add creating objects) is fine; only listing changes are not.
    ++dispatchDepth;
    auto [first, last] = systems.equal_range(component->Type());
    for (auto it = first; it != last; ++it) {
        call(it->second, component);
    }
    --dispatchDepth;
}

ComponentRegister& ComponentRegister::Instance() {
    static ComponentRegister* const instance = new ComponentRegister();
    return *instance;
}

void ComponentRegister::AddComponent(Component* component) {
    Dispatch(component, [](IComponentSystem* system, Component* c) { system->Add(c); });
}

void ComponentRegister::RemoveComponent(Component* component) {
    // A component of a scene still being read waits in the buffer; it must not reach its systems once freed.
    if (bufferedComponents.Remove(component)) {
        return;
    }
    Dispatch(component, [](IComponentSystem* system, Component* c) { system->Remove(c); });
}

void ComponentRegister::AddSystem(IComponentSystem* system, std::type_index type) {
    assert(dispatchDepth == 0 && "a system changed its listings from inside Add or Remove");
    systems.emplace(type, system);
}

void ComponentRegister::RemoveSystem(IComponentSystem* system) {
    assert(dispatchDepth == 0 && "a system changed its listings from inside Add or Remove");
    std::erase_if(systems, [system](const auto& entry) { return entry.second == system; });
}

void ComponentRegister::RemoveSystem(IComponentSystem* system, std::type_index type) {
    assert(dispatchDepth == 0 && "a system changed its listings from inside Add or Remove");
    auto [first, last] = systems.equal_range(type);
    for (auto it = first; it != last; ++it) {
        if (it->second == system) {
            systems.erase(it);
            return;
        }
    }
}

void ComponentRegister::BufferComponent(Component* component) {
    bufferedComponents.Append(component);
}

void ComponentRegister::AddBufferedComponents() {
    // Take the buffer first: a system's Add may buffer components of a scene that starts reading.
    const std::vector<Component*> pending = bufferedComponents.Items();
    bufferedComponents.Clear();
    for (Component* component : pending) {
        AddComponent(component);
    }
}

bool ComponentRegister::HasSystemFor(std::type_index type) const {
    return systems.count(type) != 0;
}

void ComponentRegister::ResetForTesting() {
    systems.clear();
    bufferedComponents.Clear();
    dispatchDepth = 0;
}
