#include "objects/Component.h"

Component* Component::Clone() const {
    return nullptr;
}

void Component::SetGameObject(GameObject* owner) {
    gameObject = owner;
}
