/*
 * Settles the player's collisions of one frame and sums them up in a Contacts.
 * ResolvePlayerContacts walks the filed events, sends those with a box collider to
 * AnswerBoxContact and notes lantern plants on the way. The caller's rules decide whether the
 * player's own sensors count, whether plants can crush and whether lantern plants are tracked. A
 * crush ends the walk early.
 */
#include "game/player/PlayerContacts.h"

#include "engine/collision/ColliderBox.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/events/EventSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/GameObjectID.h"
#include "engine/physics/Physics.h"

namespace {

constexpr int kSqueezingSubType = 2;

// An object without an identity has no type.
ObjectType TypeOf(const GameObject* object, int& subType) {
    const auto* id = object == nullptr ? nullptr : object->components.GetComponent<GameObjectID>();
    subType = id == nullptr ? -1 : id->GetSubType();
    return id == nullptr ? NoType : id->GetObjectType();
}

void RecordSide(CollisionSide side, Contacts& contacts) {
    // The sides are those of the other object: touching its right side means that it stands to the
    // player's left.
    switch (side) {
    case CollisionSide::Top:
        contacts.grounded = true;
        break;
    case CollisionSide::Right:
        contacts.blockedLeft = true;
        break;
    case CollisionSide::Left:
        contacts.blockedRight = true;
        break;
    case CollisionSide::Bottom:
        break;
    }
}

// Answers one contact with a box collider; false when it crushed the player.
bool AnswerBoxContact(CollisionEvent& event, Physics& body, float dt, const ContactRules& rules,
                      int& squeezes, Contacts& contacts) {
    int subType = -1;
    const ObjectType type = TypeOf(event.otherObject, subType);
    const bool radiant = event.otherRadiant || (rules.ownRadiantCounts && event.ownRadiant);
    // True means not crushed; these contacts are neither resolved nor recorded, so they do not
    // hold the player up.
    if (type == LanternPlant || radiant) {
        return true;
    }
    // squeezes goes up only when the tests before it hold: the first squeezing contact makes it 1
    // and is resolved like a wall, the second makes it 2 and crushes.
    if (rules.crushByPlants && type == PuzzlePlant && subType == kSqueezingSubType && ++squeezes > 1) {
        contacts.crushed = true;
        return false;
    }
    body.ResolveCollision(dt, &event);
    RecordSide(event.side, contacts);
    return true;
}

} // namespace

Contacts ResolvePlayerContacts(GameObject& owner, Physics& body, float dt, const ContactRules& rules) {
    Contacts contacts;
    int squeezes = 0;
    // Resolving a contact files no event, so the list stays valid through the loop.
    for (Event* raw : EventSystem::Instance().GetEvents(Collision, &owner)) {
        auto& event = static_cast<CollisionEvent&>(*raw);
        GameObject* other = event.otherObject;
        const bool hasBox = other != nullptr && other->components.GetComponent<ColliderBox>() != nullptr;
        if (hasBox && !AnswerBoxContact(event, body, dt, rules, squeezes, contacts)) {
            // Contacts after the crushing one stay unresolved; sides recorded before it are still
            // returned.
            return contacts;
        }
        int subType = -1;
        // Outside the box test, so a lantern plant without a ColliderBox counts too. With several,
        // the last one's subtype remains.
        if (rules.trackLanternPlants && TypeOf(other, subType) == LanternPlant) {
            contacts.lanternPlantType = subType;
        }
    }
    return contacts;
}
