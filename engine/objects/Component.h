#pragma once
// Base of every component. A component is heap-allocated, owned by the GameObject whose ComponentList holds
// it, and freed only by the scrubber (or, for a script controller, by the script system).

#include "engine/objects/Serializable.h"

#include <typeindex>

class GameObject;

class Component : public Serializable {
public:
    Component() = default;
    // Copies the owner and the flag; a copy is never queued for freeing.
    Component(const Component& other) : gameObject(other.gameObject), active(other.active) {}
    Component& operator=(const Component& other);

    void Save(Serializer& serializer) override = 0;
    void Load(Deserializer& deserializer) override = 0;
    ~Component() override = default;

    // The exact class of this component; systems are matched on it, never on a base class.
    virtual std::type_index Type() const = 0;
    // A new heap copy carrying the same owner pointer, or null when the class cannot be copied.
    virtual Component* Clone() const;

    void SetGameObject(GameObject* owner);

    // The owning object, null while unattached. Written only through SetGameObject.
    GameObject* gameObject = nullptr;
    // Used only by ScriptController.
    bool active = false;

private:
    friend class ScrubberSystem;
    // Queued in the scrubber; keeps a component from being queued (and freed) twice.
    bool scrubQueued = false;
};
