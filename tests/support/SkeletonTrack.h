#pragma once
// What a skeleton plays: the animation on track 0 and those queued after it, in order.

#include "engine/spineintegration/SpineAnimation.h"
#include "spine/spine.h"

#include <string>
#include <vector>

inline std::vector<std::string> TrackAnimations(SpineAnimation& skeleton) {
    std::vector<std::string> names;
    spAnimationState* state = skeleton.getSpine().GetAnimationState();
    if (state == nullptr) {
        return names;
    }
    for (spTrackEntry* entry = spAnimationState_getCurrent(state, 0); entry != nullptr; entry = entry->next) {
        names.push_back(entry->animation != nullptr ? entry->animation->name : "");
    }
    return names;
}

// The animation playing now on track 0, or "".
inline std::string CurrentAnimation(SpineAnimation& skeleton) {
    const std::vector<std::string> names = TrackAnimations(skeleton);
    return names.empty() ? std::string() : names.front();
}
