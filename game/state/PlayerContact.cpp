/*
 * Filters the collision events filed under an object down to the first one whose other object
 * carries the Player type.
 */
#include "game/state/PlayerContact.h"

#include "engine/collision/CollisionEvent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/GameObjectID.h"

const EventSystem::EventList& CollisionsOf(GameObject* object) {
    // The function returns a reference, so the empty list must outlive the call.
    static const EventSystem::EventList none;
    return object == nullptr ? none : EventSystem::Instance().GetEvents(EventType::Collision, object);
}

bool IsPlayer(const GameObject* object) {
    if (object == nullptr) {
        return false;
    }
    const auto* id = object->components.GetComponent<GameObjectID>();
    return id != nullptr && id->GetObjectType() == Player;
}

CollisionEvent* FirstPlayerContact(GameObject* object) {
    for (Event* event : CollisionsOf(object)) {
        // The cast is unchecked; it relies on CollisionsOf asking for Collision events only.
        auto* collision = static_cast<CollisionEvent*>(event);
        if (IsPlayer(collision->otherObject)) {
            return collision;
        }
    }
    return nullptr;
}
