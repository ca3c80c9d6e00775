/*
 * Runs the shared walk and jump step for a player without lantern or death handling. Each update
 * resolves contacts, sets gravity from them, lets the keys edit a Motion copied from the body,
 * animates it and writes it back through ApplyMotion. PlayerInputState in GameplayData links the
 * frames: a jump without air control switches it off, and the next grounded frame switches it on
 * again.
 */
#include "game/player/YselWithoutLantern.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/scripts/ScriptController.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "engine/transform/Transform.h"
#include "game/player/LocomotionAnimation.h"
#include "game/player/PlayerContacts.h"
#include "game/player/PlayerParts.h"
#include "game/player/RecordFlag.h"
#include "game/player/SimpleMovementScript.h"
#include "game/state/GameplayData.h"

namespace {

constexpr const char* kScriptType = "YselWithoutLantern";
// OnUpdate reads only the ground and side results, so the crush and lantern parts of Contacts are
// not asked for.
constexpr ContactRules kRules{.ownRadiantCounts = false, .crushByPlants = false, .trackLanternPlants = false};

} // namespace

void YselWithoutLantern::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", kScriptType);
    serializer.AddProperty("X Speed", walk.xSpeed);
    serializer.AddProperty("Y Speed", walk.ySpeed);
    serializer.AddProperty("Horizontal Jump Speed", walk.horizontalJumpSpeed);
    serializer.AddProperty("Control Jump", walk.controlJump);
}

void YselWithoutLantern::Load(Deserializer& deserializer) {
    walk.xSpeed = static_cast<float>(deserializer.GetDoubleProperty("X Speed"));
    walk.ySpeed = static_cast<float>(deserializer.GetDoubleProperty("Y Speed"));
    walk.horizontalJumpSpeed = static_cast<float>(deserializer.GetDoubleProperty("Horizontal Jump Speed"));
    walk.controlJump = ReadRecordFlag(deserializer, "Control Jump");
}

Component* YselWithoutLantern::Clone() const {
    return new YselWithoutLantern(*this);
}

void YselWithoutLantern::OnUpdate(float dt) {
    // The null test must come first, since FullControllerPresent dereferences gameObject.
    if (gameObject == nullptr || FullControllerPresent()) {
        return;
    }
    auto* body = gameObject->components.GetComponent<Physics>();
    auto* transform = gameObject->components.GetComponent<Transform>();
    if (body == nullptr || transform == nullptr) {
        return;
    }
    const Contacts contacts = ResolvePlayerContacts(*gameObject, *body, dt, kRules);
    grounded = contacts.grounded;
    blockedLeft = contacts.blockedLeft;
    blockedRight = contacts.blockedRight;
    // Contacts are already stored at this point, but the script leaves the body's acceleration and
    // velocity as they are and starts no animation.
    if (GameplayData::CinematicPlaying()) {
        return;
    }
    if (grounded) {
        SetAToZero(*body);
        GameplayData::PlayerInputState(true);
    } else {
        SetAToGravity(*body);
    }

    const Vector3 velocity = body->GetVelocity();
    Motion motion{velocity.x, velocity.y, transform->LocalScale(), facingRight};
    if (GameplayData::PlayerInputState()) {
        StepWalkAndJump(walk, blockedLeft, blockedRight, airborne, motion);
        // Animate reads this field, so a jump has to clear it before the launch frame is animated.
        grounded = grounded && !motion.jumpStarted;
    }
    const bool wasFacingRight = facingRight;
    facingRight = motion.facingRight;
    Animate(motion);
    ApplyMotion(motion, wasFacingRight, dt, *gameObject, *body, *transform);
}

// Asked in each update, so a SimpleMovementScript added later takes over from the next one. The
// dynamic_cast also accepts classes derived from it, and a null entry is passed over.
bool YselWithoutLantern::FullControllerPresent() const {
    const auto* controller = gameObject->components.GetComponent<ScriptController>();
    if (controller == nullptr) {
        return false;
    }
    for (Script* script : controller->Scripts()) {
        if (dynamic_cast<SimpleMovementScript*>(script) != nullptr) {
            return true;
        }
    }
    return false;
}

void YselWithoutLantern::Animate(Motion& motion) {
    static constexpr LocomotionAnimations kNames{.jump = "Jump",
                                                 .jumpDelay = 0.1f,
                                                 .land = "Fall",
                                                 .walk = "Walk",
                                                 .idle = "Idle",
                                                 .walkOnAfterLanding = false};
    Locomotion state{airborne, walkAnimation};
    AnimateLocomotion(kNames, FindOwnOrChildComponent<SpineAnimation>(*gameObject), grounded, motion, state);
    // airborne changes nowhere else in this class, so once it is set, StepWalkAndJump refuses a
    // jump until this write-back clears it.
    airborne = state.airborne;
    walkAnimation = state.walkAnimation;
}
