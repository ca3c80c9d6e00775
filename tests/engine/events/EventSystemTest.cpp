// The per-frame event store: where events are filed, in which order they are read back, and that the store
// frees every event at the start of the next frame.
#include "engine/events/EventSystem.h"

#include "engine/events/Event.h"
#include "engine/objects/GameObject.h"
#include "tests/engine/physics/WorldFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Records its own destruction, so the test sees the store free it.
class CountedEvent : public Event {
public:
    CountedEvent(int tag, int& freed) : tag(tag), freed(freed) {}
    // The counter belongs to the test, so it can be read after the event itself is gone.
    ~CountedEvent() override { ++freed; }
    int tag;

private:
    int& freed;
};

// The cast is unchecked and valid only because these tests file nothing but CountedEvent; an event
// of another class here would be undefined behaviour. An empty list gives an empty vector.
std::vector<int> TagsOf(const EventSystem::EventList& events) {
    std::vector<int> tags;
    for (Event* event : events) {
        tags.push_back(static_cast<CountedEvent*>(event)->tag);
    }
    return tags;
}

using EventSystemTest = world_testing::WorldTest;

// The tags are interleaved on purpose: 1 and 3 go to one object with 2 for the other in between,
// so a store that mixed objects or types would return wrong tags or a wrong order.
TEST_F(EventSystemTest, EventsAreFiledPerObjectAndTypeInArrivalOrder) {
    EventSystem& events = EventSystem::Instance();
    GameObject* first = world_testing::MakeObject("first", {});
    GameObject* second = world_testing::MakeObject("second", {});
    int freed = 0;
    events.AddEvent(new CountedEvent(1, freed), Collision, second);
    events.AddEvent(new CountedEvent(2, freed), Collision, first);
    events.AddEvent(new CountedEvent(3, freed), Collision, second);
    events.AddEvent(new CountedEvent(4, freed), Animation, first);
    events.AddEvent(new CountedEvent(5, freed), Animation, nullptr);
    events.AddEvent(new CountedEvent(6, freed), Collision, nullptr);

    EXPECT_EQ(TagsOf(events.GetEvents(Collision, second)), (std::vector<int>{1, 3}));
    EXPECT_EQ(TagsOf(events.GetEvents(Collision, first)), (std::vector<int>{2}));
    EXPECT_EQ(TagsOf(events.GetEvents(Animation, first)), (std::vector<int>{4}));
    EXPECT_TRUE(events.GetEvents(Animation, second).empty()) << "an entry has its own list per type";
    EXPECT_EQ(TagsOf(events.GetEvents(Animation, nullptr)), (std::vector<int>{5})) << "null: the global list";
    EXPECT_EQ(TagsOf(events.GetEvents(Collision, nullptr)), (std::vector<int>{6}));
    // The second object leads because tag 1 arrived before tag 2. Events filed under null do not
    // show up among the objects.
    EXPECT_EQ(events.ObjectsWithEvents(), (std::vector<GameObject*>{second, first}))
        << "order of first event";
    // Reading the lists neither consumes nor frees events.
    EXPECT_EQ(freed, 0);
}

TEST_F(EventSystemTest, UnknownObjectsNullEventsAndUnknownTypesGiveEmptyLists) {
    EventSystem& events = EventSystem::Instance();
    GameObject* quiet = world_testing::MakeObject("quiet", {});
    EXPECT_TRUE(events.GetEvents(Collision, quiet).empty());

    events.AddEvent(nullptr, Collision, quiet);
    EXPECT_TRUE(events.ObjectsWithEvents().empty()) << "a null event creates no entry";

    int freed = 0;
    // AddEvent takes ownership even when it cannot file the event, so the caller must not touch or
    // delete it afterwards.
    events.AddEvent(new CountedEvent(1, freed), static_cast<EventType>(7), quiet);
    EXPECT_EQ(freed, 1) << "an event of no list is freed at once, not leaked";
    // Reading with a type outside the known range also gives an empty list, here on the global
    // side.
    EXPECT_TRUE(events.GetEvents(static_cast<EventType>(-1), nullptr).empty());
}

TEST_F(EventSystemTest, NewFrameFreesEveryEventAndForgetsEveryObject) {
    EventSystem& events = EventSystem::Instance();
    GameObject* object = world_testing::MakeObject("object", {});
    int freed = 0;
    // Three rounds with one object event and one global event each make the six frees expected
    // below, so both kinds of list must be emptied.
    for (int tag = 0; tag < 3; ++tag) {
        events.AddEvent(new CountedEvent(tag, freed), Collision, object);
        events.AddEvent(new CountedEvent(tag, freed), Animation, nullptr);
    }
    events.NewFrame();
    EXPECT_EQ(freed, 6);
    EXPECT_TRUE(events.GetEvents(Collision, object).empty());
    EXPECT_TRUE(events.GetEvents(Animation, nullptr).empty());
    EXPECT_TRUE(events.ObjectsWithEvents().empty());

    // NewFrame drops the object's entry but not the object, so the same pointer can be filed under
    // again. Tag 9 alone shows that no old tag survived.
    events.AddEvent(new CountedEvent(9, freed), Collision, object);
    EXPECT_EQ(TagsOf(events.GetEvents(Collision, object)), (std::vector<int>{9}))
        << "the next frame starts fresh";
}

} // namespace
