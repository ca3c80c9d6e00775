#include "engine/particles/EmitterEngine.h"

// Skeleton events reach the event store with the skeleton runtime; until then a frame has none.
std::vector<ParticleTrigger> ReadSkeletonTriggers() {
    return {};
}
