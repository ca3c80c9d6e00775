// The binary and JSON readers on the real editor export: the same skeleton data from both files, and the
// same poses frame by frame.
#include "tests/engine/spineintegration/runtime/RuntimeTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace spine_test;

namespace {

// The JSON export rounds values to two decimals, key times to four and curve handles to three; those
// differences add up along a bone chain a few hundred units long and grow on steep curves (the hip of
// "jump" rises 594 units along one curve). Two thousandths of the skeleton's height.
constexpr float kPoseTolerance = 1.5f;
// Bounds the four entries of a bone's world matrix, which for an unscaled bone are cosines and
// sines between -1 and 1. The distance tolerance of 1.5 would let almost any rotation pass there,
// so the axes need their own, much tighter limit.
constexpr float kAxisTolerance = 0.01f;

// Loads the atlas once per test and reads both exports against it, so each test starts from fresh
// data. A fatal failure or a skip in SetUp keeps the test body from running, which is why the
// tests use atlas_, binary_ and json_ without checking them again.
class RealExport : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fixtureFolder();
        if (folder_.empty()) {
            GTEST_SKIP() << "the editor export is not in ../shared/fixtures/spine-3.6 on this machine";
        }
        // The callback log is shared by all tests in the process. It has to be cleared before the
        // atlas is created, because that load creates the texture which ReadsTheExportAndItsAtlas
        // expects to find as the only entry.
        resetCallbacks();
        atlas_.reset(spAtlas_createFromFile((folder_ + "/spineboy.atlas").c_str(), nullptr));
        ASSERT_NE(atlas_, nullptr);
        std::string error;
        binary_ = readBinaryFile(atlas_.get(), folder_ + "/spineboy-ess.skel", &error);
        ASSERT_NE(binary_, nullptr) << error;
        json_ = readJsonFile(atlas_.get(), folder_ + "/spineboy-ess.json", &error);
        ASSERT_NE(json_, nullptr) << error;
    }

    std::string folder_;
    // Declared before the skeleton data because members are destroyed in reverse order: the data
    // goes first, and the atlas whose regions its attachments point to goes last.
    AtlasPtr atlas_;
    DataPtr binary_, json_;
};

// The JSON export writes two decimals; the binary keeps the editor's floats.
constexpr float kDataTolerance = 0.0051f;

// One step of an 8-bit channel is 1/255, about 0.0039. A limit of 0.003 absorbs float noise but
// still fails when a stored channel differs by a single step.
void expectSameColor(const spColor& a, const spColor& b, const std::string& what) {
    EXPECT_NEAR(a.r, b.r, 0.003f) << what;
    EXPECT_NEAR(a.g, b.g, 0.003f) << what;
    EXPECT_NEAR(a.b, b.b, 0.003f) << what;
    EXPECT_NEAR(a.a, b.a, 0.003f) << what;
}

// Compares the type first and fatally, since it decides which struct both pointers are cast to. A
// failed ASSERT leaves only this helper; the calling test carries on with the next attachment.
void expectSameAttachment(const spAttachment* a, const spAttachment* b, const std::string& where) {
    ASSERT_EQ(a->type, b->type) << where;
    EXPECT_STREQ(a->name, b->name) << where;
    if (a->type == SP_ATTACHMENT_REGION) {
        const auto* ra = reinterpret_cast<const spRegionAttachment*>(a);
        const auto* rb = reinterpret_cast<const spRegionAttachment*>(b);
        EXPECT_STREQ(ra->path, rb->path) << where;
        // Compares pointers, not contents. Both readers were given the same atlas, so equal paths
        // must lead to the very same region object.
        EXPECT_EQ(ra->rendererObject, rb->rendererObject) << where << ": both use the same atlas region";
        for (int i = 0; i < 8; ++i) {
            // The corners are calculated from the attachment's position, rotation, scale and size,
            // so the rounding of several JSON values adds up here. That is why they get the wide
            // pose tolerance and not the one for single values.
            EXPECT_NEAR(ra->offset[i], rb->offset[i], kPoseTolerance) << where << " corner float " << i;
            // Texture coordinates come from the shared atlas and not from either export, so
            // rounding in the JSON cannot reach them and they have to match to float precision.
            EXPECT_FLOAT_EQ(ra->uvs[i], rb->uvs[i]) << where << " uv " << i;
        }
        expectSameColor(ra->color, rb->color, where);
    } else {
        // The cast relies on the attachment's struct beginning with an spVertexAttachment, as that
        // of a mesh or a bounding box does.
        const auto* va = reinterpret_cast<const spVertexAttachment*>(a);
        const auto* vb = reinterpret_cast<const spVertexAttachment*>(b);
        // The three lengths are asserted before the loops, which run to a's counts but index b's
        // arrays too. With unequal lengths they would read past the shorter one.
        ASSERT_EQ(va->worldVerticesLength, vb->worldVerticesLength) << where;
        ASSERT_EQ(va->verticesCount, vb->verticesCount) << where;
        ASSERT_EQ(va->bonesCount, vb->bonesCount) << where;
        for (int i = 0; i < va->verticesCount; ++i) {
            EXPECT_NEAR(va->vertices[i], vb->vertices[i], kDataTolerance) << where << " vertex float " << i;
        }
        // Bone indices are integers and must match exactly. For vertices without bone weights
        // bonesCount is 0 and the loop does nothing.
        for (int i = 0; i < va->bonesCount; ++i) {
            EXPECT_EQ(va->bones[i], vb->bones[i]) << where;
        }
    }
}

// Compares two timelines found at the same position of the same animation. The property id
// combines the timeline's kind with the bone, slot or constraint it drives, so two timelines of
// one kind that merely swapped places are caught here, before their keys are compared.
void expectSameTimeline(const spTimeline* a, const spTimeline* b, const std::string& where) {
    ASSERT_EQ(a->type, b->type) << where;
    EXPECT_EQ(spTimeline_getPropertyId(a), spTimeline_getPropertyId(b)) << where;
    switch (a->type) {
    case SP_TIMELINE_ATTACHMENT: {
        const auto* ta = reinterpret_cast<const spAttachmentTimeline*>(a);
        const auto* tb = reinterpret_cast<const spAttachmentTimeline*>(b);
        ASSERT_EQ(ta->framesCount, tb->framesCount) << where;
        for (int i = 0; i < ta->framesCount; ++i) {
            EXPECT_NEAR(ta->frames[i], tb->frames[i], kDataTolerance) << where;
            // A null name is a key that hides the attachment. Replacing it by a text lets a hiding
            // key match another hiding key and gives a readable message when only one side has a
            // name.
            EXPECT_STREQ(ta->attachmentNames[i] ? ta->attachmentNames[i] : "(none)",
                         tb->attachmentNames[i] ? tb->attachmentNames[i] : "(none)")
                << where;
        }
        return;
    }
    case SP_TIMELINE_EVENT: {
        const auto* ta = reinterpret_cast<const spEventTimeline*>(a);
        const auto* tb = reinterpret_cast<const spEventTimeline*>(b);
        ASSERT_EQ(ta->framesCount, tb->framesCount) << where;
        for (int i = 0; i < ta->framesCount; ++i) {
            EXPECT_NEAR(ta->frames[i], tb->frames[i], kDataTolerance) << where;
            EXPECT_STREQ(ta->events[i]->data->name, tb->events[i]->data->name) << where;
            EXPECT_EQ(ta->events[i]->intValue, tb->events[i]->intValue) << where;
        }
        return;
    }
    // For these two kinds the comparison ends with the type and the property id checked above.
    case SP_TIMELINE_DRAWORDER:
    case SP_TIMELINE_DEFORM:
        return; // not in this export
    default: {
        // Every curve timeline: the key values and the sampled curves agree.
        const auto* ta = reinterpret_cast<const spBaseTimeline*>(a);
        const auto* tb = reinterpret_cast<const spBaseTimeline*>(b);
        ASSERT_EQ(ta->framesCount, tb->framesCount) << where;
        for (int i = 0; i < ta->framesCount; ++i) {
            EXPECT_NEAR(ta->frames[i], tb->frames[i], kDataTolerance) << where << " frame float " << i;
        }
        // framesCount counts floats, not keys. A rotate key holds time and angle, a colour key
        // time and four channels, and a translate, scale or shear key time, x and y. So 12 floats
        // of a translate timeline are 12 / 3 = 4 keys.
        const int keys = ta->framesCount / (a->type == SP_TIMELINE_ROTATE  ? 2
                                            : a->type == SP_TIMELINE_COLOR ? 5
                                                                           : 3);
        // Each pair of neighbouring keys owns 19 curve floats: the curve type, then x and y of the
        // nine points between ten segments. The last key starts no curve, hence keys - 1: four
        // keys give 3 * 19 = 57 floats, and a single key gives none.
        for (int i = 0; i < (keys - 1) * 19; ++i) {
            EXPECT_NEAR(ta->super.curves[i], tb->super.curves[i], kDataTolerance)
                << where << " curve float " << i;
        }
        return;
    }
    }
}

} // namespace

TEST_F(RealExport, ReadsTheExportAndItsAtlas) {
    // These values belong to one particular export and have to be updated together with the
    // fixture. The counts are checked on the binary data alone, since the next test compares the
    // JSON data's counts with them.
    EXPECT_STREQ(binary_->version, "3.6.32");
    EXPECT_STREQ(binary_->hash, "K7oDNcMxrFpZQBcQZLCdAEjLad8");
    EXPECT_EQ(binary_->bonesCount, 19);
    EXPECT_EQ(binary_->slotsCount, 21);
    EXPECT_EQ(binary_->animationsCount, 7);
    ASSERT_NE(binary_->defaultSkin, nullptr);
    ASSERT_EQ(callbacks().createdTextures.size(), 1u);
    // The atlas names its page without a folder. The path handed to the texture callback is that
    // name joined to the folder of the atlas file.
    EXPECT_EQ(callbacks().createdTextures[0], folder_ + "/spineboy.png");
    // After resetCallbacks the fake texture reports no size of its own, so the page keeps the size
    // written in the atlas file. The u and v checks below divide by it.
    EXPECT_EQ(atlas_->pages->width, 1024);
    EXPECT_EQ(atlas_->pages->height, 512);
    const spAtlasRegion* crosshair = spAtlas_findRegion(atlas_.get(), "crosshair");
    ASSERT_NE(crosshair, nullptr);
    EXPECT_EQ(crosshair->x, 794);
    EXPECT_EQ(crosshair->y, 167);
    // Regions are stored in pixels and turned into fractions of the page: u is 794 / 1024, about
    // 0.775, and v2 is the lower edge, (167 + 45) / 512, about 0.414.
    EXPECT_FLOAT_EQ(crosshair->u, 794 / 1024.0f);
    EXPECT_FLOAT_EQ(crosshair->v2, (167 + 45) / 512.0f);
}

// Bones, slots, skins, events, animations and timelines are paired by index, so both files must
// list them in the same order; only the attachments inside a skin are looked up by name. Each
// count is asserted before its loop because the loop also indexes the JSON side.
TEST_F(RealExport, BinaryAndJsonGiveTheSameSkeletonData) {
    EXPECT_NEAR(binary_->width, json_->width, kDataTolerance);
    EXPECT_NEAR(binary_->height, json_->height, kDataTolerance);
    ASSERT_EQ(binary_->bonesCount, json_->bonesCount);
    for (int i = 0; i < binary_->bonesCount; ++i) {
        const spBoneData* a = binary_->bones[i];
        const spBoneData* b = json_->bones[i];
        const std::string where = std::string("bone ") + a->name;
        EXPECT_STREQ(a->name, b->name);
        // Each skeleton data owns its bones, so parent pointers can never be equal across the two.
        // The parent's index is compared instead, with -1 for a bone that has no parent.
        EXPECT_EQ(a->parent ? a->parent->index : -1, b->parent ? b->parent->index : -1) << where;
        EXPECT_NEAR(a->x, b->x, kDataTolerance) << where;
        EXPECT_NEAR(a->y, b->y, kDataTolerance) << where;
        EXPECT_NEAR(a->rotation, b->rotation, kDataTolerance) << where;
        EXPECT_NEAR(a->scaleX, b->scaleX, kDataTolerance) << where;
        EXPECT_NEAR(a->scaleY, b->scaleY, kDataTolerance) << where;
        EXPECT_NEAR(a->shearX, b->shearX, kDataTolerance) << where;
        EXPECT_NEAR(a->shearY, b->shearY, kDataTolerance) << where;
        EXPECT_NEAR(a->length, b->length, kDataTolerance) << where;
        EXPECT_EQ(a->transformMode, b->transformMode) << where;
    }
    ASSERT_EQ(binary_->slotsCount, json_->slotsCount);
    for (int i = 0; i < binary_->slotsCount; ++i) {
        const spSlotData* a = binary_->slots[i];
        const spSlotData* b = json_->slots[i];
        const std::string where = std::string("slot ") + a->name;
        EXPECT_STREQ(a->name, b->name);
        EXPECT_EQ(a->boneData->index, b->boneData->index) << where;
        EXPECT_STREQ(a->attachmentName ? a->attachmentName : "(none)",
                     b->attachmentName ? b->attachmentName : "(none)")
            << where;
        EXPECT_EQ(a->blendMode, b->blendMode) << where;
        EXPECT_EQ(a->darkColor != nullptr, b->darkColor != nullptr) << where;
        expectSameColor(a->color, b->color, where);
    }
    ASSERT_EQ(binary_->skinsCount, json_->skinsCount);
    for (int s = 0; s < binary_->skinsCount; ++s) {
        const spSkin* a = binary_->skins[s];
        const spSkin* b = json_->skins[s];
        EXPECT_STREQ(a->name, b->name);
        // The same placeholders per slot (the two files may list them in another order).
        for (int slot = 0; slot < binary_->slotsCount; ++slot) {
            // Declared outside the loop because the number of names found in a is needed after it.
            // The loop ends at the null that follows the slot's last name.
            int count = 0;
            for (; const char* name = spSkin_getAttachmentName(a, slot, count); ++count) {
                const spAttachment* other = spSkin_getAttachment(b, slot, name);
                ASSERT_NE(other, nullptr) << name;
                expectSameAttachment(spSkin_getAttachment(a, slot, name), other,
                                     std::string("attachment ") + name);
            }
            // The loop proved that each name of a exists in b. That b has nothing left at this
            // position proves the reverse, so neither skin has an extra placeholder.
            EXPECT_EQ(spSkin_getAttachmentName(b, slot, count), nullptr) << "slot " << slot;
        }
    }
    ASSERT_EQ(binary_->eventsCount, json_->eventsCount);
    for (int i = 0; i < binary_->eventsCount; ++i) {
        EXPECT_STREQ(binary_->events[i]->name, json_->events[i]->name);
        EXPECT_EQ(binary_->events[i]->intValue, json_->events[i]->intValue);
        EXPECT_NEAR(binary_->events[i]->floatValue, json_->events[i]->floatValue, kDataTolerance);
    }
    ASSERT_EQ(binary_->animationsCount, json_->animationsCount);
    for (int i = 0; i < binary_->animationsCount; ++i) {
        const spAnimation* a = binary_->animations[i];
        const spAnimation* b = json_->animations[i];
        EXPECT_STREQ(a->name, b->name);
        EXPECT_NEAR(a->duration, b->duration, kDataTolerance) << a->name;
        ASSERT_EQ(a->timelinesCount, b->timelinesCount) << a->name;
        for (int t = 0; t < a->timelinesCount; ++t) {
            expectSameTimeline(a->timelines[t], b->timelines[t],
                               std::string(a->name) + " timeline " + std::to_string(t));
        }
    }
}

namespace {

// World transforms of every bone and world vertices of every shown attachment agree within tolerance.
void expectSamePose(const spSkeleton* a, const spSkeleton* b, float tolerance, const std::string& when) {
    // Parents come before their children in the bone array, so the first failure names the bone
    // where the difference starts and not one that inherited it. ASSERT ends only this call; the
    // caller goes on to the next frame.
    for (int i = 0; i < a->bonesCount; ++i) {
        const spBone* p = a->bones[i];
        const spBone* q = b->bones[i];
        const std::string where = when + " bone " + p->data->name;
        ASSERT_NEAR(p->worldX, q->worldX, tolerance) << where;
        ASSERT_NEAR(p->worldY, q->worldY, tolerance) << where;
        ASSERT_NEAR(p->a, q->a, kAxisTolerance) << where;
        ASSERT_NEAR(p->b, q->b, kAxisTolerance) << where;
        ASSERT_NEAR(p->c, q->c, kAxisTolerance) << where;
        ASSERT_NEAR(p->d, q->d, kAxisTolerance) << where;
    }
    for (int i = 0; i < a->slotsCount; ++i) {
        // Walks the draw order instead of the slot array, so that a difference in drawing order
        // shows up as well. The index check must come first, as the later checks assume that p and
        // q are the same slot.
        spSlot* p = a->drawOrder[i];
        spSlot* q = b->drawOrder[i];
        ASSERT_EQ(p->data->index, q->data->index) << when;
        // Either both slots show something or neither does. After this check, testing p alone is
        // enough to use both attachments.
        ASSERT_EQ(p->attachment == nullptr, q->attachment == nullptr) << when << " slot " << p->data->name;
        if (!p->attachment) {
            continue;
        }
        ASSERT_STREQ(p->attachment->name, q->attachment->name) << when;
        // Room for the four corners of a region, x and y each. Offset 0 and stride 2 in the calls
        // below write them without gaps.
        float vp[8], vq[8];
        if (p->attachment->type == SP_ATTACHMENT_REGION) {
            spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(p->attachment),
                                                    p->bone, vp, 0, 2);
            spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(q->attachment),
                                                    q->bone, vq, 0, 2);
            for (int k = 0; k < 8; ++k) {
                ASSERT_NEAR(vp[k], vq[k], tolerance) << when << " slot " << p->data->name << " float " << k;
            }
        }
        expectSameColor(p->color, q->color, when + " colour of " + p->data->name);
    }
}

} // namespace

TEST_F(RealExport, BinaryAndJsonGiveTheSamePosesFrameByFrame) {
    SkeletonPtr a(spSkeleton_create(binary_.get()));
    SkeletonPtr b(spSkeleton_create(json_.get()));
    for (int i = 0; i < binary_->animationsCount; ++i) {
        const spAnimation* animA = binary_->animations[i];
        const spAnimation* animB = json_->animations[i];
        // Applying an animation changes only what it has keys for. Without this reset, a bone or
        // slot keyed only by the previous animation would keep its last pose.
        spSkeleton_setToSetupPose(a.get());
        spSkeleton_setToSetupPose(b.get());
        // An event fires when its key lies after the last time and not after the current one.
        // Starting at -1 instead of 0 includes keys at time 0.
        float last = -1;
        // Sampled between the keys (the JSON rounds key times to 4 decimals) and held past the end.
        for (int frame = 0; frame <= static_cast<int>(animA->duration * 30) + 15; ++frame) {
            // The shift of 1/240 s is an eighth of a 1/30 s frame, so no sample falls on a key of
            // a 30 frames per second grid. Exactly on a key, a rounded time could put the two
            // skeletons on different sides of an attachment change or an event.
            const float time = frame / 30.0f + 1 / 240.0f;
            // The call gets no capacity, so one step must not fire more than these 16 events. The
            // counts start at zero for each frame because applying an animation adds to them.
            spEvent* eventsA[16];
            spEvent* eventsB[16];
            int countA = 0, countB = 0;
            spAnimation_apply(animA, a.get(), last, time, 0, eventsA, &countA, 1, SP_MIX_POSE_SETUP,
                              SP_MIX_DIRECTION_IN);
            spAnimation_apply(animB, b.get(), last, time, 0, eventsB, &countB, 1, SP_MIX_POSE_SETUP,
                              SP_MIX_DIRECTION_IN);
            last = time;
            // Applying an animation sets only local values. The world positions and axes that
            // expectSamePose reads are calculated here, so this has to come between the two.
            spSkeleton_updateWorldTransform(a.get());
            spSkeleton_updateWorldTransform(b.get());
            ASSERT_EQ(countA, countB) << animA->name << " at " << time;
            expectSamePose(a.get(), b.get(), kPoseTolerance,
                           std::string(animA->name) + " at " + std::to_string(time));
        }
    }
}

TEST_F(RealExport, TheRunAnimationFiresItsFootstepsOncePerLoop) {
    SkeletonPtr skeleton(spSkeleton_create(binary_.get()));
    spAnimationStateData* stateData = spAnimationStateData_create(binary_.get());
    spAnimationState* state = spAnimationState_create(stateData);
    // The listener is a plain C function pointer, so the lambda cannot capture anything and can
    // count only in statics. They are set to zero separately because a static keeps its value when
    // the test is repeated in one process.
    static int footsteps, completes;
    footsteps = completes = 0;
    state->listener = [](spAnimationState*, spEventType type, spTrackEntry*, spEvent* event) {
        // The type is tested before the event is touched: a track entry's start, end or completion
        // is reported through the same listener without an event.
        if (type == SP_ANIMATION_EVENT && std::string(event->data->name) == "footstep") {
            ++footsteps;
        }
        if (type == SP_ANIMATION_COMPLETE) {
            ++completes;
        }
    };
    const spAnimation* run = spSkeletonData_findAnimation(binary_.get(), "run");
    ASSERT_NE(run, nullptr);
    // Counts the event keys of any name, while the listener counts only footsteps. The bounds at
    // the end therefore hold only as long as each event key in "run" is a footstep.
    int keyed = 0;
    for (int t = 0; t < run->timelinesCount; ++t) {
        if (run->timelines[t]->type == SP_TIMELINE_EVENT) {
            keyed += reinterpret_cast<const spEventTimeline*>(run->timelines[t])->framesCount;
        }
    }
    // With no keys the bounds below would be 0 and 1, and an animation that never fires would
    // pass.
    ASSERT_GT(keyed, 0);
    ASSERT_NE(spAnimationState_setAnimationByName(state, 0, "run", 1), nullptr);
    // Three loops and a bit in 1/60 s steps.
    const int steps = static_cast<int>(run->duration * 3 * 60) + 2;
    for (int i = 0; i < steps; ++i) {
        spAnimationState_update(state, 1 / 60.0f);
        spAnimationState_apply(state, skeleton.get());
        spSkeleton_updateWorldTransform(skeleton.get());
    }
    EXPECT_EQ(completes, 3);
    // Every key of three loops fires once (a key at the start fires again on the fourth loop's start).
    EXPECT_GE(footsteps, keyed * 3);
    EXPECT_LE(footsteps, keyed * 3 + 1);
    // The state refers to its state data, so it is disposed first. The skeleton is released by its
    // own pointer when the test ends.
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(stateData);
}

TEST(DemoSkeletons, TheBinaryReaderScalesPositionsAndLengthsButNotAnglesOrTimes) {
    // The project's own skeleton, read at two scales: what is a distance doubles, angles and factors stay.
    const std::string file = std::string(VELMORA_SOURCE_DIR) + "/demo/Spine/Ysel.skel";
    std::string error;
    // No atlas is needed, since only bones and key frames are compared.
    DataPtr one = readBinaryFile(nullptr, file, &error, 1);
    ASSERT_NE(one, nullptr) << error;
    DataPtr two = readBinaryFile(nullptr, file, &error, 2);
    ASSERT_NE(two, nullptr) << error;
    int lengths = 0;
    for (int i = 0; i < one->bonesCount; ++i) {
        const spBoneData* a = one->bones[i];
        const spBoneData* b = two->bones[i];
        EXPECT_FLOAT_EQ(b->length, 2 * a->length) << a->name;
        EXPECT_FLOAT_EQ(b->x, 2 * a->x) << a->name;
        EXPECT_FLOAT_EQ(b->rotation, a->rotation) << a->name;
        EXPECT_FLOAT_EQ(b->scaleX, a->scaleX) << a->name;
        // Zero doubled is still zero, so a bone without length passes at any scale. Counting the
        // others makes sure the length check has tested something.
        lengths += a->length != 0;
    }
    EXPECT_GT(lengths, 0);
    int translates = 0;
    for (int i = 0; i < one->animationsCount; ++i) {
        for (int t = 0; t < one->animations[i]->timelinesCount; ++t) {
            const spTimeline* timeline = one->animations[i]->timelines[t];
            // These two kinds share the layout time, x, y, which the steps of three below depend
            // on. Scale timelines are included as the counterexample: their values are factors and
            // must stay the same.
            if (timeline->type != SP_TIMELINE_TRANSLATE && timeline->type != SP_TIMELINE_SCALE) {
                continue;
            }
            const auto* a = reinterpret_cast<const spBaseTimeline*>(timeline);
            const auto* b = reinterpret_cast<const spBaseTimeline*>(two->animations[i]->timelines[t]);
            // A translate key of (100, -50) must read as (200, -100) at scale 2, while a scale key
            // of (2, 1) stays (2, 1).
            const float factor = timeline->type == SP_TIMELINE_TRANSLATE ? 2 : 1;
            translates += timeline->type == SP_TIMELINE_TRANSLATE;
            for (int f = 0; f < a->framesCount; f += 3) {
                EXPECT_FLOAT_EQ(b->frames[f], a->frames[f]) << "key times never scale";
                EXPECT_FLOAT_EQ(b->frames[f + 1], factor * a->frames[f + 1]);
                EXPECT_FLOAT_EQ(b->frames[f + 2], factor * a->frames[f + 2]);
            }
        }
    }
    EXPECT_GT(translates, 0);
}

// An export leaves out values that equal their default, so the reader has to fill them in. For
// scale components and mixes that default is 1: a 0 would flatten the bone or switch the
// constraint off.
TEST(JsonDefaults, MissingScaleComponentsAndConstraintMixesAreOne) {
    std::string error;
    DataPtr data = readJson(nullptr, R"({"skeleton": {"spine": "3.6.32"},
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
        "transform": [{"name": "copy", "bones": ["arm"], "target": "root"}],
        "animations": {"stretch": {"bones": {"arm": {"scale": [{"time": 0, "x": 2}, {"time": 1, "y": 3}]}}}}})",
                            &error);
    ASSERT_NE(data, nullptr) << error;
    const spTransformConstraintData* copy = data->transformConstraints[0];
    EXPECT_FLOAT_EQ(copy->rotateMix, 1);
    EXPECT_FLOAT_EQ(copy->translateMix, 1);
    EXPECT_FLOAT_EQ(copy->scaleMix, 1);
    EXPECT_FLOAT_EQ(copy->shearMix, 1);
    EXPECT_FLOAT_EQ(copy->offsetScaleX, 0) << "offsets default to none";
    const auto* scale = reinterpret_cast<const spBaseTimeline*>(data->animations[0]->timelines[0]);
    // Two keys of three floats each. The array must read 0, 2, 1 for the first key and 1, 1, 3 for
    // the second, with the filled-in 1 once as y and once as x.
    ASSERT_EQ(scale->framesCount, 6);
    EXPECT_FLOAT_EQ(scale->frames[1], 2);
    EXPECT_FLOAT_EQ(scale->frames[2], 1) << "a missing y of a scale key";
    EXPECT_FLOAT_EQ(scale->frames[4], 1) << "a missing x of a scale key";
    EXPECT_FLOAT_EQ(scale->frames[5], 3);
}
