#include "game/player/LocomotionAnimation.h"

#include "engine/spineintegration/SpineAnimation.h"

namespace {

// Queued this long after the current animation's start: at once, in practice.
constexpr float kSoon = 0.01f;
constexpr float kLandDelay = 0.1f;

void Queue(SpineAnimation* spine, const char* animation, bool loop, float delay) {
    if (spine != nullptr) {
        spine->AddAnimation(animation, loop, delay);
    }
}

} // namespace

bool AnimateLocomotion(const LocomotionAnimations& names, SpineAnimation* spine, bool grounded,
                       Motion& motion, Locomotion& state) {
    if (motion.jumpStarted) {
        Queue(spine, names.jump, false, names.jumpDelay);
        state.airborne = true;
    }
    if (!grounded) {
        return false;
    }
    if (state.airborne) {
        state.airborne = false;
        Queue(spine, names.land, false, kLandDelay);
        const bool walkOn = names.walkOnAfterLanding && motion.vx != 0.0f;
        Queue(spine, walkOn ? names.walk : names.idle, true, kSoon);
        // What was just asked for: recording "standing" after asking for the walk would leave a player
        // who stops right after landing walking on the spot.
        state.walkAnimation = walkOn;
        motion.vy = 0.0f;
        return true;
    }
    if (motion.walking != state.walkAnimation) {
        state.walkAnimation = motion.walking;
        Queue(spine, motion.walking ? names.walk : names.idle, true, kSoon);
    }
    return false;
}
