#pragma once
// The parts of a character that may hang on its children. A child takes only its parent's translation,
// not its scale, so a skeleton whose feet must meet the bottom of the centred collider sits on a child
// placed half a collider lower, and the lantern's glow and light on a child at the lantern.

#include "engine/objects/GameObject.h"

// The owner's own T, else the first child's; null when neither has one.
template <typename T> T* FindOwnOrChildComponent(const GameObject& owner) {
    if (T* own = owner.components.GetComponent<T>()) {
        return own;
    }
    for (const GameObject* child : owner.children) {
        if (T* part = child->components.GetComponent<T>()) {
            return part;
        }
    }
    return nullptr;
}

// What mirroring the owner would do to its children if they inherited its scale: each child's x offset
// and x scale change sign. Called when the character turns.
void MirrorChildren(const GameObject& owner);
