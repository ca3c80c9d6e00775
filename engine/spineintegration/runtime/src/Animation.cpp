// Animations and every timeline kind: key storage, curves, and how each poses the skeleton.
#include "spine/Animation.h"

#include "Internal.h"
#include "Timelines.h"
#include "spine/MeshAttachment.h"
#include "spine/Skeleton.h"
#include "spine/VertexAttachment.h"

#include <algorithm>

using namespace spine_detail;

namespace {

// One curve takes 19 floats: a type marker followed by nine x, y points. The curve's start (0, 0)
// and end (1, 1) are implied and not stored, so nine points give ten segments.
constexpr int kLinear = 0, kStepped = 1, kBezier = 2, kBezierSize = 10 * 2 - 1;

// Index (in floats) of the first key whose time is above target; values holds `count` floats, `step` per key.
int binarySearch(const float* values, int count, float target, int step) {
    // low and high are key numbers, not float offsets. With keys at times 0, 1, 2, 3 and step 2,
    // count is 8 and high starts at 2; a target of 1.5 narrows to low 1 and returns 4, the offset
    // of the key at time 2.
    int low = 0, high = count / step - 2;
    // With two keys the answer can only be the second. A single key would also give step, which
    // lies past its data, so callers deal with times at or after the last key before searching.
    if (high <= 0) {
        return step;
    }
    int current = high >> 1;
    while (true) {
        if (values[(current + 1) * step] <= target) {
            low = current + 1;
        } else {
            high = current;
        }
        if (low == high) {
            return (low + 1) * step;
        }
        // Rounding down keeps current below high while low and high differ, so each pass shrinks
        // the range and the loop ends.
        current = (low + high) >> 1;
    }
}

// The same search for arrays that hold nothing but times, where the result is a key number. A time
// equal to the target counts as passed: times 0, 0.5, 1, 2 with target 0.5 return 2.
int binarySearch1(const float* values, int count, float target) {
    int low = 0, high = count - 2;
    if (high <= 0) {
        return 1;
    }
    int current = high >> 1;
    while (true) {
        if (values[current + 1] <= target) {
            low = current + 1;
        } else {
            high = current;
        }
        if (low == high) {
            return low + 1;
        }
        current = (low + high) >> 1;
    }
}

void initCurves(spCurveTimeline* self, spTimelineType type, int frameCount) {
    self->super.type = type;
    // A curve describes the gap between a key and the next one, so there is one fewer than there
    // are keys. The max keeps a timeline of no keys from asking for a negative size.
    self->curves = newArray<float>(std::max(0, frameCount - 1) * kBezierSize);
}

// entries is the number of floats per key, its time included. framesCount therefore counts floats
// for the timelines made here: three translate keys give 9, with 2 * 19 = 38 curve floats.
// Attachment, event, draw order and deform timelines store the number of keys in the same field.
template <typename T> T* createCurveTimeline(spTimelineType type, int frameCount, int entries) {
    auto* self = new T();
    initCurves(&self->super, type, frameCount);
    self->framesCount = frameCount * entries;
    self->frames = newArray<float>(self->framesCount);
    return self;
}

// The interpolation fraction between key `frame - entries` and key `frame` at `time`.
float percentAt(const spCurveTimeline* self, const float* frames, int frame, int entries, float time) {
    // frame is the float offset of the later key's time, and the curve belongs to the earlier key:
    // with 3 entries, offset 6 is key 2 and uses curve 1. Between times 1 and 2, a time of 1.25
    // gives 1 - (-0.75 / -1) = 0.25 before the curve reshapes it.
    const float frameTime = frames[frame];
    const float previousTime = frames[frame - entries];
    return spCurveTimeline_getCurvePercent(self, frame / entries - 1,
                                           1 - (time - frameTime) / (previousTime - frameTime));
}

// ---- bone timelines ------------------------------------------------------------------------------------

// Each timeline kind is its own function, not inlined into the dispatch below: a key applied then saves
// and restores only the registers its own kind needs.
[[gnu::noinline]] void applyRotate(const spBaseTimeline* self, spSkeleton* skeleton, float time, float alpha,
                                   spMixPose pose) {
    // Rotation keys are offsets from the bone's setup rotation. Differences go through wrapDegrees
    // before they are scaled, because a difference that is a full turn out would, at alpha 0.5,
    // leave the bone half a turn off.
    spBone* bone = skeleton->bones[self->boneIndex];
    const float* frames = self->frames;
    const int count = self->framesCount;
    if (time < frames[0]) {
        // Before the first key there is nothing to sample. The setup pose resets the bone whatever
        // alpha is, the current pose eases it back towards setup by alpha, and the layered pose
        // keeps what earlier layers produced. The other timelines with an alpha follow the same
        // three cases.
        switch (pose) {
        case SP_MIX_POSE_SETUP:
            bone->rotation = bone->data->rotation;
            return;
        case SP_MIX_POSE_CURRENT: {
            const float r = wrapDegrees(bone->data->rotation - bone->rotation);
            bone->rotation += r * alpha;
            return;
        }
        case SP_MIX_POSE_CURRENT_LAYERED:
            return;
        }
        return;
    }
    // The last key is held from its time onwards. With setup 10, last key 90 and alpha 0.5, the
    // setup pose gives 10 + 45 = 55; a bone now at 30 moves by half of 70 and ends at 65.
    if (time >= frames[count - kRotateEntries]) {
        if (pose == SP_MIX_POSE_SETUP) {
            bone->rotation = bone->data->rotation + frames[count - 1] * alpha;
        } else {
            const float r = wrapDegrees(bone->data->rotation + frames[count - 1] - bone->rotation);
            bone->rotation += r * alpha;
        }
        return;
    }
    const int frame = binarySearch(frames, count, time, kRotateEntries);
    // frame points at the later key's time, so the float just before it is the earlier key's angle
    // and the one after it the later key's angle.
    const float prevRotation = frames[frame - 1];
    const float percent = percentAt(&self->super, frames, frame, kRotateEntries, time);
    float r = wrapDegrees(frames[frame + 1] - prevRotation);
    r = prevRotation + r * percent;
    if (pose == SP_MIX_POSE_SETUP) {
        // Adding the scaled difference to the earlier key can take r out of the wrapped range
        // again, so it is wrapped once more before alpha scales it.
        bone->rotation = bone->data->rotation + wrapDegrees(r) * alpha;
    } else {
        r = wrapDegrees(bone->data->rotation + r - bone->rotation);
        bone->rotation += r * alpha;
    }
}

// Interpolated (x, y) of a translate, scale or shear timeline at time (which is at or after the first key).
void sampleXY(const spBaseTimeline* self, float time, float& x, float& y) {
    // Keys are laid out as time, x, y. Around the offset found by the search, -2 and -1 are the
    // earlier key's values and +1 and +2 the later key's.
    const float* frames = self->frames;
    const int count = self->framesCount;
    // This case also covers a timeline with one key, for which the search would return an offset
    // past the array.
    if (time >= frames[count - 3]) {
        x = frames[count - 2];
        y = frames[count - 1];
        return;
    }
    const int frame = binarySearch(frames, count, time, 3);
    x = frames[frame - 2];
    y = frames[frame - 1];
    const float percent = percentAt(&self->super, frames, frame, 3, time);
    x += (frames[frame + 1] - x) * percent;
    y += (frames[frame + 2] - y) * percent;
}

[[gnu::noinline]] void applyTranslate(const spBaseTimeline* self, spSkeleton* skeleton, float time,
                                      float alpha, spMixPose pose) {
    // Translate keys are offsets added to the setup position, not positions of their own.
    spBone* bone = skeleton->bones[self->boneIndex];
    const spBoneData* data = bone->data;
    if (time < self->frames[0]) {
        if (pose == SP_MIX_POSE_SETUP) {
            bone->x = data->x;
            bone->y = data->y;
        } else if (pose == SP_MIX_POSE_CURRENT) {
            bone->x += (data->x - bone->x) * alpha;
            bone->y += (data->y - bone->y) * alpha;
        }
        return;
    }
    float x, y;
    sampleXY(self, time, x, y);
    // With setup x 5, key 10 and alpha 0.5, the setup pose gives 5 + 5 = 10 regardless of where
    // the bone was. The other poses start from the bone: at 7 it moves halfway to 15 and ends at
    // 11, which lets several animations build on each other.
    if (pose == SP_MIX_POSE_SETUP) {
        bone->x = data->x + x * alpha;
        bone->y = data->y + y * alpha;
    } else {
        bone->x += (data->x + x - bone->x) * alpha;
        bone->y += (data->y + y - bone->y) * alpha;
    }
}

[[gnu::noinline]] void applyScale(const spBaseTimeline* self, spSkeleton* skeleton, float time, float alpha,
                                  spMixPose pose, spMixDirection direction) {
    // Applies scale keys, which need direction as well as pose because a negative scale mirrors
    // the bone and the two ends of a mix may disagree in sign.
    spBone* bone = skeleton->bones[self->boneIndex];
    const spBoneData* data = bone->data;
    if (time < self->frames[0]) {
        if (pose == SP_MIX_POSE_SETUP) {
            bone->scaleX = data->scaleX;
            bone->scaleY = data->scaleY;
        } else if (pose == SP_MIX_POSE_CURRENT) {
            bone->scaleX += (data->scaleX - bone->scaleX) * alpha;
            bone->scaleY += (data->scaleY - bone->scaleY) * alpha;
        }
        return;
    }
    float x, y;
    sampleXY(self, time, x, y);
    // Scale keys are factors of the setup scale, unlike the offsets of the other bone timelines:
    // setup 2 with key 1.5 means a scale of 3.
    x *= data->scaleX;
    y *= data->scaleY;
    // At full alpha the keyed scale is taken with its own sign. Going on to the sign matching
    // below would, when mixing out, give it the sign of the base pose instead.
    if (alpha == 1) {
        bone->scaleX = x;
        bone->scaleY = y;
        return;
    }
    float bx, by;
    // bx and by are the scale mixed from: the setup scale, or whatever the bone holds now when
    // layering over earlier results.
    if (pose == SP_MIX_POSE_SETUP) {
        bx = data->scaleX;
        by = data->scaleY;
    } else {
        bx = bone->scaleX;
        by = bone->scaleY;
    }
    // Mixing out keeps the sign of the pose mixed to; mixing in takes the sign of the key.
    if (direction == SP_MIX_DIRECTION_OUT) {
        // Matching the signs first keeps the mix from passing through zero, which would flatten
        // the bone. From base -1 to key 2 at alpha 0.5, mixing out makes the key -2 and gives
        // -1.5; mixing in makes the base 1 and gives 1.5.
        x = std::fabs(x) * signum(bx);
        y = std::fabs(y) * signum(by);
    } else {
        bx = std::fabs(bx) * signum(x);
        by = std::fabs(by) * signum(y);
    }
    bone->scaleX = bx + (x - bx) * alpha;
    bone->scaleY = by + (y - by) * alpha;
}

[[gnu::noinline]] void applyShear(const spBaseTimeline* self, spSkeleton* skeleton, float time, float alpha,
                                  spMixPose pose) {
    // Shear keys are offsets from the setup shear, so the arithmetic is that of applyTranslate on
    // the two shear angles.
    spBone* bone = skeleton->bones[self->boneIndex];
    const spBoneData* data = bone->data;
    if (time < self->frames[0]) {
        if (pose == SP_MIX_POSE_SETUP) {
            bone->shearX = data->shearX;
            bone->shearY = data->shearY;
        } else if (pose == SP_MIX_POSE_CURRENT) {
            bone->shearX += (data->shearX - bone->shearX) * alpha;
            bone->shearY += (data->shearY - bone->shearY) * alpha;
        }
        return;
    }
    float x, y;
    sampleXY(self, time, x, y);
    if (pose == SP_MIX_POSE_SETUP) {
        bone->shearX = data->shearX + x * alpha;
        bone->shearY = data->shearY + y * alpha;
    } else {
        bone->shearX += (data->shearX + x - bone->shearX) * alpha;
        bone->shearY += (data->shearY + y - bone->shearY) * alpha;
    }
}

// ---- slot timelines ------------------------------------------------------------------------------------

[[gnu::noinline]] void applyColor(const spColorTimeline* self, spSkeleton* skeleton, float time, float alpha,
                                  spMixPose pose) {
    // Colour keys hold the final slot colour, not an offset from setup. The setup colour matters
    // only as a starting point for mixing and as the value to return to before the first key.
    spSlot* slot = skeleton->slots[self->slotIndex];
    const float* frames = self->frames;
    const int count = self->framesCount;
    if (time < frames[0]) {
        const spColor& setup = slot->data->color;
        if (pose == SP_MIX_POSE_SETUP) {
            slot->color = setup;
        } else if (pose == SP_MIX_POSE_CURRENT) {
            spColor_addFloats(&slot->color, (setup.r - slot->color.r) * alpha,
                              (setup.g - slot->color.g) * alpha, (setup.b - slot->color.b) * alpha,
                              (setup.a - slot->color.a) * alpha);
        }
        return;
    }
    float r, g, b, a;
    // Each key is five floats, time then r, g, b, a, so the last key's time sits at count - 5 and
    // its channels fill the rest of the array.
    if (time >= frames[count - 5]) {
        r = frames[count - 4];
        g = frames[count - 3];
        b = frames[count - 2];
        a = frames[count - 1];
    } else {
        // The earlier key's channels are the four floats before the found time and the later key's
        // the four after it. All four share one curve percent.
        const int frame = binarySearch(frames, count, time, 5);
        r = frames[frame - 4];
        g = frames[frame - 3];
        b = frames[frame - 2];
        a = frames[frame - 1];
        const float percent = percentAt(&self->super, frames, frame, 5, time);
        r += (frames[frame + 1] - r) * percent;
        g += (frames[frame + 2] - g) * percent;
        b += (frames[frame + 3] - b) * percent;
        a += (frames[frame + 4] - a) * percent;
    }
    // At full alpha the old colour has no influence whatever the pose, so it is overwritten
    // without being read.
    if (alpha == 1) {
        slot->color = spColor{r, g, b, a};
        return;
    }
    spColor& color = slot->color;
    // The setup pose first puts the setup colour into the slot, after which one formula serves
    // every pose. With setup opacity 1, key 0 and alpha 0.25, the result is 1 - 0.25 = 0.75.
    if (pose == SP_MIX_POSE_SETUP) {
        color = slot->data->color;
    }
    spColor_addFloats(&color, (r - color.r) * alpha, (g - color.g) * alpha, (b - color.b) * alpha,
                      (a - color.a) * alpha);
}

[[gnu::noinline]] void applyTwoColor(const spTwoColorTimeline* self, spSkeleton* skeleton, float time,
                                     float alpha, spMixPose pose) {
    spSlot* slot = skeleton->slots[self->slotIndex];
    const float* frames = self->frames;
    const int count = self->framesCount;
    // A slot may have no dark colour. Its dark results then go into this local and are dropped,
    // which lets the rest of the function write through the reference without null checks.
    spColor unusedDark{0, 0, 0, 1};
    spColor& dark = slot->darkColor ? *slot->darkColor : unusedDark;
    // Taken as a copy, so the setup value is also defined, as black, when the slot data has no
    // dark colour.
    const spColor setupDark = slot->data->darkColor ? *slot->data->darkColor : spColor{0, 0, 0, 1};
    if (time < frames[0]) {
        const spColor& setup = slot->data->color;
        if (pose == SP_MIX_POSE_SETUP) {
            slot->color = setup;
            dark = setupDark;
        } else if (pose == SP_MIX_POSE_CURRENT) {
            spColor_addFloats(&slot->color, (setup.r - slot->color.r) * alpha,
                              (setup.g - slot->color.g) * alpha, (setup.b - slot->color.b) * alpha,
                              (setup.a - slot->color.a) * alpha);
            // The keys carry no fourth channel for the dark colour, so its change is 0 here and in
            // the final mix.
            spColor_addFloats(&dark, (setupDark.r - dark.r) * alpha, (setupDark.g - dark.g) * alpha,
                              (setupDark.b - dark.b) * alpha, 0);
        }
        return;
    }
    // Holds the light r, g, b, a followed by the dark r, g, b. With the time in front, a key takes
    // eight floats.
    float values[7];
    if (time >= frames[count - 8]) {
        for (int i = 0; i < 7; ++i) {
            values[i] = frames[count - 7 + i];
        }
    } else {
        const int frame = binarySearch(frames, count, time, 8);
        const float percent = percentAt(&self->super, frames, frame, 8, time);
        for (int i = 0; i < 7; ++i) {
            // For i from 0 to 6, frame - 7 + i walks the earlier key's values up to the float
            // before the later key's time, and frame + 1 + i walks the later key's values.
            const float previous = frames[frame - 7 + i];
            values[i] = previous + (frames[frame + 1 + i] - previous) * percent;
        }
    }
    if (alpha == 1) {
        slot->color = spColor{values[0], values[1], values[2], values[3]};
        dark = spColor{values[4], values[5], values[6], 1};
        return;
    }
    spColor& light = slot->color;
    // Both colours must be reset before the deltas below are computed, since those are measured
    // from the colours' current contents.
    if (pose == SP_MIX_POSE_SETUP) {
        light = slot->data->color;
        dark = setupDark;
    }
    spColor_addFloats(&light, (values[0] - light.r) * alpha, (values[1] - light.g) * alpha,
                      (values[2] - light.b) * alpha, (values[3] - light.a) * alpha);
    spColor_addFloats(&dark, (values[4] - dark.r) * alpha, (values[5] - dark.g) * alpha,
                      (values[6] - dark.b) * alpha, 0);
}

// Shows the attachment that the skeleton's current skin, or else its default skin, has under name.
// A null name empties the slot, and so does a name found in neither skin, because the lookup then
// gives null.
void setSlotAttachmentByName(spSkeleton* skeleton, spSlot* slot, int slotIndex, const char* name) {
    spSlot_setAttachment(slot,
                         name ? spSkeleton_getAttachmentForSlotIndex(skeleton, slotIndex, name) : nullptr);
}

[[gnu::noinline]] void applyAttachment(const spAttachmentTimeline* self, spSkeleton* skeleton, float time,
                                       spMixPose pose, spMixDirection direction) {
    // An attachment is either shown or not, so no alpha is taken and the key in force applies in
    // full.
    spSlot* slot = skeleton->slots[self->slotIndex];
    // When mixing out over the setup pose the keys are ignored, and the setup attachment returns
    // as soon as the mix begins rather than when it ends.
    if (direction == SP_MIX_DIRECTION_OUT && pose == SP_MIX_POSE_SETUP) {
        setSlotAttachmentByName(skeleton, slot, self->slotIndex, slot->data->attachmentName);
        return;
    }
    const float* frames = self->frames;
    const int count = self->framesCount;
    if (time < frames[0]) {
        if (pose == SP_MIX_POSE_SETUP) {
            setSlotAttachmentByName(skeleton, slot, self->slotIndex, slot->data->attachmentName);
        }
        return;
    }
    // The key in force is the one just before the first later key. With keys at 0, 1 and 2 and
    // time 1.5, the search returns 2 and key 1 is shown. The name is looked up at each apply, so a
    // changed skin takes effect.
    const int frameIndex = time >= frames[count - 1] ? count - 1 : binarySearch1(frames, count, time) - 1;
    setSlotAttachmentByName(skeleton, slot, self->slotIndex, self->attachmentNames[frameIndex]);
}

// Decides whether the slot's present attachment may take deform keys made for keyed. Without this
// check the keys would be written over a slot that meanwhile shows something with other vertices.
bool appliesDeform(const spAttachment* slotAttachment, const spAttachment* keyed) {
    if (!slotAttachment) {
        return false;
    }
    switch (slotAttachment->type) {
    case SP_ATTACHMENT_MESH:
    case SP_ATTACHMENT_LINKED_MESH: {
        // A linked mesh shares its parent's vertices, so with inheritDeform set it accepts keys
        // made for that parent. Only the direct parent is compared. The casts rely on super being
        // the first member of each struct.
        const auto* mesh = reinterpret_cast<const spMeshAttachment*>(slotAttachment);
        return slotAttachment == keyed ||
               (mesh->inheritDeform && mesh->parentMesh && &mesh->parentMesh->super.super == keyed);
    }
    case SP_ATTACHMENT_BOUNDING_BOX:
    case SP_ATTACHMENT_PATH:
    case SP_ATTACHMENT_CLIPPING:
        return slotAttachment == keyed;
    // Other attachment types, such as regions and points, have no vertex array to deform.
    default:
        return false;
    }
}

[[gnu::noinline]] void applyDeform(const spDeformTimeline* self, spSkeleton* skeleton, float time,
                                   float alpha, spMixPose pose) {
    spSlot* slot = skeleton->slots[self->slotIndex];
    if (!appliesDeform(slot->attachment, self->attachment)) {
        return;
    }
    const auto* vertexAttachment = reinterpret_cast<const spVertexAttachment*>(slot->attachment);
    const float* frames = self->frames;
    const int count = self->framesCount;
    const int vertexCount = self->frameVerticesCount;
    // Decides what the deform values mean. Unweighted vertices are replacement positions whose
    // neutral value is the setup position; weighted ones are offsets whose neutral value is zero.
    const bool weighted = vertexAttachment->bones != nullptr;
    // The setup vertices can only stand in when they match the keyed vertex count.
    const float* setupVertices =
        !weighted && vertexAttachment->verticesCount >= vertexCount ? vertexAttachment->vertices : nullptr;
    if (slot->attachmentVerticesCount != vertexCount) {
        alpha = 1; // do not mix from uninitialized slot vertices
    }
    if (time < frames[0]) {
        if (pose == SP_MIX_POSE_SETUP) {
            // A count of 0 marks the slot as having no deform, so the attachment's own vertices
            // are used again. No values need to be written.
            slot->attachmentVerticesCount = 0;
        } else if (pose == SP_MIX_POSE_CURRENT) {
            // Full alpha means the deform is gone entirely. A slot whose vertex count did not
            // match also ends here, so the easing below works on values that an earlier apply
            // wrote.
            if (alpha == 1) {
                slot->attachmentVerticesCount = 0;
                return;
            }
            float* vertices = setSlotDeformSize(slot, vertexCount);
            if (!weighted) {
                for (int i = 0; setupVertices && i < vertexCount; ++i) {
                    vertices[i] += (setupVertices[i] - vertices[i]) * alpha;
                }
            } else {
                // For offsets, easing towards setup is a plain scaling towards zero: an offset of
                // 4 at alpha 0.25 becomes 3.
                const float keep = 1 - alpha;
                for (int i = 0; i < vertexCount; ++i) {
                    vertices[i] *= keep;
                }
            }
        }
        return;
    }
    // Sized before any write so that the slot has room for vertexCount floats. The setup pose and
    // the mixes below then fill this same array.
    float* vertices = setSlotDeformSize(slot, vertexCount);
    const float* const* frameVertices = self->frameVertices;
    const float* prevVertices;
    // Stays null when the last key is held, which tells the loops below to use prevVertices
    // without interpolation.
    const float* nextVertices = nullptr;
    float percent = 0;
    if (time >= frames[count - 1]) {
        prevVertices = frameVertices[count - 1];
    } else {
        const int frame = binarySearch1(frames, count, time);
        prevVertices = frameVertices[frame - 1];
        nextVertices = frameVertices[frame];
        const float frameTime = frames[frame];
        // Deform times lie one float apart, so frame is a key number and the curve between the two
        // keys is frame - 1. The fraction follows the same formula as percentAt.
        percent = spCurveTimeline_getCurvePercent(&self->super, frame - 1,
                                                  1 - (time - frameTime) / (frames[frame - 1] - frameTime));
    }
    // Full alpha writes every vertex without reading the old contents. This is what makes the
    // forced alpha above work for a slot array that has just been resized.
    if (alpha == 1) {
        if (nextVertices) {
            for (int i = 0; i < vertexCount; ++i) {
                const float prev = prevVertices[i];
                vertices[i] = prev + (nextVertices[i] - prev) * percent;
            }
        } else {
            std::copy(prevVertices, prevVertices + vertexCount, vertices);
        }
        return;
    }
    // Mixes each float on its own, x and y alike. In the setup pose, a setup of 10, keyed value 14
    // and alpha 0.5 give 12 unweighted; a weighted offset of 4 gives 2. In the other poses the
    // slot's present value takes the place of the setup value.
    for (int i = 0; i < vertexCount; ++i) {
        const float prev = prevVertices[i];
        const float value = nextVertices ? prev + (nextVertices[i] - prev) * percent : prev;
        if (pose == SP_MIX_POSE_SETUP) {
            if (!weighted) {
                const float setup = setupVertices ? setupVertices[i] : 0;
                vertices[i] = setup + (value - setup) * alpha;
            } else {
                vertices[i] = value * alpha;
            }
        } else {
            vertices[i] += (value - vertices[i]) * alpha;
        }
    }
}

// Collects the events whose time is after lastTime and up to and including time. Because the range
// leaves out its start, a caller that passes the previous time as lastTime gets each key once and
// not again on the next call.
void applyEvents(const spEventTimeline* self, float lastTime, float time,
                 std::vector<spEvent*>* firedEvents) {
    if (!firedEvents) {
        return;
    }
    const float* frames = self->frames;
    const int count = self->framesCount;
    if (lastTime > time) {
        // The animation wrapped: first the keys after lastTime, then the keys from the start.
        applyEvents(self, lastTime, 3.4028235e38f, firedEvents);
        // -1 lies before a key at time 0, so that key fires after a wrap; 0 would leave it out.
        // With keys at 0, 0.1 and 0.95, going from 0.9 to 0.2 fires 0.95, then 0, then 0.1.
        lastTime = -1;
    } else if (lastTime >= frames[count - 1]) {
        // The last key was already passed by an earlier call, so nothing is left to fire.
        return;
    }
    if (time < frames[0]) {
        return;
    }
    int frame;
    // Keys start at the first one when none has been passed yet; otherwise the search finds the
    // first key later than lastTime.
    if (lastTime < frames[0]) {
        frame = 0;
    } else {
        frame = binarySearch1(frames, count, lastTime);
        const float frameTime = frames[frame];
        while (frame > 0 && frames[frame - 1] == frameTime) {
            --frame; // keys sharing one time all fire
        }
    }
    for (; frame < count && time >= frames[frame]; ++frame) {
        // The list receives the timeline's own pointers. The events still belong to the timeline
        // and are freed with it, so receivers must not dispose them.
        firedEvents->push_back(self->events[frame]);
    }
}

[[gnu::noinline]] void applyDrawOrder(const spDrawOrderTimeline* self, spSkeleton* skeleton, float time,
                                      spMixPose pose, spMixDirection direction) {
    // Rearranges pointers in drawOrder only; slots keeps its setup order throughout and serves as
    // the source for every result. An order cannot be partly applied, so no alpha is taken.
    spSlot** drawOrder = skeleton->drawOrder;
    spSlot** slots = skeleton->slots;
    const int slotsCount = skeleton->slotsCount;
    if (direction == SP_MIX_DIRECTION_OUT && pose == SP_MIX_POSE_SETUP) {
        std::copy(slots, slots + slotsCount, drawOrder);
        return;
    }
    const float* frames = self->frames;
    const int count = self->framesCount;
    if (time < frames[0]) {
        if (pose == SP_MIX_POSE_SETUP) {
            std::copy(slots, slots + slotsCount, drawOrder);
        }
        return;
    }
    const int frame = time >= frames[count - 1] ? count - 1 : binarySearch1(frames, count, time) - 1;
    const int* drawOrderToSetupIndex = self->drawOrders[frame];
    // A null key stands for the setup order. A different slot count falls back to it too, because
    // the key's array has self->slotsCount entries while the loop below reads one per slot of the
    // skeleton.
    if (!drawOrderToSetupIndex || self->slotsCount != slotsCount) {
        std::copy(slots, slots + slotsCount, drawOrder);
        return;
    }
    for (int i = 0; i < slotsCount; ++i) {
        // Entry i names the setup index of the slot drawn at position i: 2, 0, 1 draws slot 2
        // first, then 0, then 1.
        drawOrder[i] = slots[drawOrderToSetupIndex[i]];
    }
}

// ---- constraint timelines ------------------------------------------------------------------------------

[[gnu::noinline]] void applyIk(const spIkConstraintTimeline* self, spSkeleton* skeleton, float time,
                               float alpha, spMixPose pose, spMixDirection direction) {
    // IK keys hold time, mix and bend direction. The mix is interpolated like other values, but
    // the direction is a sign with no meaningful value in between, so it switches from key to key.
    spIkConstraint* constraint = skeleton->ikConstraints[self->ikConstraintIndex];
    const spIkConstraintData* data = constraint->data;
    const float* frames = self->frames;
    const int count = self->framesCount;
    if (time < frames[0]) {
        if (pose == SP_MIX_POSE_SETUP) {
            constraint->mix = data->mix;
            constraint->bendDirection = data->bendDirection;
        } else if (pose == SP_MIX_POSE_CURRENT) {
            constraint->mix += (data->mix - constraint->mix) * alpha;
            constraint->bendDirection = data->bendDirection;
        }
        return;
    }
    float mix;
    int bendDirection;
    if (time >= frames[count - 3]) {
        mix = frames[count - 2];
        bendDirection = static_cast<int>(frames[count - 1]);
    } else {
        const int frame = binarySearch(frames, count, time, 3);
        const float previousMix = frames[frame - 2];
        const float percent = percentAt(&self->super, frames, frame, 3, time);
        mix = previousMix + (frames[frame + 1] - previousMix) * percent;
        // frame - 1 is the direction of the earlier key, which stays in force until the later
        // key's time is reached.
        bendDirection = static_cast<int>(frames[frame - 1]);
    }
    if (pose == SP_MIX_POSE_SETUP) {
        constraint->mix = data->mix + (mix - data->mix) * alpha;
        // Mixing out over the setup pose returns the setup bend at once, while the mix value still
        // fades by alpha.
        constraint->bendDirection = direction == SP_MIX_DIRECTION_OUT ? data->bendDirection : bendDirection;
    } else {
        constraint->mix += (mix - constraint->mix) * alpha;
        // In the other poses the direction is changed on the way in only. An animation being mixed
        // out leaves the bend that is already there and affects just the mix.
        if (direction == SP_MIX_DIRECTION_IN) {
            constraint->bendDirection = bendDirection;
        }
    }
}

[[gnu::noinline]] void applyTransformConstraint(const spTransformConstraintTimeline* self,
                                                spSkeleton* skeleton, float time, float alpha,
                                                spMixPose pose) {
    // Keys are five floats: time, then the rotate, translate, scale and shear mixes. These are
    // full mix values, not offsets, so the setup mixes in data serve as the base of the mix only.
    spTransformConstraint* constraint = skeleton->transformConstraints[self->transformConstraintIndex];
    const spTransformConstraintData* data = constraint->data;
    const float* frames = self->frames;
    const int count = self->framesCount;
    if (time < frames[0]) {
        if (pose == SP_MIX_POSE_SETUP) {
            constraint->rotateMix = data->rotateMix;
            constraint->translateMix = data->translateMix;
            constraint->scaleMix = data->scaleMix;
            constraint->shearMix = data->shearMix;
        } else if (pose == SP_MIX_POSE_CURRENT) {
            constraint->rotateMix += (data->rotateMix - constraint->rotateMix) * alpha;
            constraint->translateMix += (data->translateMix - constraint->translateMix) * alpha;
            constraint->scaleMix += (data->scaleMix - constraint->scaleMix) * alpha;
            constraint->shearMix += (data->shearMix - constraint->shearMix) * alpha;
        }
        return;
    }
    float values[4];
    if (time >= frames[count - 5]) {
        for (int i = 0; i < 4; ++i) {
            values[i] = frames[count - 4 + i];
        }
    } else {
        const int frame = binarySearch(frames, count, time, 5);
        const float percent = percentAt(&self->super, frames, frame, 5, time);
        for (int i = 0; i < 4; ++i) {
            // The four earlier values end just before the later key's time: with frame 5, index 1
            // to 4 hold key 0 and index 6 to 9 hold key 1.
            const float previous = frames[frame - 4 + i];
            values[i] = previous + (frames[frame + 1 + i] - previous) * percent;
        }
    }
    // A setup mix of 1 with key 0 and alpha 0.25 gives 0.75. The other poses use the constraint's
    // present mixes as the base, so results of earlier timelines carry through.
    if (pose == SP_MIX_POSE_SETUP) {
        constraint->rotateMix = data->rotateMix + (values[0] - data->rotateMix) * alpha;
        constraint->translateMix = data->translateMix + (values[1] - data->translateMix) * alpha;
        constraint->scaleMix = data->scaleMix + (values[2] - data->scaleMix) * alpha;
        constraint->shearMix = data->shearMix + (values[3] - data->shearMix) * alpha;
    } else {
        constraint->rotateMix += (values[0] - constraint->rotateMix) * alpha;
        constraint->translateMix += (values[1] - constraint->translateMix) * alpha;
        constraint->scaleMix += (values[2] - constraint->scaleMix) * alpha;
        constraint->shearMix += (values[3] - constraint->shearMix) * alpha;
    }
}

// Value of a single-value path timeline (position or spacing) at time (at or after the first key).
float sampleValue(const spCurveTimeline* self, const float* frames, int count, float time) {
    // Keys are time and value pairs, so count - 2 is the last time and count - 1 the value held
    // from then on, also when it is the only key.
    if (time >= frames[count - 2]) {
        return frames[count - 1];
    }
    const int frame = binarySearch(frames, count, time, 2);
    const float previous = frames[frame - 1];
    const float percent = percentAt(self, frames, frame, 2, time);
    return previous + (frames[frame + 1] - previous) * percent;
}

// Mixes one path constraint field, passed by reference so that position and spacing timelines
// share this code. setup is the matching field of the constraint's data.
void applyPathValue(const spCurveTimeline* self, const float* frames, int count, float& value, float setup,
                    float time, float alpha, spMixPose pose) {
    if (time < frames[0]) {
        if (pose == SP_MIX_POSE_SETUP) {
            value = setup;
        } else if (pose == SP_MIX_POSE_CURRENT) {
            value += (setup - value) * alpha;
        }
        return;
    }
    const float keyed = sampleValue(self, frames, count, time);
    if (pose == SP_MIX_POSE_SETUP) {
        // The keyed value is absolute. Setup 20, key 100 and alpha 0.5 give 60; in the other poses
        // a current value of 40 would give 70.
        value = setup + (keyed - setup) * alpha;
    } else {
        value += (keyed - value) * alpha;
    }
}

void applyPathMix(const spPathConstraintMixTimeline* self, spSkeleton* skeleton, float time, float alpha,
                  spMixPose pose) {
    // Same scheme as the transform constraint with two mixes per key. Both are interpolated with
    // one curve percent, then each is mixed from its own base.
    spPathConstraint* constraint = skeleton->pathConstraints[self->pathConstraintIndex];
    const spPathConstraintData* data = constraint->data;
    const float* frames = self->frames;
    const int count = self->framesCount;
    if (time < frames[0]) {
        if (pose == SP_MIX_POSE_SETUP) {
            constraint->rotateMix = data->rotateMix;
            constraint->translateMix = data->translateMix;
        } else if (pose == SP_MIX_POSE_CURRENT) {
            constraint->rotateMix += (data->rotateMix - constraint->rotateMix) * alpha;
            constraint->translateMix += (data->translateMix - constraint->translateMix) * alpha;
        }
        return;
    }
    float rotate, translate;
    if (time >= frames[count - 3]) {
        rotate = frames[count - 2];
        translate = frames[count - 1];
    } else {
        const int frame = binarySearch(frames, count, time, 3);
        rotate = frames[frame - 2];
        translate = frames[frame - 1];
        const float percent = percentAt(&self->super, frames, frame, 3, time);
        rotate += (frames[frame + 1] - rotate) * percent;
        translate += (frames[frame + 2] - translate) * percent;
    }
    if (pose == SP_MIX_POSE_SETUP) {
        constraint->rotateMix = data->rotateMix + (rotate - data->rotateMix) * alpha;
        constraint->translateMix = data->translateMix + (translate - data->translateMix) * alpha;
    } else {
        constraint->rotateMix += (rotate - constraint->rotateMix) * alpha;
        constraint->translateMix += (translate - constraint->translateMix) * alpha;
    }
}

} // namespace

// ---- curves --------------------------------------------------------------------------------------------

void spCurveTimeline_setLinear(spCurveTimeline* self, int frameIndex) {
    // Only the marker is written, as the points after it are not read for a linear curve.
    // frameIndex is the key the curve starts from, so the last key has none and must not be passed
    // here or to the other two setters.
    self->curves[frameIndex * kBezierSize] = kLinear;
}

void spCurveTimeline_setStepped(spCurveTimeline* self, int frameIndex) {
    self->curves[frameIndex * kBezierSize] = kStepped;
}

void spCurveTimeline_setCurve(spCurveTimeline* self, int frameIndex, float cx1, float cy1, float cx2,
                              float cy2) {
    // Samples a cubic Bezier from (0, 0) to (1, 1) at parameter steps of 0.1 by forward
    // differences, so each point costs additions only. The factors contain the powers of the step:
    // 0.3 is 3 * 0.1, 0.03 is 3 * 0.01 and 0.006 is 6 * 0.001.
    const float tmpx = (-cx1 * 2 + cx2) * 0.03f, tmpy = (-cy1 * 2 + cy2) * 0.03f;
    const float dddfx = ((cx1 - cx2) * 3 + 1) * 0.006f, dddfy = ((cy1 - cy2) * 3 + 1) * 0.006f;
    float ddfx = tmpx * 2 + dddfx, ddfy = tmpy * 2 + dddfy;
    // The first difference equals the point at 0.1, since the curve starts at zero. For cx1 = 0
    // and cx2 = 1, tmpx is 0.03 and dddfx is -0.012, so dfx is 0.03 - 0.002 = 0.028.
    float dfx = cx1 * 0.3f + tmpx + dddfx * 0.16666667f, dfy = cy1 * 0.3f + tmpy + dddfy * 0.16666667f;
    float x = dfx, y = dfy;
    int i = frameIndex * kBezierSize;
    float* curves = self->curves;
    curves[i++] = kBezier;
    // i already stands past the marker, so this bound covers 18 floats: the points for 0.1 to 0.9.
    for (const int n = i + kBezierSize - 1; i < n; i += 2) {
        curves[i] = x;
        curves[i + 1] = y;
        // The order matters: each difference is advanced with the old value of the next higher
        // one, and the point last. The third difference of a cubic is constant and needs no
        // update.
        dfx += ddfx;
        dfy += ddfy;
        ddfx += dddfx;
        ddfy += dddfy;
        x += dfx;
        y += dfy;
    }
}

float spCurveTimeline_getCurvePercent(const spCurveTimeline* self, int frameIndex, float percent) {
    // Turns a linear fraction between two keys into the curve's fraction. The clamp keeps the
    // input within the curve's x range, which the last segment below depends on.
    percent = std::clamp(percent, 0.0f, 1.0f);
    const float* curves = self->curves;
    int i = frameIndex * kBezierSize;
    const float type = curves[i];
    if (type == kLinear) {
        return percent;
    }
    if (type == kStepped) {
        // Zero keeps the earlier key's value until the search moves on to the next key, which
        // makes the change a jump.
        return 0;
    }
    ++i;
    float x = 0;
    for (const int start = i, n = i + kBezierSize - 1; i < n; i += 2) {
        x = curves[i];
        // Finds the segment that ends at or beyond percent. The stored points are assumed to rise
        // in x, so the first match is the right one.
        if (x >= percent) {
            float prevX, prevY;
            // The first segment starts at the implied (0, 0). The floats before the first point
            // are the type marker and data outside this curve, so they cannot serve as a previous
            // point.
            if (i == start) {
                prevX = 0;
                prevY = 0;
            } else {
                prevX = curves[i - 2];
                prevY = curves[i - 1];
            }
            // Straight-line interpolation within the segment: halfway in x from (0.2, 0.1) to
            // (0.4, 0.5) gives 0.3.
            return prevY + (curves[i + 1] - prevY) * (percent - prevX) / (x - prevX);
        }
    }
    // percent lies beyond the last stored point, so the segment runs from there to the implied (1,
    // 1). i has moved one past the points, making i - 1 the last y. As x is below percent and
    // percent is at most 1, the divisor is above zero. From (0.8, 0.9), percent 0.9 gives 0.95.
    const float y = curves[i - 1];
    return y + (1 - y) * (percent - x) / (1 - x);
}

// ---- creation ------------------------------------------------------------------------------------------

spRotateTimeline* spRotateTimeline_create(int framesCount) {
    return createCurveTimeline<spBaseTimeline>(SP_TIMELINE_ROTATE, framesCount, 2);
}
// Stores a key as the offset that applyRotate adds to the setup rotation. As in the other setters,
// keys must be filled in ascending time order by index, because the searches rely on sorted times.
void spRotateTimeline_setFrame(spRotateTimeline* self, int frameIndex, float time, float angle) {
    self->frames[frameIndex * 2] = time;
    self->frames[frameIndex * 2 + 1] = angle;
}

namespace {
// Translate, scale and shear share this layout. The numbers differ in meaning only when applied:
// offsets for translate and shear, factors of the setup value for scale.
void setXYFrame(spBaseTimeline* self, int frameIndex, float time, float x, float y) {
    float* frame = self->frames + frameIndex * 3;
    frame[0] = time;
    frame[1] = x;
    frame[2] = y;
}
} // namespace

spTranslateTimeline* spTranslateTimeline_create(int framesCount) {
    return createCurveTimeline<spBaseTimeline>(SP_TIMELINE_TRANSLATE, framesCount, 3);
}
void spTranslateTimeline_setFrame(spTranslateTimeline* self, int frameIndex, float time, float x, float y) {
    setXYFrame(self, frameIndex, time, x, y);
}
spScaleTimeline* spScaleTimeline_create(int framesCount) {
    return createCurveTimeline<spBaseTimeline>(SP_TIMELINE_SCALE, framesCount, 3);
}
void spScaleTimeline_setFrame(spScaleTimeline* self, int frameIndex, float time, float x, float y) {
    setXYFrame(self, frameIndex, time, x, y);
}
spShearTimeline* spShearTimeline_create(int framesCount) {
    return createCurveTimeline<spBaseTimeline>(SP_TIMELINE_SHEAR, framesCount, 3);
}
void spShearTimeline_setFrame(spShearTimeline* self, int frameIndex, float time, float x, float y) {
    setXYFrame(self, frameIndex, time, x, y);
}

spColorTimeline* spColorTimeline_create(int framesCount) {
    return createCurveTimeline<spColorTimeline>(SP_TIMELINE_COLOR, framesCount, 5);
}
void spColorTimeline_setFrame(spColorTimeline* self, int frameIndex, float time, float r, float g, float b,
                              float a) {
    float* frame = self->frames + frameIndex * 5;
    frame[0] = time;
    frame[1] = r;
    frame[2] = g;
    frame[3] = b;
    frame[4] = a;
}

spTwoColorTimeline* spTwoColorTimeline_create(int framesCount) {
    // Eight floats per key: the time, four light channels and three dark ones.
    return createCurveTimeline<spTwoColorTimeline>(SP_TIMELINE_TWOCOLOR, framesCount, 8);
}
void spTwoColorTimeline_setFrame(spTwoColorTimeline* self, int frameIndex, float time, float r, float g,
                                 float b, float a, float r2, float g2, float b2) {
    float* frame = self->frames + frameIndex * 8;
    // This order is the one applyTwoColor unpacks, so both must change together.
    const float values[8] = {time, r, g, b, a, r2, g2, b2};
    std::copy(values, values + 8, frame);
}

spAttachmentTimeline* spAttachmentTimeline_create(int framesCount) {
    // Attachment keys switch rather than blend, so no curves are allocated, and framesCount is the
    // number of keys.
    auto* self = new spAttachmentTimeline();
    self->super.type = SP_TIMELINE_ATTACHMENT;
    self->framesCount = framesCount;
    self->frames = newArray<float>(framesCount);
    self->attachmentNames = newArray<const char*>(framesCount);
    return self;
}
void spAttachmentTimeline_setFrame(spAttachmentTimeline* self, int frameIndex, float time,
                                   const char* attachmentName) {
    self->frames[frameIndex] = time;
    // The key owns its copy of the name, so the previous one is freed first and a key may be set
    // more than once. The entries need to start out null for the first call.
    freeString(self->attachmentNames[frameIndex]);
    self->attachmentNames[frameIndex] = copyString(attachmentName);
}

spEventTimeline* spEventTimeline_create(int framesCount) {
    auto* self = new spEventTimeline();
    self->super.type = SP_TIMELINE_EVENT;
    self->framesCount = framesCount;
    self->frames = newArray<float>(framesCount);
    self->events = newArray<spEvent*>(framesCount);
    return self;
}
void spEventTimeline_setFrame(spEventTimeline* self, int frameIndex, spEvent* event) {
    // The key time is taken from the event itself, which keeps the searched times and the
    // delivered events in agreement.
    self->frames[frameIndex] = event->time;
    // The timeline takes ownership of the event, so a replaced one is disposed. Setting the same
    // event again must skip this, or the key would be left pointing at freed memory.
    if (self->events[frameIndex] != event) {
        spEvent_dispose(self->events[frameIndex]);
    }
    self->events[frameIndex] = event;
}

spDrawOrderTimeline* spDrawOrderTimeline_create(int framesCount, int slotsCount) {
    auto* self = new spDrawOrderTimeline();
    self->super.type = SP_TIMELINE_DRAWORDER;
    self->framesCount = framesCount;
    self->frames = newArray<float>(framesCount);
    self->drawOrders = newArray<const int*>(framesCount);
    // Remembered as the length of every key's index array; setFrame copies that many entries and
    // applyDrawOrder compares it with the skeleton.
    self->slotsCount = slotsCount;
    return self;
}
void spDrawOrderTimeline_setFrame(spDrawOrderTimeline* self, int frameIndex, float time,
                                  const int* drawOrder) {
    self->frames[frameIndex] = time;
    freeArray(self->drawOrders[frameIndex]);
    // Copied, so the caller keeps its array, which must hold slotsCount indices. Null is stored as
    // it is and means the setup order.
    self->drawOrders[frameIndex] = drawOrder ? copyArray(drawOrder, self->slotsCount) : nullptr;
}

spDeformTimeline* spDeformTimeline_create(int framesCount, int frameVerticesCount) {
    auto* self = new spDeformTimeline();
    // Deform keys blend, so curves are needed, but the vertices live in arrays of their own.
    // frames therefore holds just one time per key.
    initCurves(&self->super, SP_TIMELINE_DEFORM, framesCount);
    self->framesCount = framesCount;
    self->frames = newArray<float>(framesCount);
    self->frameVertices = newArray<const float*>(framesCount);
    self->frameVerticesCount = frameVerticesCount;
    return self;
}
void spDeformTimeline_setFrame(spDeformTimeline* self, int frameIndex, float time, float* vertices) {
    self->frames[frameIndex] = time;
    freeArray(self->frameVertices[frameIndex]);
    // Every key gets an array of its own, even for null vertices, because applyDeform reads the
    // keyed arrays without checking for null.
    self->frameVertices[frameIndex] =
        vertices ? copyArray(vertices, self->frameVerticesCount) : newArray<float>(self->frameVerticesCount);
}

spIkConstraintTimeline* spIkConstraintTimeline_create(int framesCount) {
    return createCurveTimeline<spIkConstraintTimeline>(SP_TIMELINE_IKCONSTRAINT, framesCount, 3);
}
void spIkConstraintTimeline_setFrame(spIkConstraintTimeline* self, int frameIndex, float time, float mix,
                                     int bendDirection) {
    float* frame = self->frames + frameIndex * 3;
    frame[0] = time;
    frame[1] = mix;
    // Stored as a float to share the key array with time and mix; 1 and -1 convert back to int
    // exactly.
    frame[2] = static_cast<float>(bendDirection);
}

spTransformConstraintTimeline* spTransformConstraintTimeline_create(int framesCount) {
    return createCurveTimeline<spTransformConstraintTimeline>(SP_TIMELINE_TRANSFORMCONSTRAINT, framesCount,
                                                              5);
}
void spTransformConstraintTimeline_setFrame(spTransformConstraintTimeline* self, int frameIndex, float time,
                                            float rotateMix, float translateMix, float scaleMix,
                                            float shearMix) {
    // The order of the four mixes must match values[0] to values[3] in applyTransformConstraint.
    float* frame = self->frames + frameIndex * 5;
    frame[0] = time;
    frame[1] = rotateMix;
    frame[2] = translateMix;
    frame[3] = scaleMix;
    frame[4] = shearMix;
}

spPathConstraintPositionTimeline* spPathConstraintPositionTimeline_create(int framesCount) {
    // Two floats per key, the stride that sampleValue assumes for both position and spacing.
    return createCurveTimeline<spPathConstraintPositionTimeline>(SP_TIMELINE_PATHCONSTRAINTPOSITION,
                                                                 framesCount, 2);
}
void spPathConstraintPositionTimeline_setFrame(spPathConstraintPositionTimeline* self, int frameIndex,
                                               float time, float value) {
    self->frames[frameIndex * 2] = time;
    self->frames[frameIndex * 2 + 1] = value;
}
spPathConstraintSpacingTimeline* spPathConstraintSpacingTimeline_create(int framesCount) {
    return createCurveTimeline<spPathConstraintSpacingTimeline>(SP_TIMELINE_PATHCONSTRAINTSPACING,
                                                                framesCount, 2);
}
void spPathConstraintSpacingTimeline_setFrame(spPathConstraintSpacingTimeline* self, int frameIndex,
                                              float time, float value) {
    self->frames[frameIndex * 2] = time;
    self->frames[frameIndex * 2 + 1] = value;
}
spPathConstraintMixTimeline* spPathConstraintMixTimeline_create(int framesCount) {
    return createCurveTimeline<spPathConstraintMixTimeline>(SP_TIMELINE_PATHCONSTRAINTMIX, framesCount, 3);
}
void spPathConstraintMixTimeline_setFrame(spPathConstraintMixTimeline* self, int frameIndex, float time,
                                          float rotateMix, float translateMix) {
    // Key layout read by applyPathMix: rotate at +1 and translate at +2 from the time.
    float* frame = self->frames + frameIndex * 3;
    frame[0] = time;
    frame[1] = rotateMix;
    frame[2] = translateMix;
}

// ---- dispatch ------------------------------------------------------------------------------------------

namespace {

// A timeline that owns one allocation per key: each key's, then the key list, the frames and itself.
template <typename Timeline, typename Key, typename FreeKey>
void disposeKeyed(Timeline* timeline, Key* keys, FreeKey freeKey) {
    // Usable only where framesCount is the number of keys. In a timeline from createCurveTimeline
    // it counts floats, and this loop would run past the keys.
    for (int i = 0; i < timeline->framesCount; ++i) {
        freeKey(keys[i]);
    }
    freeArray(keys);
    freeArray(timeline->frames);
    delete timeline;
}

} // namespace

void spTimeline_dispose(spTimeline* self) {
    if (!self) {
        return;
    }
    // Generic so that it fits both the int arrays of draw order keys and the float arrays of
    // deform keys.
    const auto freeKeyArray = [](auto* key) { freeArray(key); };
    // The type tag is the only record of which struct was allocated. It must be right, since the
    // cast and the delete both depend on it.
    switch (self->type) {
    case SP_TIMELINE_ATTACHMENT: {
        auto* timeline = reinterpret_cast<spAttachmentTimeline*>(self);
        disposeKeyed(timeline, timeline->attachmentNames, freeString);
        return;
    }
    case SP_TIMELINE_EVENT: {
        auto* timeline = reinterpret_cast<spEventTimeline*>(self);
        disposeKeyed(timeline, timeline->events, spEvent_dispose);
        return;
    }
    case SP_TIMELINE_DRAWORDER: {
        auto* timeline = reinterpret_cast<spDrawOrderTimeline*>(self);
        disposeKeyed(timeline, timeline->drawOrders, freeKeyArray);
        return;
    }
    case SP_TIMELINE_DEFORM: {
        auto* timeline = reinterpret_cast<spDeformTimeline*>(self);
        // Deform is the one kind here with both curves and an allocation per key. disposeKeyed
        // frees the timeline itself, so the curves have to go first.
        freeArray(timeline->super.curves);
        disposeKeyed(timeline, timeline->frameVertices, freeKeyArray);
        return;
    }
    default: {
        // Every other kind has the layout of spBaseTimeline: curves, frames and one index.
        auto* timeline = reinterpret_cast<spBaseTimeline*>(self);
        freeArray(timeline->frames);
        freeArray(timeline->super.curves);
        delete timeline;
        return;
    }
    }
}

int spTimeline_getPropertyId(const spTimeline* self) {
    // The kind goes into the bits from 24 up and the index below them: kind value 1 with index 5
    // gives 16777221. Timelines of one kind that pose the same target thus get equal ids.
    const int type = static_cast<int>(self->type) << 24;
    switch (self->type) {
    case SP_TIMELINE_ATTACHMENT:
        return type + reinterpret_cast<const spAttachmentTimeline*>(self)->slotIndex;
    case SP_TIMELINE_COLOR:
        return type + reinterpret_cast<const spColorTimeline*>(self)->slotIndex;
    case SP_TIMELINE_TWOCOLOR:
        return type + reinterpret_cast<const spTwoColorTimeline*>(self)->slotIndex;
    case SP_TIMELINE_DEFORM: {
        const auto* timeline = reinterpret_cast<const spDeformTimeline*>(self);
        const auto* attachment = reinterpret_cast<const spVertexAttachment*>(timeline->attachment);
        // The attachment's id takes part because one slot can have deform timelines for several
        // attachments. A timeline without an attachment counts as id 0.
        return type + (attachment ? attachment->id : 0) + timeline->slotIndex;
    }
    case SP_TIMELINE_EVENT:
    case SP_TIMELINE_DRAWORDER:
        // These act on the skeleton as a whole, with no index to add, so two timelines of the same
        // kind share one id.
        return type;
    default:
        // Bone and constraint timelines: the index follows the curves and frames in every layout.
        return type + reinterpret_cast<const spBaseTimeline*>(self)->boneIndex;
    }
}

// Calls the function for the timeline's kind. lastTime and events matter to event timelines only,
// and direction only to scale, attachment, draw order and IK timelines. The casts depend on the
// type tag matching the struct, as in spTimeline_dispose.
void spine_detail::applyTimeline(const spTimeline* timeline, spSkeleton* skeleton, float lastTime, float time,
                                 std::vector<spEvent*>* events, float alpha, spMixPose pose,
                                 spMixDirection direction) {
    switch (timeline->type) {
    case SP_TIMELINE_ROTATE:
        applyRotate(reinterpret_cast<const spBaseTimeline*>(timeline), skeleton, time, alpha, pose);
        return;
    case SP_TIMELINE_TRANSLATE:
        applyTranslate(reinterpret_cast<const spBaseTimeline*>(timeline), skeleton, time, alpha, pose);
        return;
    case SP_TIMELINE_SCALE:
        applyScale(reinterpret_cast<const spBaseTimeline*>(timeline), skeleton, time, alpha, pose, direction);
        return;
    case SP_TIMELINE_SHEAR:
        applyShear(reinterpret_cast<const spBaseTimeline*>(timeline), skeleton, time, alpha, pose);
        return;
    case SP_TIMELINE_ATTACHMENT:
        applyAttachment(reinterpret_cast<const spAttachmentTimeline*>(timeline), skeleton, time, pose,
                        direction);
        return;
    case SP_TIMELINE_COLOR:
        applyColor(reinterpret_cast<const spColorTimeline*>(timeline), skeleton, time, alpha, pose);
        return;
    case SP_TIMELINE_TWOCOLOR:
        applyTwoColor(reinterpret_cast<const spTwoColorTimeline*>(timeline), skeleton, time, alpha, pose);
        return;
    case SP_TIMELINE_DEFORM:
        applyDeform(reinterpret_cast<const spDeformTimeline*>(timeline), skeleton, time, alpha, pose);
        return;
    case SP_TIMELINE_EVENT:
        // Events take no alpha or pose, so they fire in full even when the animation is barely
        // mixed in. A caller that does not want them passes a null list.
        applyEvents(reinterpret_cast<const spEventTimeline*>(timeline), lastTime, time, events);
        return;
    case SP_TIMELINE_DRAWORDER:
        applyDrawOrder(reinterpret_cast<const spDrawOrderTimeline*>(timeline), skeleton, time, pose,
                       direction);
        return;
    case SP_TIMELINE_IKCONSTRAINT:
        applyIk(reinterpret_cast<const spIkConstraintTimeline*>(timeline), skeleton, time, alpha, pose,
                direction);
        return;
    case SP_TIMELINE_TRANSFORMCONSTRAINT:
        applyTransformConstraint(reinterpret_cast<const spTransformConstraintTimeline*>(timeline), skeleton,
                                 time, alpha, pose);
        return;
    case SP_TIMELINE_PATHCONSTRAINTPOSITION: {
        const auto* self = reinterpret_cast<const spPathConstraintPositionTimeline*>(timeline);
        spPathConstraint* constraint = skeleton->pathConstraints[self->pathConstraintIndex];
        // Hands over the live field and its setup value, which is all that separates this case
        // from the spacing one.
        applyPathValue(&self->super, self->frames, self->framesCount, constraint->position,
                       constraint->data->position, time, alpha, pose);
        return;
    }
    case SP_TIMELINE_PATHCONSTRAINTSPACING: {
        const auto* self = reinterpret_cast<const spPathConstraintSpacingTimeline*>(timeline);
        spPathConstraint* constraint = skeleton->pathConstraints[self->pathConstraintIndex];
        applyPathValue(&self->super, self->frames, self->framesCount, constraint->spacing,
                       constraint->data->spacing, time, alpha, pose);
        return;
    }
    case SP_TIMELINE_PATHCONSTRAINTMIX:
        applyPathMix(reinterpret_cast<const spPathConstraintMixTimeline*>(timeline), skeleton, time, alpha,
                     pose);
        return;
    }
}

void spTimeline_apply(const spTimeline* self, spSkeleton* skeleton, float lastTime, float time,
                      spEvent** firedEvents, int* eventsCount, float alpha, spMixPose pose,
                      spMixDirection direction) {
    // Other kinds produce no events, and without both output arguments there is nowhere to put
    // them. The null list makes applyEvents return at once.
    if (self->type != SP_TIMELINE_EVENT || !firedEvents || !eventsCount) {
        applyTimeline(self, skeleton, lastTime, time, nullptr, alpha, pose, direction);
        return;
    }
    std::vector<spEvent*> fired;
    applyTimeline(self, skeleton, lastTime, time, &fired, alpha, pose, direction);
    for (spEvent* event : fired) {
        // Appends from the caller's current count, so several calls can fill one array. The caller
        // must set the count beforehand and provide room for all events that may fire.
        firedEvents[(*eventsCount)++] = event;
    }
}

// ---- animations ----------------------------------------------------------------------------------------

spAnimation* spAnimation_create(const char* name, int timelinesCount) {
    auto* self = new spAnimation();
    self->name = copyString(name);
    // A negative count is treated as an animation without timelines, and the stored count then
    // matches the array.
    self->timelinesCount = std::max(0, timelinesCount);
    // The caller fills these entries, and the animation disposes them later. The duration is not
    // set here, and applyAnimation loops only once it is nonzero.
    self->timelines = newArray<spTimeline*>(self->timelinesCount);
    return self;
}

void spAnimation_dispose(spAnimation* self) {
    if (!self) {
        return;
    }
    for (int i = 0; i < self->timelinesCount; ++i) {
        // Null entries are accepted by spTimeline_dispose, so an animation whose list was only
        // partly filled can be disposed too.
        spTimeline_dispose(self->timelines[i]);
    }
    freeArray(self->timelines);
    freeString(self->name);
    delete self;
}

void spine_detail::applyAnimation(const spAnimation* self, spSkeleton* skeleton, float lastTime, float time,
                                  bool loop, std::vector<spEvent*>* events, float alpha, spMixPose pose,
                                  spMixDirection direction) {
    // A zero duration skips the wrapping, as fmod by zero would turn the time into NaN.
    if (loop && self->duration != 0) {
        // With duration 2, going from 1.9 to 2.1 becomes 1.9 to 0.1. lastTime is then greater than
        // time, which is how applyEvents recognises the wrap.
        time = std::fmod(time, self->duration);
        // A negative lastTime, such as -1 for a first call, passes through unchanged and stays
        // before a key at time 0, so that key fires.
        if (lastTime > 0) {
            lastTime = std::fmod(lastTime, self->duration);
        }
    }
    // Timelines run in list order on the same skeleton, so a later one mixes from what an earlier
    // one left. Fired events are grouped by timeline in that order too.
    for (int i = 0; i < self->timelinesCount; ++i) {
        applyTimeline(self->timelines[i], skeleton, lastTime, time, events, alpha, pose, direction);
    }
}

void spAnimation_apply(const spAnimation* self, spSkeleton* skeleton, float lastTime, float time, int loop,
                       spEvent** events, int* eventsCount, float alpha, spMixPose pose,
                       spMixDirection direction) {
    std::vector<spEvent*> fired;
    // If either output argument is missing, no list is passed and fired stays empty, so the loop
    // below does not touch the null pointer.
    applyAnimation(self, skeleton, lastTime, time, loop != 0, events && eventsCount ? &fired : nullptr, alpha,
                   pose, direction);
    for (spEvent* event : fired) {
        events[(*eventsCount)++] = event;
    }
}
