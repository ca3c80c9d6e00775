// The following camera frame by frame: the dead zone, the catch-up and what stops it, the bounds (the left
// and lower tests first), lock mode, the camera speed, and the record.
#include "engine/camera/WeightedCamera.h"

#include "engine/objects/ComponentBuilder.h"
#include "engine/parallax/Parallax.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WorldFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using world_testing::MakeObject;
using world_testing::PositionOf;

// A view 20 x 10 (aspect 0.5), weights 0.5: the horizontal dead zone is |dx| < 5, the vertical one
// |top of target - camera| < 5 inside the bounds.
constexpr float kAspect = 0.5f;
// A marker velocity put on the camera's body before an update. If it is still there afterwards,
// the update wrote nothing, which differs from a written zero: zero means the camera was halted.
// No row expects (7, 7, 0) as a computed velocity.
const Vector3 kUntouched{7.0f, 7.0f, 0.0f};

// A following camera and its target, each with a body. No physics step runs here, so a velocity
// moves nothing by itself: each test places both objects where a step would have left them, calls
// Update and reads the velocity, place and flags.
class WeightedCameraTest : public world_testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The camera speed is process-wide, so it is zeroed before each test.
        SetCamSpeed({});
        camera = new WeightedCamera(0.5f, 0.5f, true);
        camera->setScale(20.0f);
        // The order is left, right, upper, lower. With bounds 100 away and a half view of 10 x 5,
        // the clamps stay out of play until a test narrows them.
        camera->SetBounds(-100.0f, 100.0f, 100.0f, -100.0f);
        cameraBody = new Physics();
        // The odd z shows that an update leaves the camera's depth alone.
        owner = MakeObject("camera", {0.0f, 0.0f, 0.25f}, camera, cameraBody);
        targetBody = new Physics();
        target = MakeObject("target", {0.0f, 0.0f, 0.0f}, targetBody);
        // Height 2 puts the target's top 1 above its position, which the vertical tests and lock
        // mode count on.
        target->components.GetComponent<Transform>()->SetScale({1.0f, 2.0f, 1.0f});
        camera->SetObject(target);
    }

    void PlaceCamera(Vector3 position) { owner->components.GetComponent<Transform>()->SetPosition(position); }
    void PlaceTarget(Vector3 position, Vector3 velocity) {
        target->components.GetComponent<Transform>()->SetPosition(position);
        targetBody->SetVelocity(velocity);
    }

    WeightedCamera* camera = nullptr;
    Physics* cameraBody = nullptr;
    Physics* targetBody = nullptr;
    GameObject* owner = nullptr;
    GameObject* target = nullptr;
};

TEST_F(WeightedCameraTest, HorizontalCatchUpTimeline) {
    struct Frame {
        const char* what;
        float targetX;
        float targetVelocityX;
        float cameraX; // placed before the update (the physics step's result)
        bool catchingUp;
        Vector3 velocity; // the camera body's velocity after the update
    };
    // The rows are one sequence and cannot be reordered: the catching-up flag carries over. At dx
    // = 6 the zone of 5 is left and the velocity is 1.5 x 6 = 9; at dx = 4 the camera is inside
    // the zone but goes on with 1.5 x 4 = 6, until the target stops or |dx| falls below 0.5, as
    // with 9 - 8.6 = 0.4. In the last row dx = -5 lies exactly on the edge and already starts a
    // catch-up.
    const Frame frames[] = {
        {"inside the dead zone: nothing written", 3.0f, 2.0f, 0.0f, false, kUntouched},
        {"leaves it: catch up at 1.5 x dx", 6.0f, 2.0f, 0.0f, true, {9.0f, 0.0f, 0.0f}},
        {"still catching up, inside the zone now", 6.0f, 2.0f, 2.0f, true, {6.0f, 0.0f, 0.0f}},
        {"the target stops: catching up stops at once", 6.0f, 0.0f, 3.0f, false, {0.0f, 0.0f, 0.0f}},
        {"moving again but inside the zone", 7.0f, 1.0f, 3.0f, false, kUntouched},
        {"far again", 9.0f, 1.0f, 3.0f, true, {9.0f, 0.0f, 0.0f}},
        {"close enough: within 0.5", 9.0f, 1.0f, 8.6f, false, {0.0f, 0.0f, 0.0f}},
        {"to the left", -4.0f, -3.0f, 1.0f, true, {-7.5f, 0.0f, 0.0f}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        // The marker is renewed for each row, since a row that writes a velocity overwrites it.
        cameraBody->SetVelocity(kUntouched);
        PlaceCamera({f.cameraX, 0.0f, 0.25f});
        PlaceTarget({f.targetX, 0.0f, 0.0f}, {f.targetVelocityX, 0.0f, 0.0f});
        camera->Update(kAspect);
        EXPECT_EQ(camera->IsCatchingUpX(), f.catchingUp);
        // The target's top stays 1 above the camera, well inside the vertical zone, so the two
        // axes are seen to work separately.
        EXPECT_FALSE(camera->IsCatchingUpY());
        EXPECT_EQ(cameraBody->GetVelocity(), f.velocity);
        // When nothing was written, the shared speed still holds the value of an earlier row, so
        // there is nothing to compare.
        if (!(f.velocity == kUntouched)) {
            EXPECT_EQ(GetCamSpeed(), f.velocity) << "the parallax layers see the same velocity";
        }
        EXPECT_EQ(PositionOf(owner), (Vector3{f.cameraX, 0.0f, 0.25f})) << "the camera moves only by physics";
    }
    EXPECT_FLOAT_EQ(camera->getScaleY(), 10.0f);
}

TEST_F(WeightedCameraTest, VerticalCatchUpAimsAtTheTargetsTopAndIgnoresItsVelocity) {
    struct Frame {
        const char* what;
        float targetY;
        float cameraY;
        bool catchingUp;
        Vector3 velocity;
    };
    // The zone is measured to the target's top, the velocity and the stop to its position. At 4
    // the top is 5 away and starts the catch-up, but the velocity is 1.5 x 4 = 6; with the camera
    // at 2 it is 1.5 x 2 = 3, and at 3.6 the remaining 0.4 ends it. As in the horizontal test,
    // each row starts from the flag the previous one left.
    const Frame frames[] = {
        // Half the target's height is 1: its top at 3.5 is 4.5 above the camera, inside the zone of 5.
        {"top inside the zone", 3.5f, 0.0f, false, kUntouched},
        {"top leaves the zone", 4.0f, 0.0f, true, {0.0f, 6.0f, 0.0f}},
        {"catching up ignores the target standing still", 4.0f, 2.0f, true, {0.0f, 3.0f, 0.0f}},
        {"within 0.5", 4.0f, 3.6f, false, {0.0f, 0.0f, 0.0f}},
        // Below, the top is the nearer end: 1 - 6 = -5 reaches the zone's edge.
        {"below", -6.0f, 0.0f, true, {0.0f, -9.0f, 0.0f}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        cameraBody->SetVelocity(kUntouched);
        PlaceCamera({0.0f, f.cameraY, 0.25f});
        // The target stands still in each row; horizontally that would end a catch-up at once.
        PlaceTarget({0.0f, f.targetY, 0.0f}, {0.0f, 0.0f, 0.0f});
        camera->Update(kAspect);
        EXPECT_EQ(camera->IsCatchingUpY(), f.catchingUp);
        EXPECT_EQ(cameraBody->GetVelocity(), f.velocity);
    }
}

TEST_F(WeightedCameraTest, TheViewStaysInsideTheBounds) {
    struct Case {
        const char* what;
        float left, right, upper, lower;
        Vector3 camera;
        Vector3 target;
        Vector3 expectedCamera;
        bool catchingUpX;
    };
    // A bound limits the centre to half a view inside it: right bound 50 gives 50 - 10 = 40, lower
    // bound -20 gives -20 + 5 = -15. Where the view does not fit, the first test decides: the left
    // one gives -5 + 10 = 5, where the right one would give -5; the lower one gives -2 + 5 = 3,
    // where the upper one would give -3.
    const Case cases[] = {
        {"against the right bound, target behind",
         -100,
         50,
         100,
         -100,
         {45, 0, 0.25f},
         {30, 0, 0},
         {40, 0, 0.25f},
         true},
        {"against the right bound, target beyond",
         -100,
         50,
         100,
         -100,
         {45, 0, 0.25f},
         {60, 0, 0},
         {40, 0, 0.25f},
         false},
        {"against the left bound, target inside",
         -50,
         100,
         100,
         -100,
         {-45, 0, 0.25f},
         {-30, 0, 0},
         {-40, 0, 0.25f},
         true},
        // 20 wide between bounds 10 apart: the left test comes first.
        {"view wider than the level", -5, 5, 100, -100, {0, 0, 0.25f}, {0, 0, 0}, {5, 0, 0.25f}, false},
        {"on the lower bound", -100, 100, 100, -20, {0, -18, 0.25f}, {0, -18, 0}, {0, -15, 0.25f}, false},
        {"on the upper bound", -100, 100, 20, -100, {0, 18, 0.25f}, {0, 18, 0}, {0, 15, 0.25f}, false},
        // 10 high between bounds 4 apart: the lower test comes first.
        {"view taller than the level", -100, 100, 2, -2, {0, 0, 0.25f}, {0, 0, 0}, {0, 3, 0.25f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The camera object is shared by the cases, so the second one starts while the first one's
        // catch-up is still on and must end it.
        camera->SetBounds(c.left, c.right, c.upper, c.lower);
        PlaceCamera(c.camera);
        // The target moves in each case; a still one would end the catch-up and hide what the
        // bound does.
        PlaceTarget(c.target, {1.0f, 0.0f, 0.0f});
        cameraBody->SetVelocity(kUntouched);
        camera->Update(kAspect);
        EXPECT_EQ(PositionOf(owner), c.expectedCamera) << "clamped in the same frame";
        EXPECT_EQ(camera->IsCatchingUpX(), c.catchingUpX);
        // The distance is taken from the place before the clamp: 1.5 x (30 - 45) = -22.5, not 1.5
        // x (30 - 40). Away from a catch-up the x must be 0 rather than the marker's 7, also where
        // only a vertical bound was hit.
        EXPECT_EQ(cameraBody->GetVelocity().x, c.catchingUpX ? 1.5f * (c.target.x - c.camera.x) : 0.0f);
    }
}

TEST_F(WeightedCameraTest, AViewRestingExactlyOnABoundHoldsStill) {
    // The view's edge exactly on the bound, the target inside the dead zone and moving towards the edge: the
    // bound holds the view (velocity 0) instead of leaving the last velocity to carry it past the edge.
    struct Case {
        const char* what;
        float left, right, upper, lower;
        Vector3 camera; // half the view is 10 wide and 5 high
        Vector3 target;
    };
    // Half a view lies between centre and bound: -40 - 10 = -50 on the left, 15 + 5 = 20 at the
    // top. The targets are at most 2 off the centre, so no catch-up starts and the bound alone
    // must stop the camera.
    const Case cases[] = {
        {"on the left bound", -50, 100, 100, -100, {-40, 0, 0.25f}, {-42, 0, 0}},
        {"on the right bound", -100, 50, 100, -100, {40, 0, 0.25f}, {42, 0, 0}},
        {"on the lower bound", -100, 100, 100, -20, {0, -15, 0.25f}, {0, -16, 0}},
        {"on the upper bound", -100, 100, 20, -100, {0, 15, 0.25f}, {0, 14, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera->SetBounds(c.left, c.right, c.upper, c.lower);
        PlaceCamera(c.camera);
        // The velocity equals the target's offset from the camera, for example -42 - (-40) = -2 on
        // the left bound.
        PlaceTarget(c.target, {c.target.x - c.camera.x, c.target.y - c.camera.y, 0.0f});
        cameraBody->SetVelocity(kUntouched);
        camera->Update(kAspect);
        EXPECT_EQ(PositionOf(owner), c.camera);
        // Both components must be zero: a hold on one axis also clears what the marker left on the
        // other.
        EXPECT_EQ(cameraBody->GetVelocity(), Vector3{}) << "the view keeps moving past the bound";
        EXPECT_FALSE(camera->IsCatchingUpX());
        EXPECT_FALSE(camera->IsCatchingUpY());
    }
}

TEST_F(WeightedCameraTest, LockModeSitsOnTheTargetsTopAndMovesWithIt) {
    camera->SetLock(true);
    // The top is at -3 + 1 = -2. The target's z of 0.9 differs from the camera's 0.25, so a copied
    // depth would show.
    PlaceTarget({12.0f, -3.0f, 0.9f}, {4.0f, -2.0f, 0.0f});
    camera->Update(kAspect);
    EXPECT_EQ(PositionOf(owner), (Vector3{12.0f, -2.0f, 0.25f})) << "top centre; the camera keeps its z";
    // Lock mode has no dead zone and no factor of 1.5: the body and the layers get the target's
    // own velocity.
    EXPECT_EQ(cameraBody->GetVelocity(), (Vector3{4.0f, -2.0f, 0.0f}));
    EXPECT_EQ(GetCamSpeed(), (Vector3{4.0f, -2.0f, 0.0f}));
}

TEST_F(WeightedCameraTest, AStoppedOrTargetlessCameraDoesNothing) {
    camera->SetState(false);
    // A wrong height on purpose: an update that runs would turn it into 20 x 0.5 = 10, as it does
    // further down once the state is on.
    camera->setScaleY(1.0f);
    PlaceTarget({50.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    cameraBody->SetVelocity(kUntouched);
    camera->Update(kAspect);
    EXPECT_EQ(camera->getScaleY(), 1.0f) << "state off: not even the height follows";
    EXPECT_EQ(cameraBody->GetVelocity(), kUntouched);

    camera->SetState(true);
    // Remove hands the body back undeleted; the test returns it to the object before the teardown.
    target->components.Remove(targetBody);
    camera->Update(kAspect);
    EXPECT_EQ(camera->getScaleY(), 10.0f);
    EXPECT_EQ(cameraBody->GetVelocity(), kUntouched) << "a target without a body is not followed";
    target->components.Add(targetBody);
}

TEST_F(WeightedCameraTest, TheTargetIsFoundByNameAndDestructionStopsTheLayers) {
    // The copy belongs to no object, so the test owns it through the smart pointer.
    std::unique_ptr<WeightedCamera> copy(static_cast<WeightedCamera*>(camera->Clone()));
    EXPECT_EQ(copy->GetAttachedObject(), target) << "a copy follows the same target";
    EXPECT_EQ(copy->gameObject, nullptr);
    // A record names the target; the object is looked up on the first update.
    const testsupport::ScratchFolder scratch;
    const fs::path file = scratch.Path() / "weighted-camera-target.json";
    {
        // The writer lives in its own block, so it is finished and destroyed before the file is
        // read.
        Serializer writer(file.string());
        camera->Save(writer);
        writer.Finalize();
    }
    // Built with the state off; that it follows further down shows the state came from the record.
    auto* follower = new WeightedCamera(0.5f, 0.5f, false);
    auto* body = new Physics();
    GameObject* second = MakeObject("second camera", {}, follower, body);
    Deserializer reader(file.string());
    follower->Load(reader);
    // Loading brings in the name alone, so the order in which a scene's objects are read does not
    // matter.
    EXPECT_EQ(follower->GetAttachedObject(), nullptr);
    PlaceTarget({30.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    follower->Update(kAspect);
    EXPECT_EQ(follower->GetAttachedObject(), target);
    // The lookup and the follow happen in the same update: 1.5 x (30 - 0) = 45.
    EXPECT_EQ(body->GetVelocity().x, 45.0f);
    EXPECT_EQ(GetCamSpeed().x, 45.0f);
    // Freed by the scrubber's update on the next line, not here; the speed of 45 must go back to
    // zero with it.
    GameObject::Destroy(second);
    Engine::GetScrubber().OnUpdate();
    EXPECT_EQ(GetCamSpeed(), Vector3{}) << "a destroyed follower leaves the layers at rest";
    fs::remove(file);
}

TEST_F(WeightedCameraTest, RecordKeepsEveryKeyAndMissingFlagsMeanOn) {
    const testsupport::ScratchFolder scratch;
    const fs::path file = scratch.Path() / "weighted-camera.json";
    camera->SetLock(false);
    camera->SetState(true);
    // No update runs in this test, so the height has to be set by hand to have a value worth
    // saving.
    camera->setScaleY(10.0f);
    camera->SetBounds(-640.0f, 2560.0f, 720.0f, -360.0f);
    {
        Serializer writer(file.string());
        writer.StartObjectProperty("class WeightedCamera");
        camera->Save(writer);
        writer.EndObjectProperty();
        // A second record with a single key, to see what loading makes of the absent ones.
        writer.StartObjectProperty("bare");
        writer.AddProperty("XScale", 8.0f);
        writer.EndObjectProperty();
        writer.Finalize();
    }
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text search proves that the keys exist under these exact names; most of the values are
    // compared after loading.
    for (const char* key : {"\"XScale\"", "\"YScale\"", "\"WidthWeight\"", "\"HeightWeight\"", "\"State\"",
                            "\"LockCamera\"", "\"Attached Object Name\"", "\"Left Bound\"", "\"Right Bound\"",
                            "\"Upper Bound\"", "\"Lower Bound\""}) {
        const std::size_t found = text.find(key);
        ASSERT_NE(found, std::string::npos) << key << " in\n" << text;
    }

    Deserializer reader(file.string());
    reader.StartObjectProperty("class WeightedCamera");
    // The built component has no owner yet, so the smart pointer frees it even if an assertion
    // below ends the test.
    std::unique_ptr<Component> built(
        ComponentBuilder::Instance().BuildComponent("class WeightedCamera", reader));
    // The factory returns the base type; the cast gives null if the name built something else.
    auto* loaded = dynamic_cast<WeightedCamera*>(built.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->GetState()) << "the factory builds a stopped camera before loading";
    loaded->Load(reader);
    reader.EndObjectProperty();
    EXPECT_EQ(loaded->getScale(), 20.0f);
    EXPECT_EQ(loaded->getScaleY(), 10.0f);
    EXPECT_TRUE(loaded->GetState());
    EXPECT_FALSE(loaded->GetLock());
    // The name survives the round trip although no lookup has been made.
    EXPECT_EQ(loaded->GetAttachedObjectName(), "target");

    reader.StartObjectProperty("bare");
    // Built with the state off, so the "on" found below can only come from Load.
    WeightedCamera bare(0.5f, 0.5f, false);
    bare.Load(reader);
    reader.EndObjectProperty();
    EXPECT_TRUE(bare.GetState()) << "a missing \"State\" reads as -1: on";
    EXPECT_TRUE(bare.GetLock()) << "a missing \"LockCamera\" reads as -1: on";
    EXPECT_EQ(bare.getScale(), 8.0f);
    fs::remove(file);
}

// A script may destroy the target (a pick-up, a death restart); it is freed at the end of that frame, and
// the camera must let go of it without reading it (the sanitizer build checks the read).
TEST_F(WeightedCameraTest, ADestroyedTargetStopsTheFollowingAndTheNextOfItsNameIsFollowed) {
    // Starts a catch-up first, 1.5 x 30 = 45, so there is a velocity and a flag to clear.
    PlaceTarget({30.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    camera->Update(kAspect);
    ASSERT_EQ(cameraBody->GetVelocity().x, 45.0f);
    GameObject::Destroy(target);
    // Frees the target. From here the local pointers to it and its body are stale and are not used
    // again before they are reassigned.
    Engine::GetScrubber().OnUpdate();
    camera->Update(kAspect);
    EXPECT_EQ(camera->GetAttachedObject(), nullptr);
    EXPECT_EQ(cameraBody->GetVelocity(), Vector3{}) << "the view halts";
    EXPECT_EQ(GetCamSpeed(), Vector3{}) << "and so do the layers";
    EXPECT_FALSE(camera->IsCatchingUpX());
    // The second update starts with no target at all and tries the name again; finding nothing
    // must leave the camera at rest.
    camera->Update(kAspect);
    EXPECT_EQ(cameraBody->GetVelocity(), Vector3{}) << "nothing of that name: nothing to follow";

    // The player of a restarted scene carries the same name.
    targetBody = new Physics();
    // Sharing the name is enough, with no new call to SetObject. The camera still stands at 0, so
    // the velocity is 1.5 x -40 = -60.
    target = MakeObject("target", {-40.0f, 0.0f, 0.0f}, targetBody);
    targetBody->SetVelocity({-1.0f, 0.0f, 0.0f});
    camera->Update(kAspect);
    EXPECT_EQ(camera->GetAttachedObject(), target);
    EXPECT_EQ(cameraBody->GetVelocity().x, -60.0f);
}

TEST_F(WeightedCameraTest, ATargetAtANonFinitePlaceIsNotFollowedThere) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vector3 position;
        Vector3 velocity;
        bool lock;
    };
    // Comparisons with NaN are false, so tests against the zone or the bounds cannot be relied on
    // to catch it. The third case has a finite place but a NaN velocity, which lock mode would
    // copy straight to the body and the layers.
    const Case cases[] = {
        {{nan, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false},
        {{0.0f, inf, 0.0f}, {0.0f, 1.0f, 0.0f}, false},
        {{30.0f, 0.0f, 0.0f}, {nan, 0.0f, 0.0f}, true},
        {{-inf, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "lock " << c.lock << ", at " << c.position.x << ", " << c.position.y);
        camera->SetLock(c.lock);
        // Set anew for each case, because the recovery at the end of a locked case moves the
        // camera onto the target.
        PlaceCamera({0.0f, 0.0f, 0.25f});
        PlaceTarget(c.position, c.velocity);
        // With the marker in place, the zero expected below must have been written by the update
        // and is not just a body left alone.
        cameraBody->SetVelocity(kUntouched);
        camera->Update(kAspect);
        const Vector3 at = PositionOf(owner);
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        EXPECT_EQ(cameraBody->GetVelocity(), Vector3{}) << "the view holds still";
        EXPECT_EQ(GetCamSpeed(), Vector3{});
        PlaceTarget({30.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
        camera->Update(kAspect);
        // Greater than zero fits both modes: the free camera catches up at 1.5 x 30 = 45, the
        // locked one takes the target's velocity of 1.
        EXPECT_GT(cameraBody->GetVelocity().x, 0.0f) << "following resumes once the target is back";
    }
}

} // namespace
