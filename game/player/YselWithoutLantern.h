#pragma once
// The controller of scenes in which Ysel carries no lantern: walk and jump only, with the lantern-less
// skeleton's animations ("Idle", "Walk", "Jump", "Fall"). It stands aside when the same controller also
// holds a SimpleMovementScript, and does nothing past its contacts while a cinematic plays.

#include "common/log/Log.h"
#include "engine/scripts/Script.h"
#include "game/player/WalkAndJump.h"

class YselWithoutLantern : public Script {
public:
    YselWithoutLantern() = default;
    YselWithoutLantern(const YselWithoutLantern&) = default;

    // "Script Type", "X Speed", "Y Speed", "Horizontal Jump Speed", "Control Jump".
    void Save(Serializer& serializer) override;
    // The last four; "Control Jump" may be a boolean or a number (non-zero: on).
    void Load(Deserializer& deserializer) override;
    // Every field, run-time state included.
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    float GetXSpeed() const { return walk.xSpeed; }
    void SetXSpeed(float speed) { walk.xSpeed = speed; }
    float GetYSpeed() const { return walk.ySpeed; }
    void SetYSpeed(float speed) { walk.ySpeed = speed; }

private:
    bool FullControllerPresent() const;
    void Animate(Motion& motion);

    Log log{"YselWithoutLantern"};

    WalkSettings walk;
    bool walkAnimation = true; // the last locomotion animation asked for was "Walk" ("Idle" when false)
    bool airborne = false;
    bool grounded = false;
    bool blockedRight = false;
    bool blockedLeft = false;
    bool facingRight = true;
};
