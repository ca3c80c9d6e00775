#pragma once
// What the game's scripts ask of this frame's contacts: which events are collisions of an object and
// whether the object touched is the player. Events are valid only during the frame that filed them.

#include "engine/events/EventSystem.h"

class CollisionEvent;
class GameObject;

// The collision events filed under the object this frame (empty for a null object); every element is a
// CollisionEvent.
const EventSystem::EventList& CollisionsOf(GameObject* object);
// An object whose identity has the Player type; an object without an identity is not the player.
bool IsPlayer(const GameObject* object);
// The first collision of the object this frame whose other object is the player, or null.
CollisionEvent* FirstPlayerContact(GameObject* object);
