#pragma once
// The timeline step the animation state drives directly: events go to a growable list instead of the
// caller-sized array of the C interface.

#include "spine/Animation.h"

#include <vector>

namespace spine_detail {

void applyTimeline(const spTimeline* timeline, spSkeleton* skeleton, float lastTime, float time,
                   std::vector<spEvent*>* events, float alpha, spMixPose pose, spMixDirection direction);

void applyAnimation(const spAnimation* animation, spSkeleton* skeleton, float lastTime, float time, bool loop,
                    std::vector<spEvent*>* events, float alpha, spMixPose pose, spMixDirection direction);

// Rotate keys: the bone they drive and their frames (time, angle pairs), for the state's rotation mixing.
constexpr int kRotateEntries = 2;

} // namespace spine_detail
