#pragma once
// A bounce plant: when the player's solid collider comes into contact with it while the lantern is lit
// with the plant's colour, it launches the player with its speeds (movement input off until the landing),
// turns the player to face the launch and plays its bounce. It acts once per contact: a player resting on
// it is launched once, not again in every frame of the touch.

#include "common/log/Log.h"
#include "engine/scripts/Script.h"

class Physics;

class AI_SpikePlant : public Script {
public:
    AI_SpikePlant() = default;

    void OnUpdate(float dt) override;

private:
    AI_SpikePlant(const AI_SpikePlant& other) = default;

    // "X Speed", "Y Speed", "Positive Type".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    Component* Clone() const override;

    // The player's body when a qualifying contact (solid player collider, lit lantern) is in this frame.
    Physics* QualifyingContact() const;
    void Update_Positive(Physics* player, float dt);
    // Turns the player to face the launch and tells its controller (when it has one) of the launch.
    void FaceTheLaunch(GameObject* player) const;

    Log log{"AI_SpikePlant Script"};
    int state = 0; // this frame: 0 neutral, 1 positive
    bool firstUpdate = true;
    int positiveType = -1; // colour type that makes the plant positive
    float xSpeed = 0.0f;   // velocity given to the player on a bounce
    float ySpeed = 0.0f;
    bool touching = false; // the last frame had a qualifying contact; not saved
};
