#pragma once

#include "spine/spine.h"

namespace fuzzing {

// Poses every animation of the data as a game would: each set on track 0 and played for a while, then the
// next one queued behind it with no delay and cross-faded in; every frame the world transforms, the world
// vertices of every region and mesh in draw order, and the clipping of their triangles.
void PoseEveryAnimation(spSkeletonData* data);

} // namespace fuzzing
