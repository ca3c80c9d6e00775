/*
 * Resolves the object's collisions of the current update against its body, then sets the body's
 * acceleration to zero or to gravity, depending on whether one of those contacts was on the top
 * side.
 */
#include "game/props/BerryCollisionScript.h"

#include "engine/collision/CollisionEvent.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Serializer.h"
#include "game/state/PlayerContact.h"

void BerryCollisionScript::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "BerryCollisionScript");
}

Component* BerryCollisionScript::Clone() const {
    return new BerryCollisionScript(*this);
}

void BerryCollisionScript::OnUpdate(float dt) {
    auto* body = gameObject == nullptr ? nullptr : gameObject->components.GetComponent<Physics>();
    if (body == nullptr) {
        return;
    }
    // Worked out afresh in each update, so gravity returns in the first update without a top
    // contact.
    bool grounded = false;
    for (Event* event : CollisionsOf(gameObject)) {
        // The cast is unchecked: it relies on CollisionsOf giving collision events only.
        auto* collision = static_cast<CollisionEvent*>(event);
        if (!IsPlayer(collision->otherObject)) {
            body->ResolveCollision(dt, collision);
        }
        if (collision->side == CollisionSide::Top) {
            grounded = true;
        }
    }
    if (grounded) {
        SetAToZero(*body);
    } else {
        SetAToGravity(*body);
    }
}
