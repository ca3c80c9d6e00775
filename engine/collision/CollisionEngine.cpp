/*
 * Keeps a list of borrowed colliders and turns their contacts into events. Initialize registers
 * the engine for the collider types, Add and Remove maintain the list, and OnUpdate has the broad
 * phase fill the contact buffer and then files two events per contact. Contacts refer to colliders
 * by list index, so the list must not change between the search and the end of the filing loop.
 * NewFrame only draws outlines and takes no part in that path.
 */
#include "engine/collision/CollisionEngine.h"

#include "engine/collision/Collider.h"
#include "engine/collision/ColliderBox.h"
#include "engine/collision/ColliderCircle.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/transform/Transform.h"
#include "graphics/debug/DebugDraw.h"
#include "graphics/render/Colors.h"

#include <algorithm>

void CollisionEngine::Initialize() {
    colliders.clear();
    ComponentRegister& systems = ComponentRegister::Instance();
    systems.AddSystem(this, Collider::GetType());
    systems.AddSystem(this, ColliderBox::GetType());
    systems.AddSystem(this, ColliderCircle::GetType());
}

// The collider list is left as it is; the next Initialize clears it.
void CollisionEngine::Shutdown() {
    ComponentRegister& systems = ComponentRegister::Instance();
    systems.RemoveSystem(this, Collider::GetType());
    systems.RemoveSystem(this, ColliderBox::GetType());
    systems.RemoveSystem(this, ColliderCircle::GetType());
}

void CollisionEngine::Add(Component* component) {
    if (auto* collider = dynamic_cast<Collider*>(component)) {
        colliders.push_back(collider);
    }
}

// Matches by address, so the component need not be cast down to Collider. Erasing keeps the order
// of the rest, on which the order of the events depends.
void CollisionEngine::Remove(Component* component) {
    auto found = std::find_if(colliders.begin(), colliders.end(), [component](Collider* collider) {
        return static_cast<Component*>(collider) == component;
    });
    if (found != colliders.end()) {
        colliders.erase(found);
    }
}

void CollisionEngine::OnUpdate(float /*dt*/) {
    if (colliders.empty()) {
        return;
    }
    // Filing events touches neither the list nor the transforms, so the pairs can be found first.
    broadPhase.FindContacts(colliders, contacts);
    for (const Contact& contact : contacts) {
        Collider* first = colliders[contact.first];
        Collider* second = colliders[contact.second];
        // Each event carries the push-out of its own object, so the second gets the reverse: for
        // (0, 0.5) the first object's side is Top and the second's is Bottom.
        const Vector3 back{-contact.pushOut.x, -contact.pushOut.y, 0.0f};
        CreateCollisionEvent(first->gameObject, second->gameObject, contact.pushOut, first, second);
        CreateCollisionEvent(second->gameObject, first->gameObject, back, second, first);
    }
}

void CollisionEngine::NewFrame() {
    if (debugDraw) {
        RenderDebug();
    }
}

void CollisionEngine::RenderDebug() {
    if (!DebugDraw::globalShouldDraw) {
        return;
    }
    DebugDraw drawer;
    drawer.Enable();
    drawer.SetColor(Colors::White());
    for (Collider* collider : colliders) {
        // A collider without an owner or a Transform has no position to draw at and is skipped.
        Transform* transform = collider->gameObject == nullptr
                                   ? nullptr
                                   : collider->gameObject->components.GetComponent<Transform>();
        if (transform == nullptr) {
            continue;
        }
        const Vector3 position = transform->GlobalPosition();
        // The outline meshes span -1 to 1: the scale is the half extent. The shape's own matrix carries the
        // box rotation, so a turned box is outlined turned.
        if (collider->CheckType() == Circle) {
            const float r = static_cast<ColliderCircle*>(collider)->GetRadius();
            drawer.DrawCircle(Matrix4x4::CreateFullTransform(position, Vector3{}, Vector3{r, r, 1.0f}),
                              TRANSFORM_WORLD);
        } else if (collider->CheckType() == Box) {
            // A box of 4 by 2 gets the scale (2, 1, 1).
            const auto* box = static_cast<ColliderBox*>(collider);
            drawer.DrawRect(Matrix4x4::CreateFullTransform(
                                position, Vector3{0.0f, 0.0f, box->GetRotation()},
                                Vector3{box->GetWidth() / 2.0f, box->GetHeight() / 2.0f, 1.0f}),
                            TRANSFORM_WORLD);
        }
    }
}
