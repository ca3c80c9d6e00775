/*
 * Supplies component defaults: no cloning, and an assignment that leaves scrubQueued as it was.
 */
#include "engine/objects/Component.h"

Component* Component::Clone() const {
    return nullptr;
}

void Component::SetGameObject(GameObject* owner) {
    gameObject = owner;
}

Component& Component::operator=(const Component& other) {
    gameObject = other.gameObject;
    active = other.active;
    return *this;
}
