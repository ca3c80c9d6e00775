#pragma once
// A camera that follows a target object: the target moves freely inside a dead zone in the middle of the
// view; once it leaves it, the camera catches up with a velocity proportional to the distance (1.5 per
// second) until it is within 0.5 units, and the view's edges stay inside four world-space bounds. The
// camera moves through its own Physics (the physics engine applies the velocity in the next update) and
// reports that velocity as the camera speed. Both the camera and the target need a Transform and a Physics.
// A target that leaves the scene (destroyed, or freed with its scene) is dropped before it is read, and
// the camera then follows the next object of the same name, if any; a target at a non-finite position
// is not followed.

#include "engine/camera/Camera.h"

#include <string>

class GameObject;

class WeightedCamera : public Camera {
public:
    // Weights are fractions of the half view; the bounds start unbounded (the largest floats).
    WeightedCamera(float widthWeight, float heightWeight, bool following);
    // Every field, the target pointer and the catch-up flags included; no owner.
    WeightedCamera(const WeightedCamera& other);
    // Stops the parallax layers: the camera speed becomes zero.
    ~WeightedCamera() override;

    // Keys "XScale", "YScale", "WidthWeight", "HeightWeight", "State", "LockCamera",
    // "Attached Object Name", "Left Bound", "Right Bound", "Upper Bound", "Lower Bound". A missing "State"
    // or "LockCamera" reads as -1, which counts as true.
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();
    Component* Clone() const override;
    // The follow step, while the state is on.
    void Update(float aspect) override;

    GameObject* GetAttachedObject() const { return attachedObject; }
    // Replaces the target (not owned); a non-null target also gives its name.
    void SetObject(GameObject* target);
    const std::string& GetAttachedObjectName() const { return attachedObjectName; }
    bool GetState() const { return state; }
    void SetState(bool following) { state = following; }
    bool GetLock() const { return lock; }
    void SetLock(bool sitOnTarget) { lock = sitOnTarget; }
    float GetXWeight() const { return widthWeight; }
    void SetXWeight(float weight) { widthWeight = weight; }
    float GetYWeight() const { return heightWeight; }
    void SetYWeight(float weight) { heightWeight = weight; }
    bool IsCatchingUpX() const { return catchUpX; }
    bool IsCatchingUpY() const { return catchUpY; }
    // World coordinates of the edges the view stays inside.
    void SetBounds(float left, float right, float upper, float lower);

private:
    // The target: the kept one while it is still in the scene, else the first object of the target's
    // name; null while there is none.
    GameObject* FindTarget();
    // Forgets a target that left the scene (destroyed or freed) and halts the view and the parallax.
    void StopFollowing();

    float widthWeight;
    float heightWeight;
    bool catchUpX = false;
    bool catchUpY = false;
    GameObject* attachedObject = nullptr; // not owned
    bool state;
    bool lock = false;
    std::string attachedObjectName;
    float leftBound;
    float rightBound;
    float upperBound;
    float lowerBound;
};
