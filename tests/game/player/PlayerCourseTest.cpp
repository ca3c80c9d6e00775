// Ysel under scripted keys on real engine frames, with the demo's skeleton and sound banks: the engine's
// physics, contacts, skeleton update, script pass and sound step run as in the game, and only the keys
// come from the test. The course: a floor, a platform one metre up, a pit three metres deep beyond it, and a
// blue lantern plant at the bottom of the pit.
#include "engine/audio/AudioHandler.h"
#include "engine/audio/SoundEventData.h"
#include "engine/camera/WeightedCamera.h"
#include "engine/collision/ColliderBox.h"
#include "engine/lighting/LightingComp.h"
#include "engine/objects/GameObjectID.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Deserializer.h"
#include "engine/transform/Transform.h"
#include "game/player/SimpleMovementScript.h"
#include "game/state/GameplayData.h"
#include "tests/support/DemoEngineTest.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/ScratchFolder.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kFootstep = "event:/SFX/Ysel/Footsteps/Grass";
constexpr const char* kSuck = "event:/SFX/Lamp/Lamp_suck";
constexpr const char* kRelease = "event:/SFX/Lamp/Lamp_release";

constexpr float kFloorTop = -3.0f;
constexpr float kPlatformTop = -2.0f;
constexpr float kPitFloorTop = -6.0f;
constexpr float kHalfHeight = 0.81f;
constexpr float kHalfWidth = 0.325f;
constexpr float kWalkSpeed = 0.864f;
constexpr int kBlueType = 1;
const Vector3 kBlue{0.45f, 0.65f, 1.0f};

// Ysel's record as the Grove scene stores it.
constexpr const char* kRecord = R"({"Script Type": "SimpleMovementScript", "X Speed": 0.864, "Y Speed": 7.1,
    "Charge Time": 1.0, "Release Time": 1.0, "Pink Type": 0, "Blue Type": 1, "Green Type": 2,
    "Horizontal Jump Speed": 0.864, "Control Jump": true, "Pink Color": "1;0.45;0.75",
    "Blue Color": "0.45;0.65;1", "Green Color": "0.5;1;0.45"})";

class PlayerCourseTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        InputSource::Install(&input); // after the engine's own source
        Engine::Switch();             // a window instead of the full screen keeps the frames cheap
        GameplayData::Reset();
        MakeBox("Floor", {-0.25f, kFloorTop - 0.5f, 0.0f}, {9.5f, 1.0f, 1.0f}, StaticEnvironment, -1);
        MakeBox("Platform", {3.5f, kPlatformTop - 0.25f, 0.0f}, {3.0f, 0.5f, 1.0f}, StaticEnvironment, -1);
        MakeBox("Pit Floor", {9.75f, kPitFloorTop - 0.5f, 0.0f}, {10.5f, 1.0f, 1.0f}, StaticEnvironment, -1);
        MakeBox("Blue Lantern Plant", {8.5f, kPitFloorTop + 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, LanternPlant,
                kBlueType);
        MakeYsel();
        MakeCamera();
    }
    void TearDown() override {
        InputSource::Install(nullptr);
        DemoEngineTest::TearDown();
    }

    GameObject* MakeBox(const char* name, Vector3 at, Vector3 size, ObjectType type, int subType) {
        auto* box = new GameObject(name, nullptr, false);
        box->components.GetComponent<GameObjectID>()->SetID(type, subType);
        box->components.GetComponent<Transform>()->SetPosition(at);
        box->AddComponent(new ColliderBox(size.x, size.y, 0.0f), false);
        return box;
    }
    // Built as Grove builds her: body and box on the object, skeleton on a child at her feet, glow and
    // light on a child at the lantern.
    void MakeYsel() {
        ysel = new GameObject("Ysel", nullptr, false);
        ysel->components.GetComponent<GameObjectID>()->SetID(Player, -1);
        ysel->components.GetComponent<Transform>()->SetPosition({0.0f, kFloorTop + kHalfHeight, 0.2f});
        body = new Physics();
        ysel->AddComponent(body, false);
        ysel->AddComponent(new ColliderBox(2.0f * kHalfWidth, 2.0f * kHalfHeight, 0.0f), false);
        auto* feet = new GameObject("Ysel Skeleton", ysel, false);
        ysel->SetChild(feet);
        feet->components.GetComponent<Transform>()->SetPosition({0.0f, -kHalfHeight, 0.0f});
        feet->components.GetComponent<Transform>()->SetScale({1.2f, 1.2f, 1.0f});
        skeleton = AddSkeleton(feet, "Ysel");
        skeleton->SetAnimation("idle", true);
        auto* glow = new GameObject("Lantern Glow", ysel, false);
        ysel->SetChild(glow);
        glow->components.GetComponent<Transform>()->SetPosition({0.17f, -0.23f, 0.05f});
        light = new LightingComp();
        glow->AddComponent(light, false);
        scratch.Write("ysel.json", kRecord);
        Deserializer record(scratch / "ysel.json");
        script = new SimpleMovementScript();
        script->Load(record);
        auto* scripts = new ScriptController();
        ysel->AddComponent(scripts, false);
        scripts->AddScript(script);
    }
    void MakeCamera() {
        // Grove's weights, but a tighter vertical one: this course is deeper than one view.
        camera = new WeightedCamera(0.3f, 0.3f, true);
        camera->setScale(16.0f);
        camera->SetObject(ysel);
        cameraObject = new GameObject("Camera", nullptr, false);
        cameraObject->components.GetComponent<Transform>()->SetPosition({0.0f, -2.0f, 0.0f});
        cameraObject->AddComponent(new Physics(), false);
        cameraObject->AddComponent(camera, false);
    }

    // One whole engine frame with the keys down; afterwards the frame's state is checked.
    void Frame(std::initializer_list<int> keys) {
        input.keysDown = std::set<int>(keys);
        engine->StartFrame();
        engine->UpdateFrame(kStep);
        for (const char* path : {kFootstep, kSuck, kRelease}) {
            if (*AudioHandler::activeEvents.at(path)->PlaybackState() ==
                FMOD::Studio::PlaybackState::Playing) {
                heard.insert(path);
            }
        }
        if (const char* name = Track0()) {
            animations.insert(name);
        }
        engine->RenderFrame();
        engine->EndFrame();
        ++frames;
        const Vector3 at = Position();
        const Vector3 view = cameraObject->components.GetComponent<Transform>()->LocalPosition();
        EXPECT_LE(std::fabs(at.x - view.x), 8.0f) << "frame " << frames << ": out of view";
        EXPECT_LE(std::fabs(at.y - view.y), 4.5f) << "frame " << frames << ": out of view";
    }
    // Frames with the keys down until `done` holds; false when it never did within `limit` frames.
    bool FramesUntil(std::initializer_list<int> keys, const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            Frame(keys);
            if (done()) {
                return true;
            }
        }
        return false;
    }
    void Frames(int count, std::initializer_list<int> keys) {
        for (int i = 0; i < count; ++i) {
            Frame(keys);
        }
    }
    // Starts a new record of what sounded and which animations were on track 0.
    void Forget() {
        heard.clear();
        animations.clear();
    }

    const char* Track0() const {
        spTrackEntry* entry = spAnimationState_getCurrent(skeleton->getSpine().GetAnimationState(), 0);
        return entry == nullptr || entry->animation == nullptr ? nullptr : entry->animation->name;
    }
    std::string Skin() const {
        const spSkeleton* drawn = skeleton->getSpine().GetSkeleton();
        return drawn == nullptr || drawn->skin == nullptr ? "" : drawn->skin->name;
    }
    Vector3 Position() const { return ysel->components.GetComponent<Transform>()->LocalPosition(); }
    bool StandsOn(float top) const {
        return std::fabs(Position().y - (top + kHalfHeight)) < 0.03f && body->GetVelocity().y == 0.0f;
    }

    FakeInputSource input;
    testsupport::ScratchFolder scratch;
    GameObject* ysel = nullptr;
    Physics* body = nullptr;
    SpineAnimation* skeleton = nullptr;
    LightingComp* light = nullptr;
    SimpleMovementScript* script = nullptr;
    WeightedCamera* camera = nullptr;
    GameObject* cameraObject = nullptr;
    std::set<std::string> heard;
    std::set<std::string> animations;
    int frames = 0;
};

TEST_F(PlayerCourseTest, WalkJumpFallLandChargeAndRelease) {
    for (const char* path : {kFootstep, kSuck, kRelease}) {
        ASSERT_EQ(AudioHandler::activeEvents.count(path), 1u) << path << " is in the demo's banks";
    }
    // Standing: the first frames put on the empty skin and settle her on the floor.
    Frames(10, {});
    EXPECT_TRUE(StandsOn(kFloorTop));
    EXPECT_STREQ(Track0(), "idle");
    EXPECT_EQ(Skin(), "Ysel_Empty");
    Forget();

    // One second to the right at her walking speed, jogging, footsteps heard.
    Frames(60, {GLFW_KEY_D});
    EXPECT_NEAR(Position().x, kWalkSpeed * 59.0f * kStep, 0.02f);
    EXPECT_TRUE(StandsOn(kFloorTop));
    EXPECT_STREQ(Track0(), "jog");
    EXPECT_TRUE(script->IsFacingRight());
    EXPECT_TRUE(heard.contains(kFootstep));
    Forget();

    // A jump onto the platform, steering right.
    // Keys are read in a frame's render phase and reach the scripts in the next frame.
    Frame({GLFW_KEY_D, GLFW_KEY_SPACE});
    Frame({GLFW_KEY_D});
    EXPECT_TRUE(script->IsAirborne());
    ASSERT_TRUE(FramesUntil(
        {GLFW_KEY_D}, [&] { return StandsOn(kPlatformTop); }, 120))
        << "she lands on it";
    EXPECT_GT(Position().x - kHalfWidth, 2.0f - 2.0f * kHalfWidth) << "over the platform";
    EXPECT_TRUE(animations.contains("jump"));
    Frames(10, {GLFW_KEY_D});
    EXPECT_TRUE(animations.contains("land"));
    EXPECT_STREQ(Track0(), "jog") << "the landing goes on into the jog";
    Forget();

    // Off the platform's end into the pit: more than 0.6 s in the air, the fall, the landing.
    ASSERT_TRUE(FramesUntil(
        {GLFW_KEY_D}, [&] { return Position().x - kHalfWidth > 5.0f; }, 400));
    const int leftAt = frames;
    ASSERT_TRUE(FramesUntil(
        {GLFW_KEY_D}, [&] { return StandsOn(kPitFloorTop); }, 200));
    EXPECT_GT((frames - leftAt) * kStep, SimpleMovementScript::kFallAfterSeconds);
    EXPECT_TRUE(animations.contains("fall"));
    Frames(10, {});
    EXPECT_TRUE(animations.contains("land"));
    EXPECT_STREQ(Track0(), "idle") << "she landed walking and stopped: no jog on the spot";
    Forget();

    // To the lantern plant, then stand still and hold interact for the charge time.
    ASSERT_TRUE(FramesUntil(
        {GLFW_KEY_D}, [&] { return Position().x > 8.2f; }, 400));
    Frames(2, {});
    ASSERT_EQ(body->GetVelocity().x, 0.0f);
    Frames(70, {GLFW_KEY_E});
    int type = -1;
    EXPECT_TRUE(GameplayData::LanternCharged(type));
    EXPECT_EQ(type, kBlueType);
    EXPECT_TRUE(animations.contains("charge"));
    EXPECT_TRUE(heard.contains(kSuck)) << "the suction sounds while she charges";
    Frames(10, {});
    EXPECT_EQ(Skin(), "Ysel_Blue");
    EXPECT_STREQ(Track0(), "idle");
    EXPECT_TRUE(light->GetActive());
    Vector3 color;
    light->GetColor(color.x, color.y, color.z);
    EXPECT_EQ(color, kBlue);
    Forget();

    // Holding the release key for the release time empties the lantern.
    Frames(70, {GLFW_KEY_C});
    EXPECT_FALSE(GameplayData::LanternCharged());
    EXPECT_TRUE(animations.contains("uncharge"));
    EXPECT_TRUE(heard.contains(kRelease));
    Frames(10, {});
    EXPECT_EQ(Skin(), "Ysel_Empty");
    EXPECT_FALSE(light->GetActive());
    EXPECT_STREQ(Track0(), "idle");
}

// The jog's feet do not slide: while a foot is planted (at its lowest) it moves back, relative to her, at
// the speed she walks. Measured on the skeleton at the size Grove draws her.
TEST_F(PlayerCourseTest, TheJogsPlantedFootMovesBackAtHerWalkingSpeed) {
    constexpr float kDrawScale = 1.2f; // the skeleton child's scale
    constexpr float kSample = 1.0f / 600.0f;
    skeleton->SetAnimation("jog", true);
    Spine& spine = skeleton->getSpine();
    spBone* foot = spSkeleton_findBone(spine.GetSkeleton(), "foot_front");
    ASSERT_NE(foot, nullptr);
    struct Sample {
        float t, x, y;
    };
    std::vector<Sample> cycle;
    for (int i = 0; i <= 360; ++i) { // 0.6 s: one whole jog cycle
        spine.update(i == 0 ? 0.0f : kSample);
        cycle.push_back({i * kSample, foot->worldX * kDrawScale, foot->worldY * kDrawScale});
    }
    float lowest = cycle.front().y;
    for (const Sample& s : cycle) {
        lowest = std::min(lowest, s.y);
    }
    // Planted: within a millimetre of the lowest point; the first stretch of the cycle that is.
    const Sample* first = nullptr;
    const Sample* last = nullptr;
    for (const Sample& s : cycle) {
        const bool planted = s.y < lowest + 0.001f;
        if (planted) {
            first = first == nullptr ? &s : first;
            last = &s;
        } else if (first != nullptr) {
            break;
        }
    }
    ASSERT_TRUE(first != nullptr && last->t - first->t > 0.1f) << "a foot rests on the ground for a while";
    const float footSpeed = (first->x - last->x) / (last->t - first->t);
    std::cout << "planted foot " << footSpeed << " m/s against a walking speed of " << kWalkSpeed << " m/s\n";
    EXPECT_NEAR(footSpeed, kWalkSpeed, 0.02f * kWalkSpeed);
}

} // namespace
