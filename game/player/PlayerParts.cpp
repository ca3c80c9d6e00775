/*
 * Flips the direct children of a game object to its other side by negating their local x values.
 */
#include "game/player/PlayerParts.h"

#include "engine/transform/Transform.h"

// Two calls cancel out: an x offset of 2 becomes -2, then 2 again.
void MirrorChildren(const GameObject& owner) {
    for (const GameObject* child : owner.children) {
        auto* transform = child->components.GetComponent<Transform>();
        if (transform == nullptr) {
            continue;
        }
        Vector3 position = transform->LocalPosition();
        Vector3 scale = transform->LocalScale();
        position.x = -position.x;
        scale.x = -scale.x;
        transform->SetPosition(position);
        transform->SetScale(scale);
    }
}
