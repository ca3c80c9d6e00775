#pragma once
// Hands components to, and takes them back from, every system registered for their exact type.

class Component;

class IComponentRegister {
public:
    virtual void AddComponent(Component* component) = 0;
    virtual void RemoveComponent(Component* component) = 0;

protected:
    // The process-wide register lives until exit; nobody deletes it through this interface.
    ~IComponentRegister() = default;
};
