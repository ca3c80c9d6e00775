#pragma once
// A platform that rises to restHeight + maxHeight while the player touches it with a lit lantern of its
// colour, and sinks back to restHeight otherwise. Its single child (a rider, a decoration) moves against
// it at the same speed, so it keeps its place in the world. The plant gives itself and that child bodies
// in its first update. A touch keeps it positive for a tenth of a second, so a rider resting on it (who
// touches it only in every other frame) is carried. The movement sounds come from the "grow" and "shrink"
// animations.

#include "common/log/Log.h"
#include "engine/scripts/Script.h"

class Physics;
class SpineAnimation;
class Transform;

class AI_PlatformPlant : public Script {
public:
    AI_PlatformPlant() = default;
    // Stops the movement sound, so that it does not outlive the plant.
    ~AI_PlatformPlant() override;

    void OnUpdate(float dt) override;

    bool Rising() const { return rising; }
    bool Sinking() const { return sinking; }

private:
    AI_PlatformPlant(const AI_PlatformPlant& other) = default;

    // "Rest Height", "Max Height", "Speed", "Positive Type".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    Component* Clone() const override;

    void SetUp();
    void Update_Neutral();
    void Update_Positive();
    // The plant's y velocity (the child gets the opposite) and, with `animation`, both animations.
    void Move(float vy, const char* animation);
    // Stops at `height`, exactly.
    void Arrive(float height);
    // The plant's only child, or null with none or several.
    GameObject* Child() const;

    Log log{"AI_PlatformPlant Script"};
    int state = 0; // this frame: 0 neutral, 1 positive
    bool firstUpdate = true;
    bool rising = false;
    bool sinking = false;
    int positiveType = -1; // colour type that makes the plant positive
    float restHeight = 0.0f;
    float maxHeight = 0.0f;   // rise above restHeight
    float speed = 0.0f;       // units per second while moving
    float positiveFor = 0.0f; // seconds the plant stays positive after the last touch; not saved
};
