/*
 * Turns the direction and jump keys into a velocity and facing held in a Motion, which the caller
 * later hands to ApplyMotion. Nothing reaches the body or transform before that call. Between the
 * two calls the controllers pass the same Motion to their animation step.
 */
#include "game/player/WalkAndJump.h"

#include "engine/physics/Physics.h"
#include "engine/transform/Transform.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerParts.h"
#include "game/state/GameplayData.h"

namespace {

// The scale flips only when the side changes, so a held key does not mirror it again each frame.
void Face(bool right, Motion& motion) {
    if (motion.facingRight != right) {
        motion.scale.x = -motion.scale.x;
    }
    motion.facingRight = right;
}

void Walk(const WalkSettings& settings, bool blockedLeft, bool blockedRight, Motion& motion) {
    motion.walking = true;
    // Right wins when both directions are held.
    if (player_input::IsDown(Flag::right)) {
        if (!blockedRight) {
            motion.vx = settings.xSpeed;
        }
        Face(true, motion);
    } else if (player_input::IsDown(Flag::left)) {
        if (!blockedLeft) {
            motion.vx = -settings.xSpeed;
        }
        Face(false, motion);
    } else {
        motion.vx = 0.0f;
        motion.walking = false;
    }
}

void Jump(const WalkSettings& settings, Motion& motion) {
    motion.vy = settings.ySpeed;
    motion.jumpStarted = true;
    if (!settings.controlJump) {
        GameplayData::PlayerInputState(false);
    } else if (motion.vx == 0.0f) {
        // Only a standing jump gets this push; a walking one keeps the speed Walk has just set,
        // which is why Walk runs first.
        motion.vx = motion.facingRight ? settings.horizontalJumpSpeed : -settings.horizontalJumpSpeed;
    }
}

} // namespace

void StepWalkAndJump(const WalkSettings& settings, bool blockedLeft, bool blockedRight, bool airborne,
                     Motion& motion) {
    Walk(settings, blockedLeft, blockedRight, motion);
    const bool launch = player_input::WasPressed(Flag::jump) || player_input::WasPressed(Flag::up);
    if (launch && !airborne) {
        Jump(settings, motion);
    }
}

void ApplyMotion(const Motion& motion, bool wasFacingRight, float dt, GameObject& owner, Physics& body,
                 Transform& transform) {
    body.SetVelocity(Vector3(motion.vx, motion.vy, 0.0f));
    transform.SetScale(motion.scale);
    if (motion.facingRight != wasFacingRight) {
        MirrorChildren(owner);
    }
    if (motion.jumpStarted) {
        body.Update(dt);
    }
}
