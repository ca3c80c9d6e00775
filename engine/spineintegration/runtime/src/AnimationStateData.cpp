// Mix durations keyed by (from, to) animation pairs.
#include "spine/AnimationStateData.h"

#include <map>
#include <utility>

namespace {

using MixTable = std::map<std::pair<const spAnimation*, const spAnimation*>, float>;

// spAnimationStateData_create makes this larger object and returns it as its base, so the cast in
// impl() is valid only for pointers that came from there.
struct StateDataImpl : spAnimationStateData {
    MixTable mixes;
};

StateDataImpl* impl(spAnimationStateData* self) {
    return static_cast<StateDataImpl*>(self);
}

} // namespace

spAnimationStateData* spAnimationStateData_create(spSkeletonData* skeletonData) {
    auto* self = new StateDataImpl();
    self->skeletonData = skeletonData;
    self->defaultMix = 0;
    self->entries = nullptr;
    return self;
}

// Deleting through the derived type destroys the table too. The animations used as keys are left
// alone.
void spAnimationStateData_dispose(spAnimationStateData* self) {
    delete impl(self);
}

// Both names are looked up in the skeleton data given at creation. If either is not found, the
// table stays as it was.
void spAnimationStateData_setMixByName(spAnimationStateData* self, const char* fromName, const char* toName,
                                       float duration) {
    spAnimation* from = spSkeletonData_findAnimation(self->skeletonData, fromName);
    spAnimation* to = spSkeletonData_findAnimation(self->skeletonData, toName);
    if (!from || !to) {
        return;
    }
    spAnimationStateData_setMix(self, from, to, duration);
}

void spAnimationStateData_setMix(spAnimationStateData* self, spAnimation* from, spAnimation* to,
                                 float duration) {
    if (!from || !to) {
        return;
    }
    // The pair is ordered, so walk to run and run to walk are separate entries. Setting a pair
    // again replaces its duration.
    impl(self)->mixes[{from, to}] = duration;
}

float spAnimationStateData_getMix(spAnimationStateData* self, spAnimation* from, spAnimation* to) {
    const MixTable& mixes = impl(self)->mixes;
    const auto found = mixes.find({from, to});
    // defaultMix is read at lookup time, so changing it affects every pair without an entry. A
    // stored 0 still wins over it.
    return found == mixes.end() ? self->defaultMix : found->second;
}
