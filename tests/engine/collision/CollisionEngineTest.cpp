// The pair loop: which pairs give events, how many, under which object and in which order, and that the
// broad phase finds exactly what testing all pairs finds.
#include "engine/collision/CollisionEngine.h"

#include "engine/collision/ColliderBox.h"
#include "engine/collision/ColliderCircle.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/collision/ContactPairs.h"
#include "engine/events/EventSystem.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/WorldFixture.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using world_testing::MakeObject;

// The cast relies on everything filed under Collision being a CollisionEvent. The reference does
// not own the event, so use it only while the event system still holds it.
const CollisionEvent& EventAt(GameObject* object, std::size_t index) {
    return *static_cast<CollisionEvent*>(EventSystem::Instance().GetEvents(Collision, object).at(index));
}

std::size_t EventCount(GameObject* object) {
    return EventSystem::Instance().GetEvents(Collision, object).size();
}

// Tests do not register their colliders: once the engine is initialized, those attached through
// MakeObject or AddComponent turn up in Colliders() by themselves.
class CollisionEngineTest : public world_testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine.Initialize();
    }
    void TearDown() override {
        // Shut down in the reverse order of SetUp, while the world still exists.
        engine.Shutdown();
        WorldTest::TearDown();
    }
    CollisionEngine engine;
};

TEST_F(CollisionEngineTest, ATouchingPairGivesOneEventPerObjectWithOppositePushOuts) {
    auto* leftBox = new ColliderBox(1, 1, 0);
    auto* rightBox = new ColliderBox(1, 1, 0);
    GameObject* left = MakeObject("left", {0.0f, 0.0f, 0.0f}, leftBox);
    // The left box ends at x 0.5 and the right one begins at 0.3, so they overlap by 0.2 and the
    // left box is pushed by -0.2 in x.
    GameObject* right = MakeObject("right", {0.8f, 0.0f, 0.0f}, rightBox);
    engine.OnUpdate(0.016f);

    ASSERT_EQ(EventCount(left), 1u);
    ASSERT_EQ(EventCount(right), 1u);
    const CollisionEvent& seenByLeft = EventAt(left, 0);
    const CollisionEvent& seenByRight = EventAt(right, 0);
    EXPECT_NEAR(seenByLeft.pushOut.x, -0.2f, 1e-5f);
    EXPECT_NEAR(seenByLeft.pushOut.y, 0.0f, 1e-5f);
    EXPECT_EQ(seenByLeft.side, CollisionSide::Left);
    EXPECT_EQ(seenByLeft.otherObject, right);
    EXPECT_EQ(seenByRight.pushOut.x, -seenByLeft.pushOut.x);
    EXPECT_EQ(seenByRight.pushOut.y, -seenByLeft.pushOut.y);
    EXPECT_EQ(seenByRight.side, CollisionSide::Right);
    EXPECT_EQ(seenByRight.otherObject, left);
    EXPECT_EQ(EventSystem::Instance().ObjectsWithEvents(), (std::vector<GameObject*>{left, right}))
        << "the first collider's object is filed first";
}

TEST_F(CollisionEngineTest, ContactsAreFiledInPairOrderAndNeverWithinOneObject) {
    // Three overlapping objects; "middle" holds two colliders that overlap each other.
    GameObject* first = MakeObject("first", {0.0f, 0.0f, 0.0f}, new ColliderCircle(1.0f));
    GameObject* middle =
        MakeObject("middle", {1.0f, 0.0f, 0.0f}, new ColliderBox(1, 1, 0), new ColliderCircle(0.5f));
    // This box begins at x 1, exactly where the first circle ends. The counts below show that
    // touching without overlap gives no event.
    GameObject* last = MakeObject("last", {1.5f, 0.0f, 0.0f}, new ColliderBox(1, 1, 0));
    const std::vector<Collider*>& list = engine.Colliders();
    // Four colliders make six pairs. The pair within "middle" is skipped and first with last does
    // not overlap, which leaves four contacts and eight events: two, four and two.
    ASSERT_EQ(list.size(), 4u);
    engine.OnUpdate(0.016f);

    std::vector<std::string> firstSaw;
    for (Event* event : EventSystem::Instance().GetEvents(Collision, first)) {
        firstSaw.push_back(static_cast<CollisionEvent*>(event)->otherObject->Name());
    }
    EXPECT_EQ(firstSaw, (std::vector<std::string>{"middle", "middle"})) << "one event per touching collider";
    for (Event* event : EventSystem::Instance().GetEvents(Collision, middle)) {
        EXPECT_NE(static_cast<CollisionEvent*>(event)->otherObject, middle);
    }
    EXPECT_EQ(EventCount(middle), 4u) << "first twice, last twice";
    EXPECT_EQ(EventCount(last), 2u);
}

TEST_F(CollisionEngineTest, OnlyCollidersJoinAndRemovingForgetsOne) {
    Physics notACollider;
    // Add takes any component but must ignore one that is not a collider, and Remove must likewise
    // tolerate one that was never listed.
    engine.Add(&notACollider);
    EXPECT_TRUE(engine.Colliders().empty());
    auto* box = new ColliderBox(1, 1, 0);
    MakeObject("box", {}, box);
    EXPECT_EQ(engine.Colliders(), (std::vector<Collider*>{box}));
    engine.Remove(&notACollider);
    engine.Remove(box);
    EXPECT_TRUE(engine.Colliders().empty());
    // An update with an empty list has to run through without trouble.
    engine.OnUpdate(0.016f);
}

// Random scenes: boxes (some turned) and circles, some radiant, several per object, some objects nested
// under a moved parent, crowded enough that many pairs touch.
class RandomScene {
public:
    // The generator is seeded explicitly so that a failing scene can be built again from the seed
    // in the trace message.
    explicit RandomScene(unsigned seed) : random(seed) {}

    void Build(int objects, float extent) {
        std::uniform_real_distribution<float> place(-extent, extent);
        std::uniform_real_distribution<float> size(0.1f, 3.0f);
        std::uniform_real_distribution<float> angle(-3.2f, 3.2f);
        std::uniform_int_distribution<int> count(1, 3);
        // One roll of ten serves several odds: 0 nests the object (one in ten), below 5 picks a
        // box and then a turned one (one in two each), below 2 makes the collider radiant (one in
        // five).
        std::uniform_int_distribution<int> roll(0, 9);
        GameObject* parent = MakeObject("parent", {place(random), place(random), 0.0f});
        for (int i = 0; i < objects; ++i) {
            const std::string name = "object " + std::to_string(i);
            GameObject* object = nullptr;
            if (roll(random) == 0) {
                object = new GameObject(name, parent, false);
                parent->SetChild(object);
                // This position is relative to the parent, so a nested object can lie up to twice
                // the extent from the origin on each axis.
                object->components.GetComponent<Transform>()->SetPosition(
                    {place(random), place(random), 0.0f});
            } else {
                object = MakeObject(name.c_str(), {place(random), place(random), 0.0f});
            }
            for (int k = count(random); k > 0; --k) {
                Collider* collider = nullptr;
                if (roll(random) < 5) {
                    collider =
                        new ColliderBox(size(random), size(random), roll(random) < 5 ? angle(random) : 0.0f);
                } else {
                    // Halved so that diameters cover the same range as box sides, 0.1 to 3.
                    collider = new ColliderCircle(size(random) / 2.0f);
                }
                collider->SetRadiant(roll(random) < 2);
                object->AddComponent(collider);
            }
        }
    }

private:
    std::mt19937 random;
};

// The order of contacts counts as well as their content. The text in difference is set only when
// the result is false.
bool SameContacts(const std::vector<Contact>& a, const std::vector<Contact>& b, std::string& difference) {
    if (a.size() != b.size()) {
        difference = std::to_string(a.size()) + " contacts against " + std::to_string(b.size());
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 differ, while NaNs with
        // equal bits match. The broad phase must hand on the very same result, not a close one.
        if (a[k].first != b[k].first || a[k].second != b[k].second ||
            std::memcmp(&a[k].pushOut, &b[k].pushOut, sizeof(Vector3)) != 0) {
            difference = "contact " + std::to_string(k) + " differs";
            return false;
        }
    }
    return true;
}

TEST_F(CollisionEngineTest, BroadPhaseFindsExactlyTheContactsOfAllPairsInTheirOrder) {
    struct Density {
        int objects;
        float extent;
    };
    // One instance serves all 120 scenes, so anything left over from an earlier scene would show
    // up as a difference.
    BroadPhase broadPhase;
    std::size_t contactsSeen = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Objects per unit of area come to about 0.4, 0.04 and 5, which covers a medium, a sparse
        // and a very crowded scene.
        for (const Density density : {Density{60, 6.0f}, Density{150, 30.0f}, Density{20, 1.0f}}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << density.objects << " objects");
            RandomScene scene(seed);
            scene.Build(density.objects, density.extent);
            std::vector<Contact> expected;
            FindContactsAllPairs(engine.Colliders(), expected);
            std::vector<Contact> found;
            broadPhase.FindContacts(engine.Colliders(), found);
            std::string difference;
            EXPECT_TRUE(SameContacts(expected, found, difference)) << difference;
            contactsSeen += expected.size();
            // Empties the world so that the next scene starts without these colliders. The
            // contacts refer to them, so the comparison has to come first.
            world_testing::FreeWorld();
        }
    }
    EXPECT_GT(contactsSeen, 1000u) << "the scenes are crowded enough to compare contacts, not just misses";
}

TEST_F(CollisionEngineTest, BroadPhaseKeepsCollidersAtPositionsWithoutBounds) {
    // A NaN position has no bounds; such a collider is still offered to every other, as all pairs would.
    GameObject* lost = MakeObject("lost", {std::nanf(""), 0.0f, 0.0f}, new ColliderCircle(1.0f));
    MakeObject("near", {0.5f, 0.0f, 0.0f}, new ColliderCircle(1.0f), new ColliderBox(1, 1, 0));
    // Squaring 1e30 overflows a float, and the infinite width below has no finite bounds, so both
    // strain the arithmetic in ways the random scenes do not.
    MakeObject("far", {1e30f, 0.0f, 0.0f}, new ColliderBox(1e30f, 1, 0));
    MakeObject("huge", {0.0f, 0.0f, 0.0f}, new ColliderBox(std::numeric_limits<float>::infinity(), 1, 0));
    std::vector<Contact> expected;
    FindContactsAllPairs(engine.Colliders(), expected);
    std::vector<Contact> found;
    BroadPhase().FindContacts(engine.Colliders(), found);
    std::string difference;
    EXPECT_TRUE(SameContacts(expected, found, difference)) << difference;
    engine.OnUpdate(0.016f);
    // No overlap can be established at a NaN position, so being offered to every other collider
    // must still not produce an event.
    EXPECT_EQ(EventCount(lost), 0u);
}

} // namespace
