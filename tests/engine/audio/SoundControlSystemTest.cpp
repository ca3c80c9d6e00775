// The sound table against one frame's skeleton events at a time: what each frame queues with the audio
// facility, in order. The queues are read back, not played.
#include "engine/audio/SoundControlSystem.h"

#include "engine/audio/AudioHandler.h"
#include "engine/core/Engine.h"
#include "engine/events/EventSystem.h"
#include "engine/spineintegration/SpineEvent.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The expected paths are written out in full and compared as exact strings with what the queues
// hold.
constexpr const char* kSuck = "event:/SFX/Lamp/Lamp_suck";
constexpr const char* kStop = "event:/SFX/Lamp/Lamp_stop";
constexpr const char* kRelease = "event:/SFX/Lamp/Lamp_release";
constexpr const char* kGrass = "event:/SFX/Ysel/Footsteps/Grass";
constexpr const char* kPlant = "event:/SFX/Plants/Platform_Plant_Active";
constexpr const char* kParticles = "event:/SFX/Lamp/Release_particles";

// One skeleton event to raise: the three arguments of SpineEventCreate in their order. The event
// name stays empty except for user events.
struct Raised {
    SpineEType kind;
    std::string animation;
    std::string event;
};

// What one frame queued: the paths played and the paths stopped, each in queue order.
struct Queued {
    std::vector<std::string> plays;
    std::vector<std::string> stops;
    // Compares element by element, so order and repeats count: two footsteps are not equal to one.
    bool operator==(const Queued&) const = default;
};

// GoogleTest finds this operator by argument lookup and prints both sides of a failed comparison
// with it instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Queued& queued) {
    out << "plays {";
    for (const std::string& path : queued.plays) {
        out << " " << path;
    }
    out << " } stops {";
    for (const std::string& path : queued.stops) {
        out << " " << path;
    }
    return out << " }";
}

class SoundControlSystemTest : public ::testing::Test {
protected:
    // The table and the queues are reached through static access and outlive a test object, hence
    // a reset on both sides of each test. No table exists after it: a test that wants one calls
    // Init itself.
    void SetUp() override { Engine::ResetForTesting(); }
    void TearDown() override { Engine::ResetForTesting(); }

    // Raises the events as the animation update does, runs the sound step and empties both queues,
    // checking that every request is a plain full-volume play or a stop.
    static Queued RunFrame(const std::vector<Raised>& raised) {
        // Separates this call from the one before. The row that interrupts the charge expects no
        // play, although the row before it raised the charge's start.
        EventSystem::Instance().NewFrame();
        for (const Raised& event : raised) {
            SpineEventCreate(event.kind, event.animation, event.event);
        }
        SoundControlSystem::Update();
        Queued queued;
        // The loop pops in its step expression, after the body has copied the path; the reference
        // to the front element is dead from then on.
        for (; !AudioHandler::playEvents.empty(); AudioHandler::playEvents.pop()) {
            const PlayEvent& play = AudioHandler::playEvents.front();
            // EXPECT, not ASSERT: a fatal assertion cannot be used in a function that returns a
            // value, and the rest of the queue must be emptied even after a mismatch.
            EXPECT_EQ(play.paramIndex, -1) << play.path;
            EXPECT_FLOAT_EQ(play.paramValue, -1.0f) << play.path;
            EXPECT_FLOAT_EQ(play.volume, 1.0f) << play.path;
            queued.plays.push_back(play.path);
        }
        // Stops travel in a queue of their own, so the result tells the order among plays and
        // among stops, but not between a play and a stop.
        for (; !AudioHandler::changeEvents.empty(); AudioHandler::changeEvents.pop()) {
            const ChangeEvent& change = AudioHandler::changeEvents.front();
            EXPECT_EQ(change.action, ChangeEvent::Stop) << change.path;
            EXPECT_FLOAT_EQ(change.value, -1.0f) << change.path;
            EXPECT_FLOAT_EQ(change.paramValue, -1.0f) << change.path;
            queued.stops.push_back(change.path);
        }
        return queued;
    }
};

TEST_F(SoundControlSystemTest, EachFrameQueuesWhatItsSkeletonEventsAskFor) {
    using K = SpineEType;
    struct Frame {
        const char* what;
        std::vector<Raised> raised;
        Queued expected;
    };
    // The last member reads as plays, then stops: {{kStop}, {kSuck}} is one play of kStop and one
    // stop of kSuck, and {} is neither.
    const Frame frames[] = {
        {"no events", {}, {}},
        {"charge starts", {{K::Start, "charge", ""}}, {{kSuck}, {}}},
        {"charge is interrupted", {{K::Interrupt, "charge", ""}}, {{}, {kSuck}}},
        {"charge ends", {{K::End, "charge", ""}}, {{kStop}, {}}},
        {"interrupt and end in one frame",
         {{K::Interrupt, "charge", ""}, {K::End, "charge", ""}},
         {{kStop}, {kSuck}}},
        {"completion, disposal and unknown kinds bind nothing",
         {{K::Complete, "charge", ""}, {K::Dispose, "charge", ""}, {K::Unknown, "charge", ""}},
         {}},
        {"a user event named charge is not the charge animation", {{K::UserEvent, "jog", "charge"}}, {}},
        {"a footstep keyed in the charge animation plays the step only",
         {{K::UserEvent, "charge", "footstep"}},
         {{kGrass}, {}}},
        {"an animation named footstep is not a footstep", {{K::Start, "footstep", ""}}, {}},
        {"two footsteps queue two plays",
         {{K::UserEvent, "jog", "footstep"}, {K::UserEvent, "jog", "footstep"}},
         {{kGrass, kGrass}, {}}},
        {"names match exactly",
         {{K::Start, "Charge", ""}, {K::Start, "charge ", ""}, {K::UserEvent, "jog", "Footstep"}},
         {}},
        {"requests follow the table, not the order raised",
         {{K::UserEvent, "jog", "footstep"}, {K::Start, "charge", ""}},
         {{kSuck, kGrass}, {}}},
        {"the other bindings",
         {{K::Start, "uncharge", ""},
          {K::Start, "grow", ""},
          {K::Interrupt, "grow", ""},
          {K::Start, "shrink", ""},
          {K::Interrupt, "shrink", ""},
          {K::Start, "lantern_succ", ""}},
         {{kRelease, kPlant, kPlant, kParticles}, {kPlant, kPlant}}},
        {"ends of the plant and lantern animations bind nothing",
         {{K::End, "grow", ""},
          {K::End, "shrink", ""},
          {K::Interrupt, "uncharge", ""},
          {K::End, "lantern_succ", ""}},
         {}},
    };
    // One Init serves all rows; the table stays while RunFrame clears the events and the queues
    // between them.
    SoundControlSystem::Init();
    for (const Frame& frame : frames) {
        EXPECT_EQ(RunFrame(frame.raised), frame.expected) << frame.what;
    }
}

TEST_F(SoundControlSystemTest, TheTableIsBuiltOnceHoweverOftenInitRunsAndTheResetEmptiesIt) {
    const std::vector<Raised> charge = {{SpineEType::Start, "charge", ""}};
    EXPECT_EQ(RunFrame(charge), Queued{}) << "no table before Init";
    SoundControlSystem::Init();
    SoundControlSystem::Init();
    // The extra parentheses keep the preprocessor from splitting the braced value at its comma
    // into two macro arguments.
    EXPECT_EQ(RunFrame(charge), (Queued{{kSuck}, {}})) << "a second Init does not double the requests";
    // The same frame that queued a play a moment ago must queue nothing now, until another Init.
    Engine::ResetForTesting();
    EXPECT_EQ(RunFrame(charge), Queued{}) << "the one reset empties the table";
}

} // namespace
