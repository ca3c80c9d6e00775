// Bodies: the integration step, what a copy keeps, the falling flag, the contact response by side and by
// reflection, and the record.
#include "engine/physics/Physics.h"

#include "engine/collision/ColliderBox.h"
#include "engine/collision/ColliderCircle.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/physics/PhysicsEngine.h"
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

using world_testing::MakeObject;
using world_testing::PositionOf;

// Each axis is held to an absolute tolerance, so very large vectors have to be scaled down before
// they come here.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One NaN or infinite axis is enough to make this false.
bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class PhysicsTest : public world_testing::WorldTest {
protected:
    // An object A with a body and a box, touching a box object B; the event as A sees the contact.
    struct Contact {
        // The body and A belong to the world and die in FreeWorld; only the event is owned here.
        // It was built from raw pointers to both objects and both boxes, so it must not be
        // resolved after FreeWorld.
        Physics* body;
        GameObject* a;
        std::unique_ptr<CollisionEvent> event;
    };
    // The push-out is whatever the caller passes, not the result of an overlap test, so any side
    // and any length can be tried. A starts at (2, 3, 0.5) rather than at the origin, so that
    // adding the push-out can be told from overwriting the position. The radiant flag goes on B's
    // box only.
    Contact MakeContact(Vector3 velocity, float elasticity, Vector3 pushOut, bool radiant = false) {
        auto* body = new Physics();
        body->SetVelocity(velocity);
        body->SetElasticity(elasticity);
        auto* ownBox = new ColliderBox(1, 1, 0);
        GameObject* a = MakeObject("A", {2.0f, 3.0f, 0.5f}, body, ownBox);
        auto* otherBox = new ColliderBox(1, 1, 0);
        otherBox->SetRadiant(radiant);
        GameObject* b = MakeObject("B", {}, otherBox);
        // A and its own box come first in their pairs, which makes this A's view: the push-out is
        // the shift that A receives.
        return {body, a, std::make_unique<CollisionEvent>(a, b, pushOut, ownBox, otherBox)};
    }
};

// The position uses the old velocity, and the velocity changes for the next step. In the first
// half second x goes to 10 + 1 * 0.5 = 10.5 while y stays at 20, because the vertical speed was
// still 0; that speed then becomes -9.8 * 0.5 = -4.9. The second step moves y to 20 - 4.9 * 0.5 =
// 17.55. With the velocity updated first, y would reach 17.55 one step too early.
TEST_F(PhysicsTest, StepMovesByTheVelocityFromBeforeTheStep) {
    auto* body = new Physics();
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    body->SetAcceleration({0.0f, -9.8f, 0.0f});
    body->SetRotationalVelocity(2.0f);
    GameObject* object = MakeObject("body", {10.0f, 20.0f, 0.25f}, body);
    body->Update(0.5f);
    ExpectNear(PositionOf(object), {10.5f, 20.0f, 0.25f});
    ExpectNear(body->GetVelocity(), {1.0f, -4.9f, 0.0f});
    // The angle advances by spin times step: 2 * 0.5 = 1.
    EXPECT_FLOAT_EQ(object->components.GetComponent<Transform>()->LocalRotation().z, 1.0f);
    body->Update(0.5f);
    ExpectNear(PositionOf(object), {11.0f, 17.55f, 0.25f});
}

TEST_F(PhysicsTest, ABodyWithoutOwnerOrTransformIsLeftAlone) {
    Physics loose;
    loose.SetVelocity({1.0f, 1.0f, 0.0f});
    loose.Update(1.0f);
    ExpectNear(loose.GetVelocity(), {1.0f, 1.0f, 0.0f});

    auto* body = new Physics();
    body->SetAcceleration({0.0f, -9.8f, 0.0f});
    GameObject* object = MakeObject("no transform", {}, body);
    Transform* transform = object->components.GetComponent<Transform>();
    object->components.Remove(transform);
    // Two steps under this acceleration would leave a vertical speed of -19.6. The expected zero
    // shows that no speed builds up while there is no Transform to move.
    body->Update(1.0f);
    body->Update(1.0f);
    ExpectNear(body->GetVelocity(), {}); // without a Transform the body does not step at all
    // Remove only took the Transform off the list, so it goes back to its object before TearDown
    // frees the world.
    object->components.Add(transform);
}

// Clone hands a new component to the caller, hence the unique_ptr. Velocity, acceleration, the
// falling flag and the owner start afresh in the copy, so a clone does not inherit the motion of
// its original.
TEST_F(PhysicsTest, CopiesKeepElasticityAndSpinOnly) {
    Physics original;
    original.SetVelocity({3.0f, 4.0f, 0.0f});
    SetAToGravity(original);
    original.SetElasticity(0.75f);
    original.SetRotationalVelocity(1.5f);
    // Switched off here so that the true read from the copy proves the flag is not carried over.
    original.SetDebug(false);
    std::unique_ptr<Physics> copy(static_cast<Physics*>(original.Clone()));
    EXPECT_EQ(copy->GetElasticity(), 0.75f);
    EXPECT_EQ(copy->GetRotationalVelocity(), 1.5f);
    EXPECT_EQ(copy->GetVelocity(), Vector3{});
    EXPECT_EQ(copy->GetAcceleration(), Vector3{});
    EXPECT_FALSE(copy->IsFalling());
    EXPECT_TRUE(copy->GetDebug());
    EXPECT_EQ(copy->gameObject, nullptr);
}

// Sideways or depth acceleration leaves the flag false, while a downward one sets it, even at -1
// instead of full gravity.
TEST_F(PhysicsTest, FallingFollowsTheVerticalAcceleration) {
    struct Case {
        Vector3 acceleration;
        bool falling;
    };
    const Case cases[] = {
        {{5.0f, 0.0f, 0.0f}, false}, {{0.0f, -1.0f, 0.0f}, true}, {{0.0f, 0.0f, 3.0f}, false}};
    for (const Case& c : cases) {
        Physics body;
        body.SetAcceleration(c.acceleration);
        EXPECT_EQ(body.IsFalling(), c.falling) << c.acceleration.x << ", " << c.acceleration.y;
    }
    // The two helpers must change the acceleration and the flag together: gravity gives (0, -9.8,
    // 0) and falling, zero clears both.
    Physics body;
    SetAToGravity(body);
    EXPECT_TRUE(body.IsFalling());
    ExpectNear(body.GetAcceleration(), {0.0f, -9.8f, 0.0f});
    SetAToZero(body);
    EXPECT_FALSE(body.IsFalling());
    EXPECT_EQ(body.GetAcceleration(), Vector3{});
}

// Zero elasticity selects the response by side. An upward push-out is a landing: the vertical
// speed and gravity are cleared. A sideways one stops the horizontal speed and lets the fall go
// on. A downward one is a ceiling: a rising speed of 4 turns into -4, but a body already falling
// at -4 keeps its speed instead of being sent back up.
TEST_F(PhysicsTest, InelasticContactsActByTheirSide) {
    struct Case {
        const char* name;
        Vector3 pushOut; // picks the side
        Vector3 velocity;
        Vector3 expectedVelocity;
        bool gravityCleared;
    };
    const Case cases[] = {
        {"landing on top", {0.0f, 0.1f, 0.0f}, {2.0f, -3.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, true},
        {"against the right face", {0.1f, 0.0f, 0.0f}, {-2.0f, -3.0f, 0.0f}, {0.0f, -3.0f, 0.0f}, false},
        {"against the left face", {-0.1f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false},
        {"ceiling while rising", {0.0f, -0.1f, 0.0f}, {1.0f, 4.0f, 0.0f}, {1.0f, -4.0f, 0.0f}, false},
        {"ceiling while falling", {0.0f, -0.1f, 0.0f}, {1.0f, -4.0f, 0.0f}, {1.0f, -4.0f, 0.0f}, false},
        {"ceiling at rest", {0.0f, -0.1f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Contact contact = MakeContact(c.velocity, 0.0f, c.pushOut);
        // Gravity is on before each contact, so the falling flag starts true and a landing can be
        // seen to clear it.
        SetAToGravity(*contact.body);
        contact.body->ResolveCollision(0.016f, contact.event.get());
        ExpectNear(contact.body->GetVelocity(), c.expectedVelocity);
        EXPECT_EQ(contact.body->IsFalling(), !c.gravityCleared);
        EXPECT_EQ(contact.body->GetAcceleration() == Vector3{}, c.gravityCleared);
        ExpectNear(PositionOf(contact.a), {2.0f + c.pushOut.x, 3.0f + c.pushOut.y, 0.5f}); // pushed out
        // Frees both objects so that the next case starts with an empty world; the pointers in the
        // contact are dead from here on.
        world_testing::FreeWorld();
    }
}

// The tangent is perpendicular to the push-out. The speed along the tangent is kept, the speed
// along the push-out is reversed, and elasticity scales the whole result. For (2, -1) against a
// wall with elasticity 0.5 that gives (-2, -1) * 0.5 = (-1, -0.5), so the slide along the wall
// slows down too.
TEST_F(PhysicsTest, ElasticContactsReflectAlongTheTangentAndScale) {
    struct Case {
        const char* name;
        Vector3 pushOut;
        Vector3 velocity;
        float elasticity;
        Vector3 expected;
        // Neighbouring floats near 1e20 lie trillions apart, so no small absolute tolerance could
        // work on the raw values. Dividing by 1e20 turns an expected 5e19 into 0.5, where 1e-4 is
        // meaningful.
        float scale = 1.0f; // the velocity is compared relative to this
    };
    const Case cases[] = {
        {"falling diagonally onto a floor",
         {0.0f, 0.1f, 0.0f},
         {1.0f, -1.0f, 0.0f},
         0.5f,
         {0.5f, 0.5f, 0.0f}},
        {"falling straight onto a floor", {0.0f, 0.2f, 0.0f}, {0.0f, -2.0f, 0.0f}, 1.0f, {0.0f, 2.0f, 0.0f}},
        {"running into a wall", {-0.1f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 0.8f, {-1.6f, 0.0f, 0.0f}},
        {"rising into a wall", {-0.1f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f}, 1.0f, {-2.0f, 1.0f, 0.0f}},
        {"falling into a wall", {-0.1f, 0.0f, 0.0f}, {2.0f, -1.0f, 0.0f}, 0.5f, {-1.0f, -0.5f, 0.0f}},
        {"sliding along a wall", {-0.1f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, 1.0f, {0.0f, 3.0f, 0.0f}},
        // Speeds and push-outs whose squares overflow the float range.
        {"falling fast onto a floor",
         {0.0f, 0.1f, 0.0f},
         {0.0f, -1e20f, 0.0f},
         1.0f,
         {0.0f, 1e20f, 0.0f},
         1e20f},
        {"fast and diagonal", {0.0f, 0.1f, 0.0f}, {1e20f, -1e20f, 0.0f}, 0.5f, {5e19f, 5e19f, 0.0f}, 1e20f},
        {"pushed out far", {0.0f, 1e20f, 0.0f}, {1.0f, -1.0f, 0.0f}, 1.0f, {1.0f, 1.0f, 0.0f}},
        {"both far", {-3e19f, 0.0f, 0.0f}, {3e19f, 0.0f, 0.0f}, 1.0f, {-3e19f, 0.0f, 0.0f}, 3e19f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Contact contact = MakeContact(c.velocity, c.elasticity, c.pushOut);
        contact.body->ResolveCollision(0.016f, contact.event.get());
        const Vector3 v = contact.body->GetVelocity();
        ExpectNear({v.x / c.scale, v.y / c.scale, v.z / c.scale},
                   {c.expected.x / c.scale, c.expected.y / c.scale, c.expected.z / c.scale}, 1e-4f);
        // With a push-out of 1e20 the starting 3 is lost to rounding, on both sides of the
        // comparison alike.
        ExpectNear(PositionOf(contact.a), {2.0f + c.pushOut.x, 3.0f + c.pushOut.y, 0.5f});
        world_testing::FreeWorld();
    }
}

// A zero velocity or push-out has no direction, and dividing by its length would give NaN. These
// cases ask only for finite results, not for a particular velocity; elasticity 0.9 keeps them on
// the reflecting path.
TEST_F(PhysicsTest, DegenerateElasticContactsKeepTheVelocityFinite) {
    struct Case {
        const char* name;
        Vector3 pushOut;
        Vector3 velocity;
    };
    const Case cases[] = {
        {"at rest", {0.0f, 0.1f, 0.0f}, {}},
        {"zero push-out", {}, {1.0f, -2.0f, 0.0f}},
        {"both zero", {}, {}},
        // Parallel to the tangent: rounding may put the cosine just outside [-1, 1].
        {"grazing", {0.0f, 1e-3f, 0.0f}, {123.456f, 0.0f, 0.0f}},
        {"not finite", {std::nanf(""), 0.1f, 0.0f}, {1.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Contact contact = MakeContact(c.velocity, 0.9f, c.pushOut);
        contact.body->ResolveCollision(0.016f, contact.event.get());
        EXPECT_TRUE(IsFinite(contact.body->GetVelocity()));
        // A NaN in the position would survive every later step, since adding to NaN gives NaN
        // again.
        EXPECT_TRUE(IsFinite(PositionOf(contact.a))) << "no NaN reaches the transform";
        world_testing::FreeWorld();
    }
}

// A radiant box on the other object must suppress the whole response: velocity, gravity and
// position all stay as they were, although the same push-out would otherwise count as a landing.
TEST_F(PhysicsTest, ContactsWithRadiantOrShapelessObjectsChangeNothing) {
    Contact sensor = MakeContact({1.0f, -1.0f, 0.0f}, 0.0f, {0.0f, 0.1f, 0.0f}, true);
    SetAToGravity(*sensor.body);
    sensor.body->ResolveCollision(0.016f, sensor.event.get());
    ExpectNear(sensor.body->GetVelocity(), {1.0f, -1.0f, 0.0f});
    EXPECT_TRUE(sensor.body->IsFalling());
    ExpectNear(PositionOf(sensor.a), {2.0f, 3.0f, 0.5f});
    // A null event has to be tolerated; the call passes simply by returning.
    sensor.body->ResolveCollision(0.016f, nullptr);

    auto* body = new Physics();
    body->SetVelocity({0.0f, -1.0f, 0.0f});
    GameObject* shapeless = MakeObject("shapeless", {}, body);
    auto* box = new ColliderBox(1, 1, 0);
    GameObject* floor = MakeObject("floor", {}, box);
    // The null stands where A's own collider would be; the floor still has its box, so one missing
    // shape is enough to skip the contact.
    CollisionEvent event(shapeless, floor, {0.0f, 0.5f, 0.0f}, nullptr, box);
    body->ResolveCollision(0.016f, &event);
    ExpectNear(body->GetVelocity(), {0.0f, -1.0f, 0.0f});
    ExpectNear(PositionOf(shapeless), {});
}

// The bodies are never added by hand: attaching them in MakeObject hands them to the engine, so
// Initialize has to come first. The circle and the loose Transform must not be listed. One
// quarter-second step moves a by 1 * 0.25 and b by 2 * 0.25; a body stepped twice would go twice
// as far.
TEST_F(PhysicsTest, TheEngineStepsOnlyBodiesAndEveryBodyOnce) {
    PhysicsEngine engine;
    engine.Initialize();
    auto* first = new Physics();
    first->SetVelocity({1.0f, 0.0f, 0.0f});
    auto* second = new Physics();
    second->SetVelocity({0.0f, 2.0f, 0.0f});
    GameObject* a = MakeObject("a", {}, first, new ColliderCircle(1));
    GameObject* b = MakeObject("b", {}, second);
    Transform notABody;
    engine.Add(&notABody);
    ASSERT_EQ(engine.Bodies().size(), 2u);
    engine.OnUpdate(0.25f);
    ExpectNear(PositionOf(a), {0.25f, 0.0f, 0.0f});
    ExpectNear(PositionOf(b), {0.0f, 0.5f, 0.0f});
    engine.Remove(first);
    // Removing a body that is no longer listed has no effect.
    engine.Remove(first);
    EXPECT_EQ(engine.Bodies(), (std::vector<Physics*>{second}));
    engine.Shutdown();
}

TEST_F(PhysicsTest, RecordHoldsTheElasticityOnly) {
    const testsupport::ScratchFolder scratch;
    const std::filesystem::path file = scratch.Path() / "physics-record.json";
    {
        // The inner scope ends the writer before the file is read back.
        Physics body;
        body.SetElasticity(0.25f);
        body.SetVelocity({5.0f, 5.0f, 0.0f});
        Serializer writer(file.string());
        body.Save(writer);
        writer.Finalize();
    }
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Elasticity\""), std::string::npos) << text;
    // The bare word also catches any longer key that contains it, such as one for the rotational
    // velocity.
    EXPECT_EQ(text.find("Velocity"), std::string::npos) << text;

    Deserializer reader(file.string());
    // The builder finds the type by this string, prefix included, and the component comes back
    // unattached, so the test has to delete it.
    Component* built = ComponentBuilder::Instance().BuildComponent("class Physics", reader);
    ASSERT_NE(dynamic_cast<Physics*>(built), nullptr);
    built->Load(reader);
    EXPECT_EQ(static_cast<Physics*>(built)->GetElasticity(), 0.25f);
    EXPECT_EQ(static_cast<Physics*>(built)->GetVelocity(), Vector3{});
    delete built;
    std::filesystem::remove(file);
}

} // namespace
