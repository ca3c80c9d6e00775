#pragma once
// A system that receives the components of the types it registered for (see ComponentRegister).

class Component;

class IComponentSystem {
public:
    // Hands a component to the system. The system borrows it; the component's owner keeps it.
    virtual void Add(Component* component) = 0;
    // Takes a component back. Must tolerate a component that was never added.
    virtual void Remove(Component* component) = 0;

protected:
    // Systems are owned by value by their owners, never deleted through this interface.
    ~IComponentSystem() = default;
};
