// The one reader of the frame's skeleton events: copies in the order raised, only skeleton events.
#include "engine/spineintegration/FrameSpineEvents.h"

#include "engine/core/Engine.h"
#include "engine/events/Event.h"
#include "engine/events/EventSystem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An event of another class, which the reader has to recognise as foreign and leave out.
class ForeignEvent : public Event {};

// Events are filed with a shared EventSystem, so the engine is reset on both sides to give each
// test an empty frame.
class FrameSpineEventsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTesting(); }
    void TearDown() override { Engine::ResetForTesting(); }
};

TEST_F(FrameSpineEventsTest, ReadsTheFramesSkeletonEventsInOrderAndPassesOverOtherEvents) {
    EXPECT_TRUE(ReadFrameSpineEvents().empty());
    SpineEventCreate(SpineEType::Start, "jog", "");
    // The foreign event is filed between the two others, so skipping it must neither end the
    // reading nor disturb the order.
    EventSystem::Instance().AddEvent(new ForeignEvent(), Animation, nullptr);
    SpineEventCreate(SpineEType::UserEvent, "jog", "footstep");
    const std::vector<SpineEvent> events = ReadFrameSpineEvents();
    ASSERT_EQ(events.size(), 2u) << "the foreign event is not a skeleton event";
    EXPECT_EQ(events[0].kind, SpineEType::Start);
    EXPECT_EQ(events[0].animationName, "jog");
    EXPECT_EQ(events[1].kind, SpineEType::UserEvent);
    EXPECT_EQ(events[1].eventName, "footstep");
    // `events` is kept across the new frame on purpose: its strings must not refer to events the
    // frame has dropped.
    EventSystem::Instance().NewFrame();
    EXPECT_TRUE(ReadFrameSpineEvents().empty()) << "a new frame has none";
    EXPECT_EQ(events[1].eventName, "footstep") << "the copies outlive the frame";
}

} // namespace
