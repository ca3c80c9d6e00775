#pragma once
/* Plays animations on numbered tracks (higher tracks layer on lower ones), queues them, and cross-fades.
 * Notifications go to the entry's listener and then the state's, after the state's own work of the call
 * (update, apply, set..., clear...) is done; listeners may call the state. An entry is freed right after
 * its dispose notification. */

#include "spine/Animation.h"
#include "spine/AnimationStateData.h"
#include "spine/Event.h"

SP_C_BEGIN

typedef enum {
    SP_ANIMATION_START,
    SP_ANIMATION_INTERRUPT,
    SP_ANIMATION_END,
    SP_ANIMATION_COMPLETE,
    SP_ANIMATION_DISPOSE,
    SP_ANIMATION_EVENT
} spEventType;

typedef struct spAnimationState spAnimationState;
typedef struct spTrackEntry spTrackEntry;

/* event is set only for SP_ANIMATION_EVENT. */
typedef void (*spAnimationStateListener)(spAnimationState* state, spEventType type, spTrackEntry* entry,
                                         spEvent* event);

struct spTrackEntry {
    spAnimation* animation;
    spTrackEntry* next;       /* queued after this one */
    spTrackEntry* mixingFrom; /* fading out while this one fades in */
    spAnimationStateListener listener;
    int trackIndex;
    int loop;
    /* While the mix is below a threshold the outgoing entry keeps firing events / setting attachments /
     * setting the draw order. */
    float eventThreshold, attachmentThreshold, drawOrderThreshold;
    float animationStart, animationEnd, animationLast, nextAnimationLast;
    /* Seconds before this entry starts; trackEnd: track time at which the track is cleared. */
    float delay, trackTime, trackLast, nextTrackLast, trackEnd, timeScale;
    float alpha, mixTime, mixDuration, interruptAlpha, totalAlpha;

    void* rendererObject;
    void* userData;
};

struct spAnimationState {
    spAnimationStateData* data;

    int tracksCount;
    spTrackEntry** tracks;

    spAnimationStateListener listener;

    float timeScale;

    void* rendererObject;
    void* userData;
};

/* The data must outlive the state. */
spAnimationState* spAnimationState_create(spAnimationStateData* data);
/* Raises dispose for every entry still on a track (track by track: the current entry, those it mixes from,
 * then its queue), each freed right after. Null is allowed. */
void spAnimationState_dispose(spAnimationState* self);

/* Advances every track by delta seconds (times the state's and each entry's time scale). */
void spAnimationState_update(spAnimationState* self, float delta);
/* Poses the skeleton from every track; returns whether any track was applied. */
int spAnimationState_apply(spAnimationState* self, struct spSkeleton* skeleton);

void spAnimationState_clearTracks(spAnimationState* self);
void spAnimationState_clearTrack(spAnimationState* self, int trackIndex);

/* Replaces the track's current entry (mixing from it) and drops its queue. The ByName forms return null and
 * change nothing when the animation is unknown. */
spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* self, int trackIndex,
                                                  const char* animationName, int loop);
spTrackEntry* spAnimationState_setAnimation(spAnimationState* self, int trackIndex, spAnimation* animation,
                                            int loop);
/* Queues after the last entry of the track. delay > 0: seconds after the previous entry starts; delay <= 0:
 * the previous entry's end (next loop end when looping) minus the mix duration, plus delay. */
spTrackEntry* spAnimationState_addAnimationByName(spAnimationState* self, int trackIndex,
                                                  const char* animationName, int loop, float delay);
spTrackEntry* spAnimationState_addAnimation(spAnimationState* self, int trackIndex, spAnimation* animation,
                                            int loop, float delay);
/* Fade the track back to the setup pose over mixDuration, then clear it. */
spTrackEntry* spAnimationState_setEmptyAnimation(spAnimationState* self, int trackIndex, float mixDuration);
spTrackEntry* spAnimationState_addEmptyAnimation(spAnimationState* self, int trackIndex, float mixDuration,
                                                 float delay);
void spAnimationState_setEmptyAnimations(spAnimationState* self, float mixDuration);

/* The track's current entry, or null. */
spTrackEntry* spAnimationState_getCurrent(spAnimationState* self, int trackIndex);

/* Drops notifications not yet delivered. */
void spAnimationState_clearListenerNotifications(spAnimationState* self);

/* The animation time of the entry: track time wrapped (looping) or held at the end. */
float spTrackEntry_getAnimationTime(spTrackEntry* entry);

/* Releases the shared empty animation; call only once no state is left. */
void spAnimationState_disposeStatics(void);

SP_C_END
