#pragma once
/* An animation: timelines, each keying one property over time. Keys are in seconds; between keys the
 * value follows the key's curve (linear, stepped or bezier). */

#include "spine/Event.h"
#include "spine/Platform.h"

SP_C_BEGIN

struct spSkeleton;
struct spAttachment;

typedef struct spTimeline spTimeline;

/* How a timeline blends into the pose: from the setup pose, from the current pose, or from the current pose
 * of a layered track (a key before the first one then leaves the property alone). */
typedef enum { SP_MIX_POSE_SETUP, SP_MIX_POSE_CURRENT, SP_MIX_POSE_CURRENT_LAYERED } spMixPose;
/* Whether the animation is mixing in or out (attachment, draw order and IK bend keys only switch mixing in).
 */
typedef enum { SP_MIX_DIRECTION_IN, SP_MIX_DIRECTION_OUT } spMixDirection;

typedef struct spAnimation {
    const char* name;
    float duration;

    int timelinesCount;
    spTimeline** timelines;
} spAnimation;

/* An animation with room for timelinesCount timelines (all null), duration 0. */
spAnimation* spAnimation_create(const char* name, int timelinesCount);
void spAnimation_dispose(spAnimation* self);

/* Poses the skeleton at `time` (seconds). Events keyed in (lastTime, time] are appended to events, which must
 * have room for every event key of the animation; eventsCount is read and updated. events may be null. */
void spAnimation_apply(const spAnimation* self, struct spSkeleton* skeleton, float lastTime, float time,
                       int loop, spEvent** events, int* eventsCount, float alpha, spMixPose pose,
                       spMixDirection direction);

typedef enum {
    SP_TIMELINE_ROTATE,
    SP_TIMELINE_TRANSLATE,
    SP_TIMELINE_SCALE,
    SP_TIMELINE_SHEAR,
    SP_TIMELINE_ATTACHMENT,
    SP_TIMELINE_COLOR,
    SP_TIMELINE_DEFORM,
    SP_TIMELINE_EVENT,
    SP_TIMELINE_DRAWORDER,
    SP_TIMELINE_IKCONSTRAINT,
    SP_TIMELINE_TRANSFORMCONSTRAINT,
    SP_TIMELINE_PATHCONSTRAINTPOSITION,
    SP_TIMELINE_PATHCONSTRAINTSPACING,
    SP_TIMELINE_PATHCONSTRAINTMIX,
    SP_TIMELINE_TWOCOLOR
} spTimelineType;

struct spTimeline {
    spTimelineType type;
    const void* vtable;
};

void spTimeline_dispose(spTimeline* self);
void spTimeline_apply(const spTimeline* self, struct spSkeleton* skeleton, float lastTime, float time,
                      spEvent** firedEvents, int* eventsCount, float alpha, spMixPose pose,
                      spMixDirection direction);
/* Timelines keying the same property of the same target share this id. */
int spTimeline_getPropertyId(const spTimeline* self);

/* Timelines with curves: `curves` holds, per key but the last, a type (0 linear, 1 stepped, 2 bezier) and
 * for a bezier 9 sampled points of the curve. */
typedef struct spCurveTimeline {
    spTimeline super;
    float* curves;
} spCurveTimeline;

void spCurveTimeline_setLinear(spCurveTimeline* self, int frameIndex);
void spCurveTimeline_setStepped(spCurveTimeline* self, int frameIndex);
/* Bezier from (0,0) to (1,1) with control points (cx1, cy1) and (cx2, cy2), as fractions of the key interval
 * and of the value change. */
void spCurveTimeline_setCurve(spCurveTimeline* self, int frameIndex, float cx1, float cy1, float cx2,
                              float cy2);
float spCurveTimeline_getCurvePercent(const spCurveTimeline* self, int frameIndex, float percent);

typedef struct spBaseTimeline {
    spCurveTimeline super;
    int framesCount; /* floats in frames */
    float* frames;   /* time, value... per key */
    int boneIndex;
} spBaseTimeline;

typedef spBaseTimeline spRotateTimeline;
typedef spBaseTimeline spTranslateTimeline;
typedef spBaseTimeline spScaleTimeline;
typedef spBaseTimeline spShearTimeline;

spRotateTimeline* spRotateTimeline_create(int framesCount);
void spRotateTimeline_setFrame(spRotateTimeline* self, int frameIndex, float time, float angle);
spTranslateTimeline* spTranslateTimeline_create(int framesCount);
void spTranslateTimeline_setFrame(spTranslateTimeline* self, int frameIndex, float time, float x, float y);
spScaleTimeline* spScaleTimeline_create(int framesCount);
void spScaleTimeline_setFrame(spScaleTimeline* self, int frameIndex, float time, float x, float y);
spShearTimeline* spShearTimeline_create(int framesCount);
void spShearTimeline_setFrame(spShearTimeline* self, int frameIndex, float time, float x, float y);

typedef struct spColorTimeline {
    spCurveTimeline super;
    int framesCount;
    float* frames; /* time, r, g, b, a */
    int slotIndex;
} spColorTimeline;

spColorTimeline* spColorTimeline_create(int framesCount);
void spColorTimeline_setFrame(spColorTimeline* self, int frameIndex, float time, float r, float g, float b,
                              float a);

typedef struct spTwoColorTimeline {
    spCurveTimeline super;
    int framesCount;
    float* frames; /* time, r, g, b, a, r2, g2, b2 */
    int slotIndex;
} spTwoColorTimeline;

spTwoColorTimeline* spTwoColorTimeline_create(int framesCount);
void spTwoColorTimeline_setFrame(spTwoColorTimeline* self, int frameIndex, float time, float r, float g,
                                 float b, float a, float r2, float g2, float b2);

typedef struct spAttachmentTimeline {
    spTimeline super;
    int framesCount;
    float* frames; /* time */
    int slotIndex;
    const char** attachmentNames; /* null entries hide the attachment */
} spAttachmentTimeline;

spAttachmentTimeline* spAttachmentTimeline_create(int framesCount);
/* Copies the name; null hides the attachment. */
void spAttachmentTimeline_setFrame(spAttachmentTimeline* self, int frameIndex, float time,
                                   const char* attachmentName);

typedef struct spEventTimeline {
    spTimeline super;
    int framesCount;
    float* frames; /* time */
    spEvent** events;
} spEventTimeline;

spEventTimeline* spEventTimeline_create(int framesCount);
/* Takes ownership of the event. */
void spEventTimeline_setFrame(spEventTimeline* self, int frameIndex, spEvent* event);

typedef struct spDrawOrderTimeline {
    spTimeline super;
    int framesCount;
    float* frames;          /* time */
    const int** drawOrders; /* per key: the setup index of the slot at each draw position, or null: setup */
    int slotsCount;
} spDrawOrderTimeline;

spDrawOrderTimeline* spDrawOrderTimeline_create(int framesCount, int slotsCount);
/* Copies drawOrder (slotsCount ints); null means the setup order. */
void spDrawOrderTimeline_setFrame(spDrawOrderTimeline* self, int frameIndex, float time,
                                  const int* drawOrder);

typedef struct spDeformTimeline {
    spCurveTimeline super;
    int framesCount;
    float* frames; /* time */
    int frameVerticesCount;
    const float**
        frameVertices; /* per key: absolute vertices (unweighted) or offsets per influence (weighted) */
    int slotIndex;
    struct spAttachment* attachment;
} spDeformTimeline;

spDeformTimeline* spDeformTimeline_create(int framesCount, int frameVerticesCount);
/* Copies frameVerticesCount floats. */
void spDeformTimeline_setFrame(spDeformTimeline* self, int frameIndex, float time, float* vertices);

typedef struct spIkConstraintTimeline {
    spCurveTimeline super;
    int framesCount;
    float* frames; /* time, mix, bendDirection */
    int ikConstraintIndex;
} spIkConstraintTimeline;

spIkConstraintTimeline* spIkConstraintTimeline_create(int framesCount);
void spIkConstraintTimeline_setFrame(spIkConstraintTimeline* self, int frameIndex, float time, float mix,
                                     int bendDirection);

typedef struct spTransformConstraintTimeline {
    spCurveTimeline super;
    int framesCount;
    float* frames; /* time, rotate, translate, scale, shear mixes */
    int transformConstraintIndex;
} spTransformConstraintTimeline;

spTransformConstraintTimeline* spTransformConstraintTimeline_create(int framesCount);
void spTransformConstraintTimeline_setFrame(spTransformConstraintTimeline* self, int frameIndex, float time,
                                            float rotateMix, float translateMix, float scaleMix,
                                            float shearMix);

typedef struct spPathConstraintPositionTimeline {
    spCurveTimeline super;
    int framesCount;
    float* frames; /* time, value */
    int pathConstraintIndex;
} spPathConstraintPositionTimeline;

spPathConstraintPositionTimeline* spPathConstraintPositionTimeline_create(int framesCount);
void spPathConstraintPositionTimeline_setFrame(spPathConstraintPositionTimeline* self, int frameIndex,
                                               float time, float value);

typedef struct spPathConstraintSpacingTimeline {
    spCurveTimeline super;
    int framesCount;
    float* frames; /* time, value */
    int pathConstraintIndex;
} spPathConstraintSpacingTimeline;

spPathConstraintSpacingTimeline* spPathConstraintSpacingTimeline_create(int framesCount);
void spPathConstraintSpacingTimeline_setFrame(spPathConstraintSpacingTimeline* self, int frameIndex,
                                              float time, float value);

typedef struct spPathConstraintMixTimeline {
    spCurveTimeline super;
    int framesCount;
    float* frames; /* time, rotateMix, translateMix */
    int pathConstraintIndex;
} spPathConstraintMixTimeline;

spPathConstraintMixTimeline* spPathConstraintMixTimeline_create(int framesCount);
void spPathConstraintMixTimeline_setFrame(spPathConstraintMixTimeline* self, int frameIndex, float time,
                                          float rotateMix, float translateMix);

SP_C_END
