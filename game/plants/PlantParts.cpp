/*
 * Wraps the component lookups of the plant scripts, so that they can act on a plant or its child
 * without testing for each part. The animation functions go through SkeletonOf; the others look up
 * the body, transform or children themselves.
 */
#include "game/plants/PlantParts.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "engine/transform/Transform.h"

namespace plant_parts {

namespace {
SpineAnimation* SkeletonOf(GameObject* object) {
    return object == nullptr ? nullptr : object->components.GetComponent<SpineAnimation>();
}
} // namespace

GameObject* OnlyChild(const GameObject* object) {
    // The size test also guards front(), which needs a non-empty list.
    if (object == nullptr || object->children.size() != 1) {
        return nullptr;
    }
    return object->children.front();
}

void SetAnimation(GameObject* object, const char* name, bool loop) {
    if (SpineAnimation* skeleton = SkeletonOf(object); skeleton != nullptr) {
        skeleton->SetAnimation(name, loop);
    }
}

void AddAnimation(GameObject* object, const char* name, bool loop, float delay) {
    if (SpineAnimation* skeleton = SkeletonOf(object); skeleton != nullptr) {
        skeleton->AddAnimation(name, loop, delay);
    }
}

void SetSkin(GameObject* object, const char* name) {
    if (SpineAnimation* skeleton = SkeletonOf(object); skeleton != nullptr) {
        skeleton->SetSkin(name);
    }
}

void EnsureBody(GameObject* object) {
    // An existing body is left as it is, so a second call adds nothing and keeps the velocity.
    if (object == nullptr || object->components.GetComponent<Physics>() != nullptr) {
        return;
    }
    object->AddComponent(new Physics(), false);
}

void SetVelocityY(GameObject* object, float vy) {
    auto* body = object == nullptr ? nullptr : object->components.GetComponent<Physics>();
    if (body != nullptr) {
        // Read first because SetVelocity takes all three components, and only y is to change.
        const Vector3 v = body->GetVelocity();
        body->SetVelocity(Vector3(v.x, vy, v.z));
    }
}

// A caller that got true can use the transform without a null test, as AI_PlatformPlant does.
bool HasBodyAndPlace(const GameObject* object) {
    return object != nullptr && object->components.GetComponent<Physics>() != nullptr &&
           object->components.GetComponent<Transform>() != nullptr;
}

} // namespace plant_parts
