#pragma once
// Lets systems announce (and withdraw) their interest in component types.

#include <typeindex>

class IComponentSystem;

class ISystemRegister {
public:
    // Lists the system under the type. No duplicate check: adding twice hands components twice.
    virtual void AddSystem(IComponentSystem* system, std::type_index type) = 0;
    // Withdraws the system from every type it is listed under.
    virtual void RemoveSystem(IComponentSystem* system) = 0;
    // Withdraws one listing of the system under the type, if any.
    virtual void RemoveSystem(IComponentSystem* system, std::type_index type) = 0;

protected:
    ~ISystemRegister() = default;
};
