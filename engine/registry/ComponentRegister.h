#pragma once
// The process-wide map from component type to the systems that want components of exactly that type.
// Reached through Instance(); the engine's GetComponentRegister / GetCompRegister / GetSystemRegister
// forward to it.

#include "engine/objects/ObjectList.h"
#include "engine/registry/IComponentRegister.h"
#include "engine/registry/ISystemRegister.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

class Component;
class IComponentSystem;

class ComponentRegister : public IComponentRegister, public ISystemRegister {
public:
    // The process-wide register, created on first use and never destroyed (components may still leave it
    // while statics are torn down at exit).
    static ComponentRegister& Instance();

    // Hands the component to every system listed under its Type(), in listing order. Ignores null.
    void AddComponent(Component* component) override;
    // Takes the component back from every system listed under its Type(); a component still waiting in the
    // buffer only leaves the buffer. Ignores null.
    void RemoveComponent(Component* component) override;

    void AddSystem(IComponentSystem* system, std::type_index type) override;
    void RemoveSystem(IComponentSystem* system) override;
    void RemoveSystem(IComponentSystem* system, std::type_index type) override;

    // Defers registration of a component of a scene that is still being read.
    void BufferComponent(Component* component);
    // Registers every buffered component in buffering order, then empties the buffer.
    void AddBufferedComponents();

    // Whether any system is listed under the type.
    bool HasSystemFor(std::type_index type) const;

    // Forgets every system and buffered component. For test fixtures only.
    void ResetForTesting();

private:
    template <typename Call> void Dispatch(Component* component, Call call);

    std::unordered_multimap<std::type_index, IComponentSystem*> systems;
    ObjectList<Component> bufferedComponents;
    // Systems must not change their listings from inside Add/Remove: that would invalidate the walk.
    int dispatchDepth = 0;
};
