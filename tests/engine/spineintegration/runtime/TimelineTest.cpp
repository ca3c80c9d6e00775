// Every timeline kind applied at chosen times, the three curve kinds, skins and draw order keys.
#include "tests/engine/spineintegration/runtime/RuntimeTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace spine_test;

namespace {

// A small skeleton with round numbers, so that expected values can be worked out by hand. Both
// constraints start with all mixes at 0 and gain influence only through the keys of "bend". The
// slot "back" has no attachment and serves the draw order test. In the skins "red" and "blue" the
// placeholder stays "smile" while the attachment has a name of its own, which shows which skin it
// came from.
const char* const kSkeleton = R"({
  "skeleton": {"spine": "3.6.32"},
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "length": 10},
            {"name": "hand", "parent": "arm", "x": 10, "length": 10}, {"name": "goal", "parent": "root", "x": 20}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "face", "bone": "arm", "attachment": "smile", "dark": "000000"},
            {"name": "rope", "bone": "root", "attachment": "rope"},
            {"name": "back", "bone": "root"}],
  "ik": [{"name": "reach", "bones": ["arm", "hand"], "target": "goal", "mix": 0}],
  "transform": [{"name": "copy", "order": 1, "bones": ["goal"], "target": "arm", "rotateMix": 0, "translateMix": 0,
                 "scaleMix": 0, "shearMix": 0}],
  "skins": {
    "default": {"body": {"body": {"width": 10, "height": 10}},
                "face": {"smile": {"width": 4, "height": 4}, "frown": {"width": 4, "height": 4}},
                "rope": {"rope": {"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                                  "vertices": [0, 0, 10, 0, 0, 10]}}},
    "red": {"face": {"smile": {"name": "red-smile", "width": 8, "height": 8}}},
    "blue": {"face": {"smile": {"name": "blue-smile", "width": 6, "height": 6}}}
  },
  "animations": {
    "curves": {"bones": {"arm": {
        "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 100, "curve": "stepped"}, {"time": 2, "angle": 0,
                    "curve": [0.5, 0, 0.5, 1]}, {"time": 3, "angle": 100}],
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 10, "y": -10}],
        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 0.5}],
        "shear": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 20, "y": 40}]}}},
    "slots": {"slots": {"face": {
        "attachment": [{"time": 0.5, "name": "frown"}, {"time": 1, "name": null}],
        "twoColor": [{"time": 0, "light": "ffffffff", "dark": "000000"},
                     {"time": 1, "light": "ff0000ff", "dark": "00ff00"}]},
        "body": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00000080"}]}}},
    "order": {"drawOrder": [{"time": 0.5, "offsets": [{"slot": "body", "offset": 3}]}, {"time": 1}]},
    "bend": {"deform": {"default": {"rope": {"rope": [{"time": 0}, {"time": 1, "offset": 2,
                                                        "vertices": [4, 4]}]}}},
             "ik": {"reach": [{"time": 0, "mix": 0}, {"time": 1, "mix": 1, "bendPositive": false}]},
             "transform": {"copy": [{"time": 0}, {"time": 1, "rotateMix": 0.5, "translateMix": 0.25,
                                                  "scaleMix": 0, "shearMix": 1}]}}
  }
})";

class Timelines : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        data_ = readJson(nullptr, kSkeleton, &error);
        ASSERT_NE(data_, nullptr) << error;
        skeleton_.reset(spSkeleton_create(data_.get()));
    }

    // Poses the setup pose, then the animation at `time`.
    void poseAt(const char* animation, float time) {
        // Makes each call independent of the one before, so a test can pose several times in any
        // order, also backwards in time.
        spSkeleton_setToSetupPose(skeleton_.get());
        const spAnimation* found = spSkeletonData_findAnimation(data_.get(), animation);
        ASSERT_NE(found, nullptr) << animation;
        // With full alpha and the setup pose as the base, the result depends only on the keys and
        // the given time. No event buffer is passed, as these animations have no event keys.
        spAnimation_apply(found, skeleton_.get(), -1, time, 0, nullptr, nullptr, 1, SP_MIX_POSE_SETUP,
                          SP_MIX_DIRECTION_IN);
        spSkeleton_updateWorldTransform(skeleton_.get());
    }

    // The tests use the result of this and of slot() without a check, so the name must be one from
    // kSkeleton.
    spBone* bone(const char* name) { return spSkeleton_findBone(skeleton_.get(), name); }
    spSlot* slot(const char* name) { return spSkeleton_findSlot(skeleton_.get(), name); }

    // Must stay before skeleton_: the skeleton refers to this data and is destroyed first, in
    // reverse order of declaration.
    DataPtr data_;
    SkeletonPtr skeleton_;
};

// The bezier from (0,0) to (1,1) with handles (0.5, 0) and (0.5, 1), solved exactly for x.
float bezierY(float x) {
    // Finds the curve parameter s for the given x by halving the interval, which works because x
    // only grows with s. Sixty halvings go beyond what a float can resolve. For x = 0.25, s is
    // about 0.202 and the result about 0.106, so the key change has covered 10.6 degrees of 100
    // where a linear curve would give 25.
    float low = 0, high = 1;
    for (int i = 0; i < 60; ++i) {
        const float s = (low + high) / 2;
        const float bx = 3 * (1 - s) * (1 - s) * s * 0.5f + 3 * (1 - s) * s * s * 0.5f + s * s * s;
        (bx < x ? low : high) = s;
    }
    const float s = (low + high) / 2;
    // The first handle's y is 0, so its term drops out; the second handle's y is 1.
    return 3 * (1 - s) * s * s + s * s * s;
}

} // namespace

TEST_F(Timelines, RotationFollowsLinearSteppedAndBezierKeys) {
    // The curve of a key shapes the stretch up to the next key: linear from 0 s to 1 s, held from
    // 1 s to 2 s, bezier from 2 s to 3 s. The angles change by 100 degrees at most, below the 180
    // beyond which a rotate timeline would turn the shorter way round.
    struct Case {
        float time, angle, tolerance;
    } const cases[] = {
        {0.25f, 25, 1e-3f}, // linear
        {1.5f, 100, 1e-3f}, // stepped: holds the key
        // Bezier: the curve is sampled in ten segments, within 1% of the change of the exact curve.
        {2.25f, 100 * bezierY(0.25f), 1},
        {2.5f, 50, 1},
        {2.9f, 100 * bezierY(0.9f), 1},
        {5, 100, 1e-3f}, // past the last key
        {-1, 0, 1e-3f},  // before the first: setup
    };
    for (const Case& c : cases) {
        poseAt("curves", c.time);
        EXPECT_NEAR(bone("arm")->rotation, c.angle, c.tolerance) << "at " << c.time;
    }
}

TEST_F(Timelines, TranslateScaleAndShearKeys) {
    // Halfway between the two keys each value is the mean of both: x (0 + 10) / 2 = 5, scaleY (1 +
    // 0.5) / 2 = 0.75. The arm's setup has position 0 and scale 1, so the keyed values come
    // through unchanged.
    poseAt("curves", 0.5f);
    EXPECT_NEAR(bone("arm")->x, 5, 1e-4f);
    EXPECT_NEAR(bone("arm")->y, -5, 1e-4f);
    EXPECT_NEAR(bone("arm")->scaleX, 2, 1e-4f) << "scale keys multiply the setup scale";
    EXPECT_NEAR(bone("arm")->scaleY, 0.75f, 1e-4f);
    EXPECT_NEAR(bone("arm")->shearX, 10, 1e-4f);
    EXPECT_NEAR(bone("arm")->shearY, 20, 1e-4f);
}

TEST_F(Timelines, SlotAttachmentAndColourKeys) {
    poseAt("slots", 0.25f);
    EXPECT_STREQ(slot("face")->attachment->name, "smile") << "before the first attachment key: setup";
    poseAt("slots", 0.75f);
    EXPECT_STREQ(slot("face")->attachment->name, "frown");
    EXPECT_NEAR(slot("body")->color.r, 0.25f, 1e-3f);
    // The keyed alpha 80 is hexadecimal, 128 of 255 or about 0.502. Three quarters of the way from
    // 1 to it gives about 0.627.
    EXPECT_NEAR(slot("body")->color.a, 1 - 0.75f * (1 - 128 / 255.0f), 1e-3f);
    EXPECT_NEAR(slot("face")->color.r, 1, 1e-3f) << "two-colour keys set the light colour";
    EXPECT_NEAR(slot("face")->color.g, 0.25f, 1e-3f);
    // The slot has a dark colour only because its setup defines one; without it the pointer would
    // be null and the next line could not read it.
    ASSERT_NE(slot("face")->darkColor, nullptr);
    EXPECT_NEAR(slot("face")->darkColor->g, 0.75f, 1e-3f) << "two-colour keys set the dark colour";
    poseAt("slots", 1.5f);
    EXPECT_EQ(slot("face")->attachment, nullptr) << "a null key hides the attachment";
}

TEST_F(Timelines, DrawOrderKeysMoveSlotsAndReturnToSetup) {
    poseAt("order", 0.75f);
    // The setup order is body, face, rope, back. The offset 3 moves body from position 0 to 3, and
    // the slots without an offset close up in their old order.
    const char* const moved[] = {"face", "rope", "back", "body"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(skeleton_->drawOrder[i]->data->name, moved[i]) << i;
    }
    poseAt("order", 1.5f);
    EXPECT_STREQ(skeleton_->drawOrder[0]->data->name, "body") << "a key without offsets is the setup order";
}

TEST_F(Timelines, DeformAndConstraintKeys) {
    poseAt("bend", 0.5f);
    spSlot* rope = slot("rope");
    // Three vertices with x and y each. The key's "offset": 2 skips the first vertex, so its two
    // values change the second one, (10, 0), which halfway to the key becomes (12, 2).
    ASSERT_EQ(rope->attachmentVerticesCount, 6);
    EXPECT_NEAR(rope->attachmentVertices[2], 12, 1e-4f) << "setup 10 plus half of the keyed offset 4";
    EXPECT_NEAR(rope->attachmentVertices[3], 2, 1e-4f);
    float world[6];
    spVertexAttachment_computeWorldVertices(reinterpret_cast<spVertexAttachment*>(rope->attachment), rope, 0,
                                            6, world, 0, 2);
    // The rope hangs on the root, which stands unrotated at the origin, so world and local
    // coordinates are equal.
    EXPECT_NEAR(world[2], 12, 1e-4f) << "world vertices use the deform";

    spIkConstraint* reach = spSkeleton_findIkConstraint(skeleton_.get(), "reach");
    EXPECT_NEAR(reach->mix, 0.5f, 1e-4f);
    // A direction has no value in between, so unlike the mix it is not blended but stays that of
    // the last key passed.
    EXPECT_EQ(reach->bendDirection, 1) << "the bend of the key before";
    // The pointer found above stays usable, because posing again rewrites the values of the same
    // constraint object.
    poseAt("bend", 1.5f);
    EXPECT_EQ(reach->bendDirection, -1);
    spTransformConstraint* copy = spSkeleton_findTransformConstraint(skeleton_.get(), "copy");
    EXPECT_NEAR(copy->rotateMix, 0.5f, 1e-4f);
    EXPECT_NEAR(copy->translateMix, 0.25f, 1e-4f);
    EXPECT_NEAR(copy->shearMix, 1, 1e-4f);

    // Changing the attachment drops the deform.
    spSlot_setAttachment(rope, nullptr);
    // The deformed vertices fit only the attachment they were made for. Kept, they would be
    // applied to whatever the slot shows next.
    EXPECT_EQ(rope->attachmentVerticesCount, 0);
}

TEST_F(Timelines, SkinsSwapAttachmentsOfTheSamePlaceholder) {
    spSkeleton* skeleton = skeleton_.get();
    // No skin before: slots with a setup attachment take the new skin's attachment of that name.
    ASSERT_EQ(spSkeleton_setSkinByName(skeleton, "red"), 1);
    EXPECT_STREQ(slot("face")->attachment->name, "red-smile");
    EXPECT_STREQ(slot("body")->attachment->name, "body") << "not in the skin: left alone";
    // From a skin: what showed the old skin's attachment takes the new skin's one.
    ASSERT_EQ(spSkeleton_setSkinByName(skeleton, "blue"), 1);
    // The slot is matched by the attachment it shows: red-smile is what "red" holds under "smile",
    // so it is replaced by what "blue" holds under the same placeholder.
    EXPECT_STREQ(slot("face")->attachment->name, "blue-smile");
    // An unknown name changes nothing; null removes the skin (attachments stay until setup).
    EXPECT_EQ(spSkeleton_setSkinByName(skeleton, "green"), 0);
    EXPECT_STREQ(skeleton->skin->name, "blue");
    EXPECT_EQ(spSkeleton_setSkinByName(skeleton, nullptr), 1);
    EXPECT_EQ(skeleton->skin, nullptr);
    // Looks the setup name "smile" up again. With no skin set, only the default skin can answer,
    // so blue-smile finally goes away.
    spSkeleton_setSlotsToSetupPose(skeleton);
    EXPECT_STREQ(slot("face")->attachment->name, "smile") << "setup attachments come from the default skin";
    // Lookups: the skin first, then the default skin.
    spSkeleton_setSkinByName(skeleton, "red");
    EXPECT_STREQ(spSkeleton_getAttachmentForSlotName(skeleton, "face", "smile")->name, "red-smile");
    EXPECT_STREQ(spSkeleton_getAttachmentForSlotName(skeleton, "face", "frown")->name, "frown");
    // A name found in neither skin is reported as 0. The next call succeeds although "red" has no
    // "frown", because the default skin is searched as well.
    EXPECT_EQ(spSkeleton_setAttachment(skeleton, "face", "nothing"), 0);
    EXPECT_EQ(spSkeleton_setAttachment(skeleton, "face", "frown"), 1);
    EXPECT_STREQ(slot("face")->attachment->name, "frown");
}
