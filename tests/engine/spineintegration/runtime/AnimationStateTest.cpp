// The animation state as timelines of calls and frames: which notifications arrive in which order, how
// entries are queued, and what cross-fades and layered tracks do to the pose.
#include "tests/engine/spineintegration/runtime/RuntimeTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace spine_test;

namespace {

// One bone; "turn" holds it at 90 degrees and slides it to x = 10, "still" holds it at 0 degrees, "grow"
// scales it 2x; "step" fires "tick" at 0.25 and 0.75 of its 1 s; "once" lasts half a second; "wild" keys
// angles no editor writes (a damaged file).
const char* const kSkeleton = R"({
  "skeleton": {"spine": "3.6.32"},
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "events": {"tick": {"int": 7}},
  "animations": {
    "turn": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 90}, {"time": 1, "angle": 90}],
                               "translate": [{"time": 0, "x": 10, "y": 0}]}}},
    "still": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}}},
    "grow": {"bones": {"arm": {"scale": [{"time": 0, "x": 2, "y": 2}, {"time": 1, "x": 2, "y": 2}]}}},
    "step": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}},
             "events": [{"time": 0.25, "name": "tick"}, {"time": 0.75, "name": "tick", "int": 8}]},
    "once": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 30}, {"time": 0.5, "angle": 30}]}}},
    "wild": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 1e30}, {"time": 1, "angle": -3e38}]}}}
  }
})";

// Each test gets its own skeleton and animation state. The listener set in SetUp turns
// notifications into lines of log_, so a test makes its calls, runs frames, and compares the log
// or the pose of the arm bone.
class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        data_ = readJson(nullptr, kSkeleton, &error);
        ASSERT_NE(data_, nullptr) << error;
        skeleton_.reset(spSkeleton_create(data_.get()));
        stateData_ = spAnimationStateData_create(data_.get());
        state_ = spAnimationState_create(stateData_);
        // The listener is a plain function pointer and can capture nothing, so the fixture travels
        // through rendererObject and is cast back there.
        state_->rendererObject = this;
        state_->listener = [](spAnimationState* state, spEventType type, spTrackEntry* entry,
                              spEvent* event) {
            // Indexed by the event type, so the order of these names has to match the order of the
            // spEventType values.
            static const char* const names[] = {"start", "interrupt", "end", "complete", "dispose", "event"};
            std::string line = std::string(names[type]) + " " + entry->animation->name;
            // Only key events carry an spEvent. The line becomes "event step tick 7" for those and
            // "start step" for the rest.
            if (event) {
                line += " " + std::string(event->data->name) + " " + std::to_string(event->intValue);
            }
            static_cast<AnimationStateTest*>(state->rendererObject)->log_.push_back(line);
        };
    }

    void TearDown() override {
        // The state goes before the state data it was created from. Disposing raises notifications
        // that still write to log_, which lives until the fixture itself is destroyed.
        spAnimationState_dispose(state_);
        spAnimationStateData_dispose(stateData_);
    }

    // One frame as the engine runs it.
    void frame(float dt) {
        // The order matters: update moves the times and switches entries, apply then poses the
        // bones and fires key events. Because update runs first, it decides on a switch with the
        // times of the previous apply, which is why many tests below need one more short frame.
        spAnimationState_update(state_, dt);
        spAnimationState_apply(state_, skeleton_.get());
        spSkeleton_updateWorldTransform(skeleton_.get());
    }

    std::vector<std::string> takeLog() {
        std::vector<std::string> log;
        // The swap leaves log_ empty, so each expectation sees only what arrived since the
        // previous takeLog.
        log.swap(log_);
        return log;
    }

    // Bones keep the order of the JSON: index 0 is "root", index 1 is "arm".
    spBone* arm() { return skeleton_->bones[1]; }

    // Members are destroyed in reverse order, so the skeleton goes before the data it was created
    // from. Keep data_ declared first.
    DataPtr data_;
    SkeletonPtr skeleton_;
    spAnimationStateData* stateData_ = nullptr;
    spAnimationState* state_ = nullptr;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

} // namespace

// Follows one track through a loop, a cross-fade, a queued switch and a clear. The times add up
// from step to step, so changing one frame shifts the expectations after it.
TEST_F(AnimationStateTest, NotificationsArriveInTheDocumentedOrder) {
    spAnimationStateData_setMixByName(stateData_, "step", "turn", 0.2f);
    ASSERT_NE(spAnimationState_setAnimationByName(state_, 0, "step", 1), nullptr);
    EXPECT_EQ(takeLog(), (Log{"start step"})) << "start arrives before set returns";

    // Applies "step" at time 0, so the next frame covers 0 to 0.5 and crosses only the first tick.
    // That key has no value of its own and reports the event's default 7; the second key overrides
    // it with 8.
    frame(0);
    frame(0.5f);
    EXPECT_EQ(takeLog(), (Log{"event step tick 7"}));
    frame(0.5f); // crosses 0.75 and the loop end
    EXPECT_EQ(takeLog(), (Log{"event step tick 8", "complete step"}));

    // The old entry is interrupted but not ended: it keeps playing as the source of the 0.2 s mix.
    spAnimationState_setAnimationByName(state_, 0, "turn", 0);
    EXPECT_EQ(takeLog(), (Log{"interrupt step", "start turn"}));
    // The two frames add up to 0.25 s, more than the mix of 0.2 s. They also bring the outgoing
    // "step" round to its tick at 0.25 again, yet nothing may be logged.
    frame(0.1f);
    frame(0.15f); // the mix reaches its duration
    EXPECT_EQ(takeLog(), (Log{}));
    frame(0.01f); // the update after the mix ends it
    EXPECT_EQ(takeLog(), (Log{"end step", "dispose step"}));

    // The delay of 0.5 counts from the start of "turn", which already stands at 0.26 (0.1 + 0.15 +
    // 0.01).
    spTrackEntry* queued = spAnimationState_addAnimationByName(state_, 0, "once", 0, 0.5f);
    ASSERT_NE(queued, nullptr);
    spAnimationState_addAnimationByName(state_, 0, "still", 0, 0);
    EXPECT_EQ(takeLog(), (Log{}));
    // The switch looks at the track time of the last apply: the frame after it passed the delay.
    frame(0.3f);
    EXPECT_EQ(takeLog(), (Log{}));
    // The frame before took "turn" from 0.26 to 0.56, but its update still saw 0.26. This update
    // sees 0.56, past the delay of 0.5, and switches.
    frame(0.01f);
    EXPECT_EQ(takeLog(), (Log{"interrupt turn", "start once"}));
    frame(0.01f); // no mix duration: the outgoing entry leaves after one frame
    EXPECT_EQ(takeLog(), (Log{"end turn", "dispose turn"}));
    // Takes "once" past its end at 0.5 s. The update of this frame still saw it short of that end,
    // so "still" stays in the queue.
    frame(0.5f);
    EXPECT_EQ(takeLog(), (Log{"complete once"}));

    // Has to come before another frame, which would start "still" and give it more than a dispose.
    spAnimationState_clearTrack(state_, 0);
    EXPECT_EQ(takeLog(), (Log{"end once", "dispose once", "dispose still"}))
        << "a queued entry that never played only gets dispose";
    EXPECT_EQ(spAnimationState_getCurrent(state_, 0), nullptr);
}

TEST_F(AnimationStateTest, ReplacingAnEntryNeverAppliedDoesNotMixFromIt) {
    spAnimationState_setAnimationByName(state_, 0, "still", 1);
    // Without this frame "still" would be an entry never applied either, and there would be
    // nothing to mix from.
    frame(0.1f);
    spAnimationState_setAnimationByName(state_, 0, "turn", 1);
    takeLog();
    // "turn" was never applied: "grow" replaces it and mixes from "still".
    spTrackEntry* entry = spAnimationState_setAnimationByName(state_, 0, "grow", 1);
    // An entry that was never shown still gets its full set of notifications, so a listener that
    // pairs start with end stays balanced.
    EXPECT_EQ(takeLog(), (Log{"interrupt turn", "end turn", "dispose turn", "start grow"}));
    // No mix duration is set for this pair, but the outgoing entry stays linked until a later
    // update removes it.
    ASSERT_NE(entry->mixingFrom, nullptr);
    EXPECT_STREQ(entry->mixingFrom->animation->name, "still");
}

// An unknown name yields null and leaves the track empty, with no notification, both when setting
// and when queuing.
TEST_F(AnimationStateTest, UnknownAnimationsChangeNothing) {
    EXPECT_EQ(spAnimationState_setAnimationByName(state_, 0, "nope", 1), nullptr);
    EXPECT_EQ(spAnimationState_addAnimationByName(state_, 0, "nope", 1, 0), nullptr);
    EXPECT_EQ(spAnimationState_getCurrent(state_, 0), nullptr);
    EXPECT_EQ(takeLog(), (Log{}));
}

TEST_F(AnimationStateTest, ACrossFadeBlendsWhatBothKeyAndFadesWhatOnlyOneKeys) {
    // A mix of one second makes the elapsed time equal to the share of the fade: after 0.25 s, the
    // rotation is 90 x 0.75 = 67.5 and x is 10 x 0.75 = 7.5.
    spAnimationStateData_setMixByName(stateData_, "turn", "grow", 1);
    spAnimationStateData_setMixByName(stateData_, "turn", "still", 1);
    spAnimationState_setAnimationByName(state_, 0, "turn", 1);
    // Applies "turn" once at time 0; an entry that was never applied would not be mixed from.
    frame(0);
    EXPECT_NEAR(arm()->rotation, 90, 1e-4f);
    EXPECT_NEAR(arm()->x, 10, 1e-4f);

    spAnimationState_setAnimationByName(state_, 0, "still", 1);
    struct Step {
        float dt, rotation, x;
    } const steps[] = {
        {0.25f, 67.5f, 7.5f}, // both key the rotation: 90 -> 0 by the mix; only "turn" keys x: back to setup
        {0.25f, 45, 5},
        {0.5f, 0, 0},
        {0.1f, 0, 0}, // mix over
    };
    for (const Step& s : steps) {
        frame(s.dt);
        EXPECT_NEAR(arm()->rotation, s.rotation, 1e-3f) << "after " << s.dt;
        EXPECT_NEAR(arm()->x, s.x, 1e-3f) << "after " << s.dt;
    }
    // The step of 0.1 s after the full second gave update the chance to drop the finished source
    // entry.
    EXPECT_EQ(spAnimationState_getCurrent(state_, 0)->mixingFrom, nullptr);

    // Only the incoming entry keys the scale: it grows from the setup pose by the mix.
    spAnimationStateData_setMixByName(stateData_, "still", "grow", 0.5f);
    spAnimationState_setAnimationByName(state_, 0, "grow", 1);
    // Half of the 0.5 s mix: the scale goes from the setup's 1 towards 2 and stands at 1 + 1 x 0.5
    // = 1.5.
    frame(0.25f);
    EXPECT_NEAR(arm()->scaleX, 1.5f, 1e-3f);
    frame(0.25f);
    EXPECT_NEAR(arm()->scaleX, 2, 1e-3f);
}

// The keyed angles lie countless turns away from 90 degrees, so the test checks only the bound on
// the result, not an exact angle.
TEST_F(AnimationStateTest, ACrossFadeToAnglesFarOutOfRangeStillEndsWithinAHalfTurn) {
    spAnimationStateData_setMixByName(stateData_, "turn", "wild", 1);
    spAnimationState_setAnimationByName(state_, 0, "turn", 1);
    frame(0);
    spAnimationState_setAnimationByName(state_, 0, "wild", 1);
    // The times reached are 0.25, 0.75 and 0.875, all inside the fade of one second. A rotation
    // that became NaN or infinite would fail the comparison too.
    for (const float dt : {0.25f, 0.5f, 0.125f}) {
        frame(dt);
        EXPECT_LE(std::fabs(arm()->rotation), 180.0f) << "after " << dt;
    }
}

TEST_F(AnimationStateTest, QueuedEntriesStartAfterTheirDelay) {
    struct Case {
        const char* what;
        float mix;
        float delay;
        float expectedStart; // track time of the first entry when the second becomes current
    } const cases[] = {
        {"a positive delay counts from the previous entry's start", 0, 0.3f, 0.3f},
        {"no delay: at the previous end", 0, 0, 1},
        {"no delay with a mix: the mix ends at the previous end", 0.25f, 0, 0.75f},
        {"a negative delay: that much earlier still", 0.25f, -0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        // The cases share one state, so each starts with empty tracks; otherwise the entries of
        // the case before would still be playing or queued.
        spAnimationState_clearTracks(state_);
        spAnimationStateData_setMixByName(stateData_, "step", "turn", c.mix);
        spAnimationState_setAnimationByName(state_, 0, "step", 1);
        // A delay of zero or less is turned into a time on the previous entry: its length, minus
        // the mix, plus the delay. For the last case that is 1 - 0.25 - 0.25 = 0.5. A positive
        // delay is kept as given.
        spTrackEntry* queued = spAnimationState_addAnimationByName(state_, 0, "turn", 0, c.delay);
        ASSERT_NE(queued, nullptr);
        EXPECT_NEAR(queued->delay, c.expectedStart, 1e-5f) << c.what;
        // It becomes current once the previous entry's track time has passed that point.
        float elapsed = 0;
        // The limit of 3 s ends the loop when the queued entry never becomes current; the check
        // below then fails instead of the test hanging.
        while (spAnimationState_getCurrent(state_, 0) != queued && elapsed < 3) {
            frame(0.01f);
            elapsed += 0.01f;
        }
        const float started = elapsed;
        // Allows two frames of 0.01 s and some rounding: the switch waits for the update after the
        // apply that reached the delay, and summed steps may miss the exact time by one frame.
        EXPECT_NEAR(started, c.expectedStart, 0.0201f) << c.what;
    }
}

// The empty animation keys nothing, so fading to it brings the bone back to its setup pose: 90
// degrees, 45 half way, then 0.
TEST_F(AnimationStateTest, EmptyAnimationsFadeBackToTheSetupPoseAndClearTheTrack) {
    spAnimationState_setAnimationByName(state_, 0, "turn", 1);
    frame(0);
    takeLog();
    spAnimationState_setEmptyAnimation(state_, 0, 0.5f);
    EXPECT_EQ(takeLog(), (Log{"interrupt turn", "start <empty>"}));
    frame(0.25f);
    EXPECT_NEAR(arm()->rotation, 45, 1e-3f);
    frame(0.25f);
    EXPECT_NEAR(arm()->rotation, 0, 1e-3f);
    // The mix reached its 0.5 s in the frame before, and this update removes "turn". The empty
    // entry remains current for now.
    frame(0.01f);
    // The empty animation lasts no time: it completes on its first frame.
    EXPECT_EQ(takeLog(), (Log{"complete <empty>", "end turn", "dispose turn"}));
    // The track is given up only when nothing is mixing out any more, hence one frame after "turn"
    // has left.
    frame(0.01f);
    EXPECT_EQ(takeLog(), (Log{"end <empty>", "dispose <empty>"}));
    EXPECT_EQ(spAnimationState_getCurrent(state_, 0), nullptr);
}

TEST_F(AnimationStateTest, HigherTracksLayerOnLowerOnes) {
    spAnimationState_setAnimationByName(state_, 0, "turn", 1);
    spTrackEntry* layer = spAnimationState_setAnimationByName(state_, 1, "still", 1);
    // Set on the returned entry before the first frame. The layer then moves the rotation a
    // quarter of the way from 90 to 0, which gives 67.5.
    layer->alpha = 0.25f;
    frame(0);
    // Track 1 keys the rotation at 0 with alpha 0.25 over track 0's 90.
    EXPECT_NEAR(arm()->rotation, 67.5f, 1e-3f);
    EXPECT_NEAR(arm()->x, 10, 1e-3f) << "track 1 leaves what it does not key";
    // Once the layer is gone, the next apply of track 0 alone sets the rotation back to 90;
    // nothing of the layer stays in the pose.
    spAnimationState_clearTrack(state_, 1);
    frame(0);
    EXPECT_NEAR(arm()->rotation, 90, 1e-3f);
}

TEST_F(AnimationStateTest, ListenersMayChangeTheStateWhileBeingNotified) {
    // Static because the listener cannot capture a local variable, and set to 0 below because a
    // static keeps its value when the test is repeated in one process.
    static int completes;
    completes = 0;
    spTrackEntry* entry = spAnimationState_setAnimationByName(state_, 0, "once", 0);
    entry->listener = [](spAnimationState* state, spEventType type, spTrackEntry*, spEvent*) {
        // Only the first complete changes the track, so a further one would show up in the count
        // and not set the animation again.
        if (type == SP_ANIMATION_COMPLETE && ++completes == 1) {
            spAnimationState_setAnimationByName(state, 0, "still", 1);
        }
    };
    frame(0);
    frame(0.6f);
    EXPECT_EQ(completes, 1);
    EXPECT_STREQ(spAnimationState_getCurrent(state_, 0)->animation->name, "still");
    // The complete must stand first, followed by the interrupt and start that the call inside the
    // listener raised.
    EXPECT_EQ(takeLog(), (Log{"start once", "complete once", "interrupt once", "start still"}));
}

// Builds each kind of entry a state can hold: a current one, one mixing out, one queued behind it,
// and one on a second track.
TEST_F(AnimationStateTest, DisposingTheStateRaisesDisposeForEveryEntryLeftInTrackOrder) {
    spAnimationStateData_setMixByName(stateData_, "still", "turn", 0.5f);
    spAnimationState_setAnimationByName(state_, 0, "still", 1);
    frame(0.1f);
    spAnimationState_setAnimationByName(state_, 0, "turn", 1); // mixing from "still"
    spAnimationState_addAnimationByName(state_, 0, "once", 0, 1);
    spAnimationState_setAnimationByName(state_, 1, "grow", 1);
    // Only 0.1 s of the 0.5 s mix has passed, so "still" is alive as the source of "turn" when the
    // state is disposed.
    frame(0.1f);
    takeLog();
    // Per-entry data freed by the entry's own listener: the sanitizer build reports it leaked otherwise.
    spTrackEntry* turn = spAnimationState_getCurrent(state_, 0);
    turn->userData = new std::string("per-entry data");
    turn->listener = [](spAnimationState*, spEventType type, spTrackEntry* entry, spEvent*) {
        // The string belongs to the entry until its dispose. Freeing it at an earlier notification
        // would leave userData dangling for the later ones.
        if (type == SP_ANIMATION_DISPOSE) {
            delete static_cast<std::string*>(entry->userData);
        }
    };

    spAnimationState_dispose(state_);
    // TearDown passes state_ to dispose as well, so the freed pointer must not stay here.
    state_ = nullptr;
    // Track 0 comes first with its current entry, then the one mixing out, then the queue; track 1
    // follows. No end is raised.
    EXPECT_EQ(takeLog(), (Log{"dispose turn", "dispose still", "dispose once", "dispose grow"}));
}

TEST_F(AnimationStateTest, QueuingBehindAVeryShortLoopWaitsForItsNextLoopEnd) {
    // A loop of 1e-30 s has run 1e29 loops after a tenth of a second: far more than any integer counts.
    std::string error;
    DataPtr data = readJson(nullptr, R"({"skeleton": {"spine": "3.6.32"}, "bones": [{"name": "root"}],
        "animations": {"blink": {"bones": {"root": {"rotate": [{"time": 1e-30, "angle": 5}]}}},
                       "rest": {}}})",
                            &error);
    ASSERT_NE(data, nullptr) << error;
    spAnimationStateData* stateData = spAnimationStateData_create(data.get());
    spAnimationState* state = spAnimationState_create(stateData);
    spAnimationState_setAnimationByName(state, 0, "blink", 1);
    spAnimationState_update(state, 0.1f);
    // With no delay, the entry starts at the end of the loop in progress. The loop is so short
    // that this equals the track time of 0.1 in float precision, so the count of loops must not
    // pass through an integer.
    spTrackEntry* rest = spAnimationState_addAnimationByName(state, 0, "rest", 0, 0);
    ASSERT_NE(rest, nullptr);
    EXPECT_NEAR(rest->delay, 0.1f, 1e-6f) << "the next loop end is right after the track time";
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(stateData);
}

TEST_F(AnimationStateTest, AFadeInDeformsAMeshNeverDeformedBeforeFullyOnItsFirstFrame) {
    // No earlier vertices to mix from: the first frame shows the key itself, later frames mix from the setup.
    std::string error;
    DataPtr data = readJson(nullptr, R"({"skeleton": {"spine": "3.6.32"}, "bones": [{"name": "root"}],
        "slots": [{"name": "rope", "bone": "root", "attachment": "rope"}],
        "skins": {"default": {"rope": {"rope": {"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                                                "vertices": [0, 0, 10, 0, 0, 10]}}}},
        "animations": {"rest": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}},
                       "bend": {"deform": {"default": {"rope": {"rope": [{"time": 0, "offset": 2,
                                                                          "vertices": [4, 4]}]}}}}}})",
                            &error);
    ASSERT_NE(data, nullptr) << error;
    SkeletonPtr skeleton(spSkeleton_create(data.get()));
    spAnimationStateData* stateData = spAnimationStateData_create(data.get());
    stateData->defaultMix = 0.2f;
    spAnimationState* state = spAnimationState_create(stateData);
    spSlot* rope = skeleton->slots[0];
    // The world transform is left out because the checks read only the slot's own vertices.
    auto step = [&](float dt) {
        spAnimationState_update(state, dt);
        spAnimationState_apply(state, skeleton.get());
    };
    spAnimationState_setAnimationByName(state, 0, "rest", 1);
    // Gives the fade an applied entry to start from.
    step(0.1f);
    spAnimationState_setAnimationByName(state, 0, "bend", 1);
    step(0.05f); // a quarter of the fade
    // Three vertices with x and y each. The key's offset of 2 skips the first vertex, so index 2
    // is the x of the second: 10 in the setup, 10 + 4 = 14 with the key.
    ASSERT_EQ(rope->attachmentVerticesCount, 6);
    EXPECT_NEAR(rope->attachmentVertices[2], 14, 1e-4f) << "the key in full";
    // Now the vertices do mix: 10 + 4 x 0.5 = 12. Had the first frame mixed as well, it would have
    // shown 11.
    step(0.05f); // half of the fade
    EXPECT_NEAR(rope->attachmentVertices[2], 12, 1e-4f) << "half way from the setup to the key";
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(stateData);
}

TEST_F(AnimationStateTest, AnInterruptedCrossFadeCarriesHowFarItGot) {
    stateData_->defaultMix = 0.4f;
    spAnimationState_setAnimationByName(state_, 0, "still", 1);
    frame(0.1f);
    spAnimationState_setAnimationByName(state_, 0, "turn", 1);
    frame(0.1f);
    frame(0.1f); // half way from "still" to "turn"
    // "grow" does not key the rotation, so the angle checked below comes from the interrupted fade
    // alone.
    spTrackEntry* grow = spAnimationState_setAnimationByName(state_, 0, "grow", 1);
    EXPECT_NEAR(grow->interruptAlpha, 0.5f, 1e-5f);
    // No time passes, so the pose must equal the one before the interruption: half of 90 is 45. A
    // jump would show 0 or 90.
    frame(0);
    EXPECT_NEAR(arm()->rotation, 45, 1e-3f) << "the interrupted fade's pose, not a jump to either end";
}

TEST_F(AnimationStateTest, AFadeOutHoldsTheLastKeyOfAnAnimationPlayedPastIt) {
    stateData_->defaultMix = 0.4f;
    spAnimationState_setAnimationByName(state_, 0, "once", 0); // 30 degrees, 0.5 s
    // Runs 0.4 s past the last key at 0.5 s. The entry does not loop, so it holds 30 degrees.
    frame(0.9f);
    spAnimationState_setAnimationByName(state_, 0, "still", 1);
    // Half of the 0.4 s mix: 30 x 0.5 = 15. An outgoing entry that lost its last key would give 0.
    frame(0.2f); // half way; "once" is far past its last key
    EXPECT_NEAR(arm()->rotation, 15, 1e-3f);
}

TEST_F(AnimationStateTest, FadingOutColoursAndAttachmentsReturnsToTheSetup) {
    std::string error;
    DataPtr data = readJson(nullptr, R"({"skeleton": {"spine": "3.6.32"}, "bones": [{"name": "root"}],
        "slots": [{"name": "face", "bone": "root", "attachment": "smile"}],
        "skins": {"default": {"face": {"smile": {"width": 4, "height": 4}, "frown": {"width": 4, "height": 4}}}},
        "animations": {"angry": {"slots": {"face": {"color": [{"time": 0, "color": "ff0000ff"}],
                                                    "attachment": [{"time": 0, "name": "frown"}]}}},
                       "calm": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}}}})",
                            &error);
    ASSERT_NE(data, nullptr) << error;
    SkeletonPtr skeleton(spSkeleton_create(data.get()));
    spAnimationStateData* stateData = spAnimationStateData_create(data.get());
    // Applies to both switches below, since no pair has a mix of its own. A step of 0.2 s is
    // therefore half a fade.
    stateData->defaultMix = 0.4f;
    spAnimationState* state = spAnimationState_create(stateData);
    auto step = [&](float dt) {
        spAnimationState_update(state, dt);
        spAnimationState_apply(state, skeleton.get());
    };
    spSlot* face = skeleton->slots[0];
    spAnimationState_setAnimationByName(state, 0, "angry", 1);
    step(0.1f);
    EXPECT_STREQ(face->attachment->name, "frown");
    EXPECT_NEAR(face->color.g, 0, 1e-5f);
    spAnimationState_setAnimationByName(state, 0, "calm", 1);
    step(0.2f); // half way
    // Red is 1 both in the key and in the setup white, so it must not move while green rises from
    // 0 to 0.5.
    EXPECT_NEAR(face->color.r, 1, 1e-5f);
    EXPECT_NEAR(face->color.g, 0.5f, 1e-5f) << "half way from red back to the setup white";
    EXPECT_STREQ(face->attachment->name, "smile") << "attachments of the entry fading out go back at once";
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(stateData);
}

TEST_F(AnimationStateTest, ANegativeScaleFlipsAtOnceInAFadeNeverPassingThroughZero) {
    // Fading in takes the sign of the key at once; fading out keeps the sign of what it returns to.
    std::string error;
    DataPtr data = readJson(nullptr, R"({"skeleton": {"spine": "3.6.32"}, "bones": [{"name": "root"}],
        "animations": {"mirror": {"bones": {"root": {"scale": [{"time": 0, "x": -3, "y": 1}]}}},
                       "plain": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}}}})",
                            &error);
    ASSERT_NE(data, nullptr) << error;
    SkeletonPtr skeleton(spSkeleton_create(data.get()));
    spAnimationStateData* stateData = spAnimationStateData_create(data.get());
    stateData->defaultMix = 0.4f;
    spAnimationState* state = spAnimationState_create(stateData);
    auto step = [&](float dt) {
        spAnimationState_update(state, dt);
        spAnimationState_apply(state, skeleton.get());
    };
    spBone* root = skeleton->bones[0];
    spAnimationState_setAnimationByName(state, 0, "plain", 1);
    step(0.1f);
    spAnimationState_setAnimationByName(state, 0, "mirror", 1);
    // A plain blend from 1 to -3 would cross zero a quarter of the way in and stand at -1 here.
    // With the sign taken at once, it is -1 + (-2 x 0.5) = -2.
    step(0.2f); // half way in
    EXPECT_NEAR(root->scaleX, -2, 1e-5f) << "from -1 (the setup's size, the key's sign) half way to -3";
    // Brings the mix to 0.5 s, past its 0.4 s, so the key counts in full.
    step(0.3f); // in full
    EXPECT_NEAR(root->scaleX, -3, 1e-5f);
    spAnimationState_setAnimationByName(state, 0, "plain", 1);
    // The same on the way back: 3 + (-2 x 0.5) = 2, where a plain blend from -3 to 1 would give
    // -1.
    step(0.2f); // half way out
    EXPECT_NEAR(root->scaleX, 2, 1e-5f) << "from 3 (the key's size, the setup's sign) half way to 1";
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(stateData);
}
