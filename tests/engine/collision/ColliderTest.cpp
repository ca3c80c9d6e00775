// Colliders as components: the dispatch between shapes (with the owners' positions), the records, and the
// events built from a contact.
#include "engine/collision/ColliderBox.h"
#include "engine/collision/ColliderCircle.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WorldFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using world_testing::MakeObject;

// Each test gets its own fixture object and so its own scratch folder. Colliders are given to
// world objects where a position matters, and stay ownerless on the stack where only their shape
// or flag is read, or where the missing owner is the case under test.
class ColliderTest : public world_testing::WorldTest {
protected:
    fs::path Scratch(const std::string& name) const { return scratch.Path() / name; }
    // If the file cannot be opened, the two iterators are equal at once and the result is an empty
    // string, so the searches in the record test fail rather than throw.
    static std::string ReadText(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testsupport::ScratchFolder scratch;
};

TEST_F(ColliderTest, DispatchUsesTheOwnersPositionsAndPushesThisColliderOut) {
    auto* box = new ColliderBox(4, 1, 0);
    auto* circle = new ColliderCircle(0.5f);
    // The floor spans x 8 to 12 and y 4.5 to 5.5. Its z is 0.5 away from the ball's, which must
    // neither prevent the contact nor show up in the push-out.
    GameObject* floor = MakeObject("floor", {10.0f, 5.0f, -0.2f}, box);
    // A parent moves the circle through the global position.
    GameObject* holder = MakeObject("holder", {10.0f, 0.0f, 0.0f});
    auto* ball = new GameObject("ball", holder, false);
    holder->SetChild(ball);
    // This position is local. With the holder's added, the centre is (10, 5.9) and the lowest
    // point y 5.4, which is 0.1 below the floor's top. Read as a global position, x 0 would miss
    // the floor altogether.
    ball->components.GetComponent<Transform>()->SetPosition({0.0f, 5.9f, 0.3f});
    ball->AddComponent(circle);

    const auto [circleHit, circlePush] = circle->CheckCollision(box);
    ASSERT_TRUE(circleHit);
    EXPECT_NEAR(circlePush.y, 0.1f, 1e-5f) << "the circle is pushed up out of the floor";
    const auto [boxHit, boxPush] = box->CheckCollision(circle);
    ASSERT_TRUE(boxHit);
    // Compared exactly, not with a tolerance: the reverse direction has to give the same numbers
    // with the sign flipped, so that both objects of a contact move apart symmetrically.
    EXPECT_EQ(boxPush.x, -circlePush.x);
    EXPECT_EQ(boxPush.y, -circlePush.y) << "box with circle is circle with box, negated";
    EXPECT_EQ(boxPush.z, 0.0f);

    EXPECT_FALSE(box->CheckCollision(nullptr).first);
    // If a missing owner counted as standing at the origin, radius 100 would reach the floor's
    // centre, about 11.2 away, and give a hit.
    ColliderCircle unowned(100.0f);
    EXPECT_FALSE(unowned.CheckCollision(box).first) << "no owner, no contact";
    EXPECT_FALSE(box->CheckCollision(&unowned).first);
    (void)floor;
}

TEST_F(ColliderTest, RecordsKeepTheirKeysAndAMissingRadiantMeansRadiant) {
    const fs::path file = Scratch("record.json");
    {
        // The inner scope destroys the writer before the file is read back. SetRadiant is not
        // called on this box, so it supplies the 0 searched for below and the circle supplies the
        // 1.
        ColliderBox box(2.5f, 1.5f, 0.25f);
        Serializer writer(file.string());
        writer.StartObjectProperty("class ColliderBox");
        box.Save(writer);
        writer.EndObjectProperty();
        ColliderCircle circle(3.0f);
        circle.SetRadiant(true);
        writer.StartObjectProperty("class ColliderCircle");
        circle.Save(writer);
        writer.EndObjectProperty();
        // Written by hand because Save puts the Radiant key into the record, and this case needs
        // one without it.
        writer.StartObjectProperty("no radiant");
        writer.AddProperty("Radius", 2.0f);
        writer.EndObjectProperty();
        writer.Finalize();
    }
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("\"Radiant\" : 0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Radiant\" : 1"), std::string::npos) << text;

    Deserializer reader(file.string());
    reader.StartObjectProperty("class ColliderBox");
    std::unique_ptr<Component> built(
        ComponentBuilder::Instance().BuildComponent("class ColliderBox", reader));
    auto* box = dynamic_cast<ColliderBox*>(built.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetWidth(), 1.0f) << "the factory builds a unit box before loading";
    // Load reads from whichever object the reader has open, so it has to run between
    // StartObjectProperty and EndObjectProperty.
    box->Load(reader);
    reader.EndObjectProperty();
    float width = 0;
    float height = 0;
    float rotation = 0;
    box->GetData(width, height, rotation);
    EXPECT_EQ(width, 2.5f);
    EXPECT_EQ(height, 1.5f);
    EXPECT_EQ(rotation, 0.25f);
    // A stored 0 must load as false, whereas an absent key loads as true in the cases below; the
    // two must stay distinguishable.
    EXPECT_FALSE(box->CheckRadiant());
    EXPECT_EQ(box->CheckType(), Box);

    struct Case {
        const char* member;
        float radius;
        bool radiant;
    };
    for (const Case& c : {Case{"class ColliderCircle", 3.0f, true}, Case{"no radiant", 2.0f, true}}) {
        SCOPED_TRACE(c.member);
        reader.StartObjectProperty(c.member);
        // The name comes without the "class " prefix here and with it for the box above, so the
        // factory has to accept both forms.
        std::unique_ptr<Component> made(
            ComponentBuilder::Instance().BuildComponent("ColliderCircle", reader));
        auto* circle = dynamic_cast<ColliderCircle*>(made.get());
        ASSERT_NE(circle, nullptr);
        circle->Load(reader);
        reader.EndObjectProperty();
        EXPECT_EQ(circle->GetRadius(), c.radius);
        EXPECT_EQ(circle->CheckRadiant(), c.radiant);
        EXPECT_EQ(circle->CheckType(), Circle);
    }
    fs::remove(file);
}

TEST_F(ColliderTest, ClonesCopyShapeAndRadiantFlagWithoutOwner) {
    auto* box = new ColliderBox(2, 3, 0.5f);
    // A newly built box has this flag off, so a clone that skipped it would be caught.
    box->SetRadiant(true);
    MakeObject("owner", {}, box);
    std::unique_ptr<ColliderBox> copy(static_cast<ColliderBox*>(box->Clone()));
    EXPECT_EQ(copy->GetWidth(), 2.0f);
    EXPECT_EQ(copy->GetHeight(), 3.0f);
    EXPECT_EQ(copy->GetRotation(), 0.5f);
    EXPECT_TRUE(copy->CheckRadiant());
    EXPECT_EQ(copy->gameObject, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(copy.get()) % 16, 0u) << "shapes are 16-byte aligned";
}

TEST_F(ColliderTest, EventSideFollowsThePushOutDirection) {
    // |n.y| exactly 0.3 counts as vertical. (0.9539392, 0.3) has length 1 in float, so n.y is 0.3 itself.
    const float across = 0.9539392f;
    // Guards the two exact 0.3 cases: with any other length, normalising would move n.y off the
    // threshold and they would no longer test the boundary.
    ASSERT_EQ(std::sqrt(across * across + 0.3f * 0.3f), 1.0f);
    struct Case {
        const char* name;
        Vector3 pushOut;
        CollisionSide side;
    };
    // Vertical wins from |n.y| 0.3 upwards, otherwise the sign of x decides. A zero push-out has
    // no positive x and ends up as Left. For 1e20 the square is 1e40, beyond the float maximum of
    // about 3.4e38.
    const Case cases[] = {
        {"pushed up", {0.0f, 0.1f, 0.0f}, CollisionSide::Top},
        {"pushed down", {0.0f, -0.1f, 0.0f}, CollisionSide::Bottom},
        {"pushed right", {0.2f, 0.0f, 0.0f}, CollisionSide::Right},
        {"pushed left", {-0.2f, 0.0f, 0.0f}, CollisionSide::Left},
        {"exactly 0.3 up", {across, 0.3f, 0.0f}, CollisionSide::Top},
        {"exactly 0.3 down", {-across, -0.3f, 0.0f}, CollisionSide::Bottom},
        {"just below 0.3", {across, 0.2999f, 0.0f}, CollisionSide::Right},
        {"no push-out", {}, CollisionSide::Left},
        // Squaring these overflows the float range; the direction must survive.
        {"pushed far up", {0.0f, 1e20f, 0.0f}, CollisionSide::Top},
        {"pushed far right", {1e20f, 1e19f, 0.0f}, CollisionSide::Right},
        {"pushed far down, deep in z", {0.0f, -1e20f, 1e20f}, CollisionSide::Bottom},
    };
    auto* ownBody = new Physics();
    // The x-y speed is sqrt(9 + 16) = 5; including z would give about 8.6.
    ownBody->SetVelocity({3.0f, 4.0f, 7.0f});
    GameObject* own = MakeObject("own", {}, ownBody);
    GameObject* other = MakeObject("other", {});
    ColliderBox ownBox(1, 1, 0);
    ColliderBox otherBox(1, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CollisionEvent event(own, other, c.pushOut, &ownBox, &otherBox);
        EXPECT_EQ(event.side, c.side);
        EXPECT_EQ(event.pushOut, c.pushOut);
        EXPECT_EQ(event.ownSpeed, 5.0f) << "the x-y speed of the own body";
        EXPECT_EQ(event.otherSpeed, 0.0f) << "no body, no speed";
        EXPECT_EQ(event.ownObject, own);
        EXPECT_EQ(event.otherObject, other);
    }
}

TEST_F(ColliderTest, RadiantContactsKeepTheirSideButLoseThePushOut) {
    GameObject* own = MakeObject("own", {});
    GameObject* other = MakeObject("other", {});
    ColliderCircle sensor(1.0f);
    sensor.SetRadiant(true);
    ColliderBox solid(1, 1, 0);
    // The side has to be worked out before the push-out is cleared. From a zero vector it would
    // come out as Left, as in the "no push-out" case, instead of Top.
    const CollisionEvent ownSensor(own, other, {0.0f, 0.4f, 0.0f}, &sensor, &solid);
    EXPECT_EQ(ownSensor.pushOut, Vector3{});
    EXPECT_EQ(ownSensor.side, CollisionSide::Top);
    EXPECT_TRUE(ownSensor.ownRadiant);
    EXPECT_FALSE(ownSensor.otherRadiant);
    // The same contact seen from the other object, with the push-out negated: a sensor on either
    // side is enough to clear it.
    const CollisionEvent otherSensor(other, own, {0.0f, -0.4f, 0.0f}, &solid, &sensor);
    EXPECT_EQ(otherSensor.pushOut, Vector3{});
    EXPECT_EQ(otherSensor.side, CollisionSide::Bottom);
    EXPECT_TRUE(otherSensor.otherRadiant);
}

} // namespace
