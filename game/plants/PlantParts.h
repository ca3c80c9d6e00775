#pragma once
// The parts of a plant object the plant scripts act on (its skeleton, its body, its only child), each
// step skipped when the object lacks the part: a missing component is never an error for a plant.

class GameObject;

namespace plant_parts {

// The object's single child; null for a null object, or with no or several children.
GameObject* OnlyChild(const GameObject* object);
// On the object's skeleton, if it has one.
void SetAnimation(GameObject* object, const char* name, bool loop);
void AddAnimation(GameObject* object, const char* name, bool loop, float delay);
void SetSkin(GameObject* object, const char* name);
// Gives the object a default body (no gravity), registered at once, unless it has one.
void EnsureBody(GameObject* object);
// The y of the object's body velocity, x and z kept; nothing without a body.
void SetVelocityY(GameObject* object, float vy);
// The object has both a body and a transform.
bool HasBodyAndPlace(const GameObject* object);

} // namespace plant_parts
