#pragma once
// The animation step both player controllers share: a jump's animation, the landing, and the switch
// between walking and standing, each queued on the skeleton (when there is one) by its own names.

#include "game/player/WalkAndJump.h"

class SpineAnimation;

struct LocomotionAnimations {
    const char* jump;
    float jumpDelay;
    const char* land;
    const char* walk;
    const char* idle;
    // After a landing: walk on when moving (else stand), or always stand.
    bool walkOnAfterLanding;
};

struct Locomotion {
    bool airborne = false;     // in a jump or a fall
    bool walkAnimation = true; // the last locomotion animation asked for was the walk
};

// A started jump makes the character airborne; on the ground an airborne character lands (its vertical
// speed is cleared), otherwise a change between walking and standing is shown. Returns true for a landing.
bool AnimateLocomotion(const LocomotionAnimations& names, SpineAnimation* spine, bool grounded,
                       Motion& motion, Locomotion& state);
