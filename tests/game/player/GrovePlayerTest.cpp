// Ysel in the demo's Grove on real engine frames, with the game's script factory: her jump against the
// level's platforms, and a death by a fall (the death flags set as a killing contact would set them: her
// own death animation plays to its end, the loading scene is switched in and Grove is loaded again with a
// fresh player and a fresh gameplay state).
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scripts/ScriptController.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "engine/transform/Transform.h"
#include "game/bootstrap/ScriptComponentBuilder.h"
#include "game/player/SimpleMovementScript.h"
#include "game/state/GameplayData.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/ScriptTesting.h"
#include "tests/support/WorldFixture.h"

#include <GLFW/glfw3.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60.0f;
// A fall this fast kills (the stand-in for the killing contact of a level).
constexpr float kFatalFallSpeed = -5.0f;
// Grove's floor and platforms (tops), and Ysel's half height.
constexpr float kFloorTop = -3.0f;
constexpr float kLowPlatformTop = -0.7f;
constexpr float kLowPlatformLeft = 7.15f;
constexpr float kHighPlatformLeft = 12.15f;
constexpr float kHalfHeight = 0.81f;

class GrovePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_testing::ResetWorld();
        GameplayData::Reset();
        previous = fs::current_path();
        fs::current_path(VELMORA_SOURCE_DIR);
        engine = std::make_unique<Engine>("game_path.conf");
        ScriptComponentBuilder::InitScriptBuilder(); // where the game's start hook installs it
        engine->Initialize();
        ASSERT_TRUE(engine->GetWindow().IsInitialized()) << "no window: the test needs a display";
        InputSource::Install(&input);
        SceneManager::LoadSceneByName("Grove");
        Engine::Switch();
        ASSERT_TRUE(FramesUntil([] { return SceneManager::GetCurrentSceneName() == "Grove"; }));
    }
    void TearDown() override {
        InputSource::Install(nullptr);
        if (engine != nullptr) {
            world_testing::FreeWorld();
            engine->Shutdown();
            engine.reset();
        }
        fs::current_path(previous);
        GameplayData::Reset();
        Engine::ResetForTesting();
    }

    void Frame() {
        engine->StartFrame();
        engine->UpdateFrame(kDt);
        engine->RenderFrame();
        engine->EndFrame();
        ++frames;
    }
    template <typename Done> bool FramesUntil(Done done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (done()) {
                return true;
            }
        }
        return false;
    }
    static SimpleMovementScript* PlayerScript(GameObject* ysel) {
        auto* scripts = ysel->components.GetComponent<ScriptController>();
        return scripts == nullptr || scripts->Scripts().empty()
                   ? nullptr
                   : dynamic_cast<SimpleMovementScript*>(scripts->Scripts().front());
    }
    static const char* Track0(SpineAnimation* skeleton) {
        spTrackEntry* entry = spAnimationState_getCurrent(skeleton->getSpine().GetAnimationState(), 0);
        return entry == nullptr || entry->animation == nullptr ? "" : entry->animation->name;
    }

    static Vector3 Position(GameObject* object) {
        return object->components.GetComponent<Transform>()->LocalPosition();
    }
    // Puts her on the floor at x and jumps with the right key held until she stands again; returns the
    // height of the top she ends on.
    float JumpRightFrom(GameObject* ysel, float x) {
        ysel->components.GetComponent<Transform>()->SetPosition({x, kFloorTop + kHalfHeight, 0.2f});
        ysel->components.GetComponent<Physics>()->SetVelocity({});
        input.keysDown = {};
        EXPECT_TRUE(FramesUntil([&] { return Standing(ysel); }, 60)) << "she stands before the jump";
        input.keysDown = {GLFW_KEY_D, GLFW_KEY_SPACE};
        Frame();
        input.keysDown = {GLFW_KEY_D};
        FramesUntil([&] { return !Standing(ysel); }, 10);
        EXPECT_TRUE(FramesUntil([&] { return Standing(ysel); }, 180)) << "she comes down again";
        input.keysDown = {};
        return Position(ysel).y - kHalfHeight;
    }
    static bool Standing(GameObject* ysel) {
        return ysel->components.GetComponent<Physics>()->GetVelocity().y == 0.0f &&
               !PlayerScript(ysel)->IsAirborne();
    }

    std::unique_ptr<Engine> engine;
    fs::path previous;
    FakeInputSource input;
    int frames = 0;
};

// From the floor, one jump reaches the low platform (2.3 m up) and not the high one (3.6 m up).
TEST_F(GrovePlayerTest, AJumpClearsTheLowPlatformAndNotTheHighOne) {
    GameObject* ysel = Scene::FindObject("Ysel");
    ASSERT_NE(ysel, nullptr);
    ASSERT_NE(PlayerScript(ysel), nullptr);
    EXPECT_NEAR(JumpRightFrom(ysel, kLowPlatformLeft - 0.9f), kLowPlatformTop, 0.03f) << "onto the low one";
    EXPECT_NEAR(JumpRightFrom(ysel, kHighPlatformLeft - 1.0f), kFloorTop, 0.03f) << "back on the floor";
}

TEST_F(GrovePlayerTest, AFatalFallPlaysHerDeathAndLoadsTheLevelAgainThroughTheLoadingScene) {
    GameObject* ysel = Scene::FindObject("Ysel");
    ASSERT_NE(ysel, nullptr);
    SimpleMovementScript* player = PlayerScript(ysel);
    ASSERT_NE(player, nullptr) << "Grove's Ysel is driven by the controller";
    auto* skeleton = Scene::FindObject("Ysel Skeleton", ysel)->components.GetComponent<SpineAnimation>();
    ASSERT_TRUE(skeleton != nullptr && skeleton->IsLoaded());

    // Another skeleton plays the other death animation, and ends it first: its end must not restart.
    auto* bystander = new GameObject("Bystander", nullptr, false);
    auto* other = new SpineAnimation("Ysel");
    bystander->AddComponent(other, false);
    ASSERT_TRUE(other->IsLoaded());

    // High above the floor, she falls; the stand-in for a killing contact sets the flags as one would.
    Physics* body = ysel->components.GetComponent<Physics>();
    ysel->components.GetComponent<Transform>()->SetPosition({-6.25f, 3.5f, 0.2f});
    int killedAt = -1;
    auto* killer = new GameObject("Killer", nullptr, false);
    auto* scripts = new ScriptController();
    killer->AddComponent(scripts, false);
    scripts->AddScript(new script_testing::RecordingScript("killer", [&] {
        if (killedAt < 0 && body->GetVelocity().y < kFatalFallSpeed) {
            GameplayData::YselDeath(true);
            GameplayData::YselFallingDeath(true);
            GameplayData::LoadingScene(SceneManager::GetCurrentSceneName());
            other->SetAnimation("death_02", false);
            killedAt = frames;
        }
    }));
    ASSERT_TRUE(FramesUntil([&] { return killedAt >= 0; }, 120)) << "the fall grew fatal";
    Frame();
    EXPECT_TRUE(player->HasDeathStarted());
    EXPECT_STREQ(Track0(skeleton), "death02") << "the falling death";
    EXPECT_EQ(body->GetVelocity(), Vector3()) << "the death stops her";

    // The bystander's "death_02" (1 s) ends before her "death02" (1.2 s); only hers counts.
    ASSERT_TRUE(
        FramesUntil([] { return !Scene::BufferedObjects().empty() || SceneManager::LoadRequested(); }));
    const float waited = (frames - killedAt) * kDt;
    EXPECT_GE(waited, 1.15f) << "not at the bystander's end";
    EXPECT_LT(waited, 1.4f) << "at the end of her own death animation, well before the bound";
    EXPECT_EQ(GameplayData::LoadingScene(), "Grove");

    ASSERT_TRUE(FramesUntil([] { return SceneManager::GetCurrentSceneName() == "Loading"; }));
    EXPECT_NE(Scene::FindObject("Load Object"), nullptr) << "the loading scene carries the load object";
    ASSERT_TRUE(FramesUntil([] { return SceneManager::GetCurrentSceneName() == "Grove"; }));
    Frame();
    GameObject* again = Scene::FindObject("Ysel");
    ASSERT_NE(again, nullptr);
    ASSERT_NE(PlayerScript(again), nullptr);
    EXPECT_FALSE(PlayerScript(again)->HasDeathStarted());
    EXPECT_FALSE(GameplayData::YselDeath()) << "the fresh level reset the gameplay state";
    EXPECT_FALSE(GameplayData::YselFallingDeath());
    EXPECT_FLOAT_EQ(PlayerScript(again)->GetXSpeed(), 0.864f) << "the speed the foot measurement matches";
}

} // namespace
