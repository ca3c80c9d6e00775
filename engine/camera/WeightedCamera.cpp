/*
 * Moves a camera after a target object by giving the camera's physics body a velocity, while
 * keeping the view inside four bounds. Each Update first makes sure the target is still in the
 * scene, then either locks onto it or handles the two axes separately: clamp at a bound, decide
 * whether to catch up, set a speed. The catch-up flags last from frame to frame, so a chase begun
 * at the outer threshold goes on until the target is close. Each velocity set here is also passed
 * to SetCamSpeed, and both have to stay in step.
 */
#include "engine/camera/WeightedCamera.h"

#include "engine/objects/GameObject.h"
#include "engine/parallax/Parallax.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"

#include <cmath>
#include <limits>

namespace {

// With bounds this large the edge tests in Update fail for ordinary positions, so nothing is
// clamped until SetBounds or Load narrows them.
constexpr float kUnbounded = std::numeric_limits<float>::max();
// Catch-up speed per unit of distance, and the distance at which catching up stops.
constexpr float kCatchUpRate = 1.5f;
constexpr float kCloseEnough = 0.5f;

float ReadFloat(Deserializer& deserializer, const char* key) {
    return static_cast<float>(deserializer.GetDoubleProperty(key));
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Whether `object` is `root` or one of its descendants; compares pointers only, never reads `object`.
bool InSubtree(const GameObject* object, const GameObject* root) {
    if (root == object) {
        return true;
    }
    for (const GameObject* child : root->children) {
        if (InSubtree(object, child)) {
            return true;
        }
    }
    return false;
}

// A destroyed object leaves the scene tree at once and is freed at the end of its frame (or at a scene
// switch), so membership of the tree is what says that a kept pointer may still be read.
bool InScene(const GameObject* object) {
    for (const GameObject* top : Scene::TopObjects()) {
        if (InSubtree(object, top)) {
            return true;
        }
    }
    return false;
}

} // namespace

WeightedCamera::WeightedCamera(float widthWeight_, float heightWeight_, bool following)
    : widthWeight(widthWeight_), heightWeight(heightWeight_), state(following), leftBound(-kUnbounded),
      rightBound(kUnbounded), upperBound(kUnbounded), lowerBound(-kUnbounded) {}

// Memberwise, so a clone keeps the bounds, weights and followed object, while the Camera part
// leaves it without an owner.
WeightedCamera::WeightedCamera(const WeightedCamera& other) = default;

WeightedCamera::~WeightedCamera() {
    // Sets the shared camera speed to zero, so the last one does not outlive the camera.
    SetCamSpeed(Vector3{});
}

std::type_index WeightedCamera::GetType() {
    static const std::type_index type(typeid(WeightedCamera));
    return type;
}

std::type_index WeightedCamera::Type() const {
    return GetType();
}

Component* WeightedCamera::Clone() const {
    return new WeightedCamera(*this);
}

void WeightedCamera::SetObject(GameObject* target) {
    attachedObject = target;
    // Null clears the pointer but keeps the name, so the next FindTarget looks that name up again.
    if (target != nullptr) {
        attachedObjectName = target->Name();
    }
}

void WeightedCamera::SetBounds(float left, float right, float upper, float lower) {
    leftBound = left;
    rightBound = right;
    upperBound = upper;
    lowerBound = lower;
}

void WeightedCamera::Save(Serializer& serializer) {
    serializer.AddProperty("XScale", scale);
    serializer.AddProperty("YScale", scaleY);
    serializer.AddProperty("WidthWeight", widthWeight);
    serializer.AddProperty("HeightWeight", heightWeight);
    serializer.AddProperty("State", state ? 1 : 0);
    serializer.AddProperty("LockCamera", lock ? 1 : 0);
    serializer.AddProperty("Attached Object Name", attachedObjectName);
    serializer.AddProperty("Left Bound", leftBound);
    serializer.AddProperty("Right Bound", rightBound);
    serializer.AddProperty("Upper Bound", upperBound);
    serializer.AddProperty("Lower Bound", lowerBound);
}

void WeightedCamera::Load(Deserializer& deserializer) {
    scale = ReadFloat(deserializer, "XScale");
    scaleY = ReadFloat(deserializer, "YScale");
    widthWeight = ReadFloat(deserializer, "WidthWeight");
    heightWeight = ReadFloat(deserializer, "HeightWeight");
    state = deserializer.GetIntProperty("State") != 0;
    lock = deserializer.GetIntProperty("LockCamera") != 0;
    // Only the name is restored; FindTarget turns it into a pointer later, when the objects of the
    // scene can be found.
    attachedObjectName = deserializer.GetStringProperty("Attached Object Name");
    leftBound = ReadFloat(deserializer, "Left Bound");
    rightBound = ReadFloat(deserializer, "Right Bound");
    upperBound = ReadFloat(deserializer, "Upper Bound");
    lowerBound = ReadFloat(deserializer, "Lower Bound");
}

GameObject* WeightedCamera::FindTarget() {
    // This test comes before any use of the pointer, since the object may have been freed since
    // the last frame. The name is kept, so a new object of the same name is picked up below.
    if (attachedObject != nullptr && !InScene(attachedObject)) {
        StopFollowing();
    }
    if (attachedObject == nullptr && !attachedObjectName.empty()) {
        attachedObject = SceneManager::FindObject(attachedObjectName.c_str());
    }
    return attachedObject;
}

void WeightedCamera::StopFollowing() {
    attachedObject = nullptr;
    catchUpX = false;
    catchUpY = false;
    // Without this the body would keep the last catch-up velocity and drift on with no target.
    if (Physics* cameraBody =
            gameObject == nullptr ? nullptr : gameObject->components.GetComponent<Physics>()) {
        cameraBody->SetVelocity(Vector3{});
    }
    SetCamSpeed(Vector3{});
}

void WeightedCamera::Update(float aspect) {
    // When following is off nothing is updated, not even the vertical scale.
    if (!state) {
        return;
    }
    scaleY = scale * aspect;
    GameObject* target = FindTarget();
    if (target == nullptr || gameObject == nullptr) {
        return;
    }
    Transform* cameraTransform = gameObject->components.GetComponent<Transform>();
    Transform* targetTransform = target->components.GetComponent<Transform>();
    Physics* cameraBody = gameObject->components.GetComponent<Physics>();
    Physics* targetBody = target->components.GetComponent<Physics>();
    if (cameraTransform == nullptr || targetTransform == nullptr || cameraBody == nullptr ||
        targetBody == nullptr) {
        return;
    }

    // A working copy: the bounds change it, and it is written back at the end.
    Vector3 c = cameraTransform->LocalPosition();
    const Vector3 o = targetTransform->LocalPosition();
    const Vector3 s = targetTransform->LocalScale();
    // A target thrown to a non-finite place is not followed there: the view holds still until it returns.
    if (!IsFinite(o) || !IsFinite(s) || !IsFinite(targetBody->GetVelocity())) {
        cameraBody->SetVelocity(Vector3{});
        SetCamSpeed(Vector3{});
        return;
    }
    // Positive means that the target is to the right of or above the camera. Both distances are
    // taken before clamping and are not recomputed after it.
    const float dx = o.x - c.x;
    const float dy = o.y - c.y;
    Vector3 v;
    bool changed = false;
    const Vector3 targetVelocity = targetBody->GetVelocity();

    if (lock) {
        // Centres the view half the target's vertical scale above its position: y 2 with scale 1
        // gives 2.5. Depth is kept, and the bounds are not applied while locked.
        cameraTransform->SetPosition({o.x, o.y + 0.5f * s.y, c.z});
        cameraBody->SetVelocity(targetVelocity);
        SetCamSpeed(targetVelocity);
        return;
    }

    const float hw = 0.5f * scale;
    // With scale 16 and widthWeight 0.5, half the view is 8 and the target counts as far from 4
    // units on.
    const bool farX = std::fabs(dx) >= widthWeight * hw;
    // With leftBound 0, half width 8 and the camera at 7, the view would begin at -1, so the
    // camera is put at 8. Catching up is then allowed only away from the edge. The left side is
    // tested first, so it wins when the bounds are narrower than the view.
    if (leftBound >= c.x - hw) {
        catchUpX = false;
        c.x = leftBound + hw;
        v.x = 0.0f;
        changed = true;
        catchUpX = dx > 0.0f && farX;
    } else if (c.x + hw >= rightBound) {
        catchUpX = false;
        c.x = rightBound - hw;
        v.x = 0.0f;
        changed = true;
        catchUpX = dx < 0.0f && farX;
    } else if (!catchUpX && farX) {
        catchUpX = true;
    }

    const float hh = 0.5f * scaleY;
    // Used only at the upper and lower bounds. With scaleY 9 and heightWeight 0.5 it starts at
    // 2.25 units, while the test inside the bounds starts at 4.5.
    const bool farY = std::fabs(dy) >= heightWeight * hh;
    if (lowerBound >= c.y - hh) {
        catchUpY = false;
        c.y = lowerBound + hh;
        v.y = 0.0f;
        changed = true;
        catchUpY = dy > 0.0f && farY;
    } else if (c.y + hh >= upperBound) {
        catchUpY = false;
        c.y = upperBound - hh;
        v.y = 0.0f;
        changed = true;
        catchUpY = dy < 0.0f && farY;
    } else if (!catchUpY && std::fabs(0.5f * s.y + dy) >= scaleY * heightWeight) {
        // Inside the bounds the test aims at the top of the target against the full view height.
        catchUpY = true;
    }

    if (catchUpX) {
        changed = true;
        // A target with no horizontal speed ends the chase at any distance; the vertical axis
        // below has no such test and goes on until it is close.
        if (targetVelocity.x == 0.0f || std::fabs(dx) < kCloseEnough) {
            catchUpX = false;
            v.x = 0.0f;
        } else {
            // The speed shrinks with the distance: 4 units away gives 6, and 1 unit gives 1.5.
            v.x = kCatchUpRate * dx;
        }
    }
    if (catchUpY) {
        changed = true;
        if (std::fabs(dy) < kCloseEnough) {
            catchUpY = false;
            v.y = 0.0f;
        } else {
            v.y = kCatchUpRate * dy;
        }
    }
    // Both axes are written together, so an axis that is not catching up gets speed 0. If neither
    // changed, the velocity set earlier stays in force.
    if (changed) {
        cameraBody->SetVelocity(v);
        SetCamSpeed(v);
    }
    // This writes only the clamped position; the chase itself is left to the body's velocity.
    cameraTransform->SetPosition(c);
}
