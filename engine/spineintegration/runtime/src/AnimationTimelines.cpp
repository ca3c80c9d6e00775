/*
 * Hands the kept timelines over to a new animation in their kept order, then resets list and
 * duration so the next animation starts empty.
 */
#include "AnimationTimelines.h"

namespace spine_detail {

spAnimation* AnimationTimelines::makeAnimation(const char* name) {
    spAnimation* animation = spAnimation_create(name, static_cast<int>(timelines_.size()));
    for (std::size_t t = 0; t < timelines_.size(); ++t) {
        animation->timelines[t] = timelines_[t].release();
    }
    animation->duration = duration_;
    timelines_.clear();
    duration_ = 0;
    return animation;
}

} // namespace spine_detail
