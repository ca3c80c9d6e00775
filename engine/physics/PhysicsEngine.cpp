/*
 * Keeps a list of borrowed bodies, filled and emptied through the component register, and steps
 * them once per update. Velocity arrows need three switches on: the engine's, the global one of
 * DebugDraw and the body's own.
 */
#include "engine/physics/PhysicsEngine.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/transform/Transform.h"
#include "graphics/debug/DebugDraw.h"
#include "graphics/render/Colors.h"

#include <algorithm>

void PhysicsEngine::Initialize() {
    // Registering does not hand over components that were added earlier, so the list holds only
    // bodies that arrive after this call.
    bodies.clear();
    ComponentRegister::Instance().AddSystem(this, Physics::GetType());
    debug = true;
}

void PhysicsEngine::Shutdown() {
    ComponentRegister::Instance().RemoveSystem(this, Physics::GetType());
}

void PhysicsEngine::Add(Component* component) {
    auto* body = dynamic_cast<Physics*>(component);
    if (body != nullptr && !body->IntegratedElsewhere()) {
        bodies.push_back(body);
    }
}

void PhysicsEngine::Remove(Component* component) {
    // Compares addresses only; a body that Add turned away is not found and nothing happens.
    auto found = std::find_if(bodies.begin(), bodies.end(), [component](Physics* body) {
        return static_cast<Component*>(body) == component;
    });
    if (found != bodies.end()) {
        bodies.erase(found);
    }
}

void PhysicsEngine::OnUpdate(float dt) {
    DebugDraw drawer;
    if (debug) {
        drawer.Enable();
    }
    drawer.SetColor(Colors::White());
    const bool drawVelocities = debug && DebugDraw::globalShouldDraw;
    // By index, because a body added during the loop may reallocate the vector and invalidate
    // iterators.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Physics* body = bodies[i];
        body->Update(dt);
        if (!drawVelocities || !body->GetDebug() || body->gameObject == nullptr) {
            continue;
        }
        if (Transform* transform = body->gameObject->components.GetComponent<Transform>()) {
            const Matrix4x4 at = Matrix4x4::CreateFullTransform(transform->LocalPosition(), Vector3{},
                                                                Vector3{1.0f, 1.0f, 1.0f});
            drawer.DrawVector(body->GetVelocity(), at, TRANSFORM_WORLD);
        }
    }
}
