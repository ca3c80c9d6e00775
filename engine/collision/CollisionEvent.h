#pragma once
// One object's view of a contact: filed under the own object, one event per object of a touching pair.

#include "engine/collision/CollisionSide.h"
#include "engine/events/Event.h"
#include "graphics/math/Vector3.h"

class Collider;
class GameObject;

class alignas(16) CollisionEvent : public Event {
public:
    // Reads both objects' speeds from their Physics (0 without one), takes the side from the push-out
    // direction (vertical when |n.y| >= 0.3) and, when either collider is radiant, clears the push-out
    // (the side is kept).
    CollisionEvent(GameObject* own, GameObject* other, Vector3 pushOutOfOther, Collider* ownCollider,
                   Collider* otherCollider);

    float ownSpeed = 0.0f;   // length of the x-y velocity of the own object's body
    float otherSpeed = 0.0f; // the same for the other object
    CollisionSide side = CollisionSide::Left;
    GameObject* ownObject = nullptr; // the object the event is filed under
    GameObject* otherObject = nullptr;
    Vector3 pushOut; // moves the own object out of the other; z 0
    bool ownRadiant = false;
    bool otherRadiant = false;
};

// Files a new collision event under the own object with the EventSystem, which owns it.
void CreateCollisionEvent(GameObject* own, GameObject* other, Vector3 pushOut, Collider* ownCollider,
                          Collider* otherCollider);
