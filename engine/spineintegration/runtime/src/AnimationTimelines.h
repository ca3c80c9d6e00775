#pragma once
// What both skeleton readers do with the timelines of one animation: keep them (owned, so a read that fails
// part-way frees them), walk the keys of each in one way, and make the animation, which lasts until its
// latest key.

#include "spine/Animation.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

namespace spine_detail {

// Timelines whose base is the curve timeline have a curve from each key to the next.
template <typename Timeline>
inline constexpr bool kHasCurves = std::is_same_v<decltype(Timeline::super), spCurveTimeline>;

class AnimationTimelines {
public:
    // Takes a timeline made by one of the spXxxTimeline_create functions.
    template <typename Timeline> Timeline* keep(Timeline* timeline) {
        timelines_.emplace_back(reinterpret_cast<spTimeline*>(timeline));
        return timeline;
    }

    // Sets the timeline's keys 0 to count - 1: setKey(i) reads and stores key i and returns its time; on a
    // curve timeline readCurve(curves, i) reads the curve from key i to the next (none after the last key).
    template <typename Timeline, typename SetKey, typename ReadCurve>
    void readKeys(Timeline* timeline, int count, SetKey&& setKey, ReadCurve&& readCurve) {
        float time = 0;
        for (int i = 0; i < count; ++i) {
            time = setKey(i);
            if constexpr (kHasCurves<Timeline>) {
                if (i < count - 1) {
                    readCurve(&timeline->super, i);
                }
            }
        }
        duration_ = std::max(duration_, time);
    }

    // A new animation holding every timeline kept since the last one, in the order they were kept.
    spAnimation* makeAnimation(const char* name);

private:
    struct Deleter {
        void operator()(spTimeline* timeline) const { spTimeline_dispose(timeline); }
    };
    std::vector<std::unique_ptr<spTimeline, Deleter>> timelines_;
    float duration_ = 0;
};

} // namespace spine_detail
