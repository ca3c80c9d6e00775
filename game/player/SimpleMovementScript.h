#pragma once
// The player controller: Ysel's contacts, walking, jumping and falling, the lantern (charge it at a
// lantern plant by holding "interact", toggle it with "interact", empty it by holding the release key),
// its colour on her skin and light, the death sequence with its restart through the loading scene, and
// the cheat keys F5 (to "Cliff"), F6 (die and restart) and F7 (every sample and journal page).
//
// Steps of a frame, in order: the fresh-scene reset (first update only), cheats, the first-frame skin,
// the death sequence, the component look-up, contacts, gravity and air time, the lantern, walking and
// jumping, animation, the body and scale, the light. The SpineAnimation and LightingComp (the owner's,
// or a child's: see PlayerParts.h) are optional; without Physics or Transform only the first four steps
// run. A turn mirrors the owner's scale and, since children do not inherit it, the children's offsets.

#include "common/log/Log.h"
#include "engine/scripts/Script.h"
#include "game/player/WalkAndJump.h"
#include "graphics/math/Vector3.h"

#include <string>

class Physics;
class SpineAnimation;
class Transform;
struct Contacts;

class SimpleMovementScript : public Script {
public:
    // Air time after which a fall without a jump shows the fall animation, seconds.
    static constexpr float kFallAfterSeconds = 0.6f;
    // A death restarts after this long even when no end of the player's death animation is seen (a
    // skeleton without it, or none), seconds; the death animations last about one second.
    static constexpr float kDeathRestartSeconds = 3.0f;

    // Leaves the gameplay state alone: it is reset when the scene holding the player starts running
    // (the first update), not while a scene is read ahead nor when the player is copied.
    SimpleMovementScript() = default;
    SimpleMovementScript(const SimpleMovementScript&) = default;

    // "Script Type", "X Speed", "Y Speed", "Charge Time", "Release Time", "Pink Type", "Blue Type",
    // "Green Type", "Horizontal Jump Speed", "Control Jump", "Pink Color", "Blue Color", "Green Color".
    void Save(Serializer& serializer) override;
    // The same keys; "Control Jump" may be a boolean or a number (non-zero: on).
    void Load(Deserializer& deserializer) override;
    // Every field, run-time state included.
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    float GetXSpeed() const { return walk.xSpeed; }
    void SetXSpeed(float speed) { walk.xSpeed = speed; }
    float GetYSpeed() const { return walk.ySpeed; }
    void SetYSpeed(float speed) { walk.ySpeed = speed; }
    bool IsAirborne() const { return airborne; }
    bool IsFacingRight() const { return facingRight; }
    bool HasDeathStarted() const { return deathStarted; }
    // A bounce plant's launch: the air time starts over and the character faces the launch direction.
    void Launch(bool faceRight) {
        airTime = 0.0f;
        facingRight = faceRight;
    }

private:
    std::string GetSkin(int type) const;
    SpineAnimation* Spine() const;

    void RunCheats();
    // True while the player is dead: the rest of the frame is skipped.
    bool RunDeathSequence(float dt);
    void StartDeath();
    bool OwnDeathAnimationEnded() const;
    void ApplyGravity(Physics& body, bool grounded, float dt);
    void RunLantern(int lanternPlantType, float vx, float dt, bool& charging);
    void ChargeAt(int lanternPlantType, float dt, bool& charging);
    void HoldCharge(float vx, float dt);
    void Release(float dt);
    void Animate(bool grounded, Motion& motion);
    void UpdateLight() const;
    void Queue(const char* animation, bool loop, float delay) const;

    Log log{"SimpleMovementScript"};

    WalkSettings walk;
    float chargeTime = 1.0f;  // seconds of holding "interact" at a lantern plant
    float releaseTime = 1.0f; // seconds of holding the release key
    int pinkType = -1;
    int blueType = -1;
    int greenType = -1;
    Vector3 pinkColor;
    Vector3 blueColor;
    Vector3 greenColor;

    bool firstUpdate = true;   // neither the fresh-scene reset nor the empty skin has happened
    bool walkAnimation = true; // the last locomotion animation asked for was "jog" ("idle" when false)
    bool airborne = false;     // in a jump or a fall
    bool grounded = false;     // a contact below was resolved this frame
    bool blockedRight = false;
    bool blockedLeft = false;
    float lanternTimer = 0.0f; // seconds of charging or releasing so far
    bool deathStarted = false;
    float deathTime = 0.0f;        // seconds since the death animation started
    bool restartRequested = false; // the restart has been asked for once
    bool crushed = false;          // squeezed between plants
    bool releasing = false;
    float airTime = 0.0f; // seconds in the air without a jump
    bool facingRight = true;
};
