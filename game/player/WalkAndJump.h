#pragma once
// The walking and jumping step both player controllers share: direction keys set the horizontal speed and
// the facing (a turn mirrors the scale's x), "jump" or "up" launches a jump from the ground.

#include "graphics/math/Vector3.h"

class GameObject;
class Physics;
class Transform;

struct WalkSettings {
    float xSpeed = 1.0f;              // walking speed, world units per second
    float ySpeed = 1.0f;              // launch speed of a jump
    float horizontalJumpSpeed = 1.0f; // given to a standing jump with air control
    bool controlJump = false;         // the player may steer in the air
};

struct Motion {
    float vx = 0.0f;
    float vy = 0.0f;
    Vector3 scale;
    bool facingRight = true;
    bool walking = false;     // a direction is held this frame
    bool jumpStarted = false; // a jump began this frame
};

// Without air control a jump clears GameplayData's PlayerInputState until the next landing. While blocked
// on a side, a walk that way keeps the body's own horizontal speed. A jump needs `airborne` false.
void StepWalkAndJump(const WalkSettings& settings, bool blockedLeft, bool blockedRight, bool airborne,
                     Motion& motion);

// The end of the step: the body takes the motion's velocity and the transform its scale; a turn (the
// facing differs from `wasFacingRight`) mirrors the owner's children, and a jump that began this frame moves
// the body once more so that it leaves the ground in this frame.
void ApplyMotion(const Motion& motion, bool wasFacingRight, float dt, GameObject& owner, Physics& body,
                 Transform& transform);
