#pragma once
/* Cross-fade durations between pairs of animations, and the default for pairs without one. */

#include "spine/Animation.h"
#include "spine/SkeletonData.h"

SP_C_BEGIN

typedef struct spAnimationStateData {
    spSkeletonData* skeletonData;
    float defaultMix;
    const void* entries;
} spAnimationStateData;

/* Default mix 0. The skeleton data must outlive it. */
spAnimationStateData* spAnimationStateData_create(spSkeletonData* skeletonData);
void spAnimationStateData_dispose(spAnimationStateData* self);

void spAnimationStateData_setMixByName(spAnimationStateData* self, const char* fromName, const char* toName,
                                       float duration);
void spAnimationStateData_setMix(spAnimationStateData* self, spAnimation* from, spAnimation* to,
                                 float duration);
/* The pair's duration, or defaultMix. */
float spAnimationStateData_getMix(spAnimationStateData* self, spAnimation* from, spAnimation* to);

SP_C_END
