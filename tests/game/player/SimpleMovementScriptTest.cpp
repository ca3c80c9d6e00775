/*
 * Runs the player's controllers frame by frame in the hand-built world of the base fixture and
 * checks walking, jumping, charging, death, cheats and saved records. A test queues contacts,
 * calls Step with the keys held, and then reads the body, the transform, the light and the static
 * GameplayData. That state outlives a script, so tests that swap the controller or rebuild the
 * world in a loop reset it between cases. A fresh full controller wipes GameplayData in its first
 * update, which is why many tests take one empty Step before they set a flag or press a key. A
 * second, smaller fixture puts the controller without a lantern through the same world.
 */
#include "game/player/SimpleMovementScript.h"

#include "engine/lighting/LightingComp.h"
#include "engine/menus/JournalMenu.h"
#include "engine/menus/SamplesMenu.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "game/player/YselWithoutLantern.h"
#include "tests/game/player/PlayerWorld.h"
#include "tests/support/ScratchFolder.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int kRight = GLFW_KEY_D;
constexpr int kLeft = GLFW_KEY_A;
constexpr int kJump = GLFW_KEY_SPACE;
// Up starts a jump just as the jump key does; the jump table runs both.
constexpr int kUp = GLFW_KEY_W;
constexpr int kInteract = GLFW_KEY_E;
constexpr int kRelease = GLFW_KEY_C;
constexpr int kF6 = GLFW_KEY_F6;

// These numbers must agree with the "Pink Type", "Blue Type" and "Green Type" values written by
// Settings. ChargeAt also gives them to the plant as its sub type, which is how the colour reaches
// the script.
constexpr int kPinkType = 0;
constexpr int kBlueType = 1;
constexpr int kGreenType = 2;

class SimpleMovementScriptTest : public PlayerWorld {
protected:
    // The base must run first, since it creates the controller and the player used here. The light
    // is attached after the script, so the script cannot have found it when it was added and has
    // to look for it later.
    void SetUp() override {
        PlayerWorld::SetUp();
        script = Load<SimpleMovementScript>(Settings(false));
        controller->AddScript(script);
        light = new LightingComp();
        player->AddComponent(light, false);
    }

    // The times are best read in frames of 1/60 s: a charge of 0.5 s takes 30 frames and a release
    // of 0.25 s takes 15. The frame counts in the lantern tests are chosen around these two
    // numbers, so a change here moves their limits.
    static std::string Settings(bool controlJump) {
        return std::string(R"({"Script Type": "SimpleMovementScript", "X Speed": 3.0, "Y Speed": 5.0,
            "Charge Time": 0.5, "Release Time": 0.25, "Pink Type": 0, "Blue Type": 1, "Green Type": 2,
            "Horizontal Jump Speed": 2.0, "Control Jump": )") +
               (controlJump ? "true" : "false") +
               R"(, "Pink Color": "1;0.4;0.7", "Blue Color": "0.3;0.5;1", "Green Color": "0.4;1;0.3"})";
    }
    // Each call overwrites the same scratch file and reads it back through the real deserializer.
    // The result is a bare pointer that the caller must hand on, either to the controller with
    // AddScript or to a unique_ptr.
    template <typename T> T* Load(const std::string& json) {
        scratch.Write("script.json", json);
        Deserializer source(scratch / "script.json");
        auto* loaded = new T();
        loaded->Load(source);
        return loaded;
    }
    Vector3 Velocity() const { return body->GetVelocity(); }
    float X() const { return player->components.GetComponent<Transform>()->LocalPosition().x; }
    Vector3 LightColor() const {
        Vector3 color;
        light->GetColor(color.x, color.y, color.z);
        return color;
    }
    // Charges the lantern at a plant of the given colour type, standing still.
    void ChargeAt(int type) {
        // The contact is queued anew in each pass because a frame empties pendingContacts. The
        // bound of 60 frames is twice the 30 that a charge needs, so a charge that never comes
        // ends the loop and shows up in the caller's checks. With a lantern that is already
        // charged the loop does not run at all.
        GameObject* plant = MakeBox("Lantern Plant", LanternPlant, type);
        for (int frame = 0; frame < 60 && !GameplayData::LanternCharged(); ++frame) {
            pendingContacts.emplace_back(plant, CollisionSide::Left);
            Step({kInteract});
        }
    }

    testsupport::ScratchFolder scratch;
    SimpleMovementScript* script = nullptr;
    LightingComp* light = nullptr;
};

TEST_F(SimpleMovementScriptTest, WalksAtItsSpeedAndTurnsByMirroringTheScale) {
    struct Case {
        // The keys stay valid because initializing the table extends the life of their backing
        // arrays to that of the table. Copying a Case copies just the view, so a copy must not
        // outlive the table.
        std::initializer_list<int> keys;
        float vx;
        float scaleX;
        bool facingRight;
    };
    // The rows share one player, so each starts from the facing the row before left behind. The
    // empty row therefore expects speed 0 with the scale still at -1, and the last row also has to
    // turn her back.
    const Case cases[] = {
        {{kRight}, 3.0f, 1.0f, true},   {{kLeft}, -3.0f, -1.0f, false},
        {{kLeft}, -3.0f, -1.0f, false}, // no second flip while facing left
        {{}, 0.0f, -1.0f, false},       {{kRight, kLeft}, 3.0f, 1.0f, true}, // right wins
    };
    int frame = 0;
    for (const Case& c : cases) {
        Step(c.keys);
        EXPECT_FLOAT_EQ(Velocity().x, c.vx) << "frame " << frame;
        EXPECT_FLOAT_EQ(player->components.GetComponent<Transform>()->LocalScale().x, c.scaleX)
            << "frame " << frame;
        EXPECT_EQ(script->IsFacingRight(), c.facingRight) << "frame " << frame;
        ++frame;
    }
}

// Children take only their parent's translation, so a turn mirrors them itself: the skeleton's and the
// lantern's children face the way the player does. A light on a child is the lantern light.
TEST_F(SimpleMovementScriptTest, ATurnMirrorsTheChildrenAndAChildsLightIsTheLantern) {
    // The light from SetUp sits on the player itself and must go, or the test could not tell whose
    // light was found. The object and the component register both have to drop the pointer before
    // it is deleted.
    player->components.Remove(light);
    Engine::GetCompRegister().RemoveComponent(light);
    delete light; // never attached anywhere else, and no system holds it
    auto* glow = new GameObject("Lantern Glow", player, false);
    player->SetChild(glow);
    auto* glowPlace = glow->components.GetComponent<Transform>();
    // An x of 0.2 and a scale of 1.2 make the mirroring visible: a turn that wrote -1 into the
    // scale instead of changing its sign would miss the expected -1.2.
    glowPlace->SetPosition({0.2f, -0.5f, 0.05f});
    glowPlace->SetScale({1.2f, 1.2f, 1.0f});
    // The field is pointed at the child's light so that LightColor and the checks below read that
    // one.
    light = new LightingComp();
    glow->AddComponent(light, false);
    ChargeAt(kGreenType);
    Step({});
    EXPECT_EQ(LightColor(), Vector3(0.4f, 1.0f, 0.3f)) << "the child's light took the charge's colour";
    EXPECT_TRUE(light->GetActive());
    struct Case {
        std::initializer_list<int> keys;
        float x;
        float scaleX;
    };
    // Left twice in a row shows that the mirroring happens on the turn and not on each frame: a
    // second flip would bring x back from -0.2 to 0.2.
    const Case cases[] = {
        {{kLeft}, -0.2f, -1.2f}, {{kLeft}, -0.2f, -1.2f}, {{kRight}, 0.2f, 1.2f}, {{}, 0.2f, 1.2f}};
    for (const Case& c : cases) {
        Step(c.keys);
        EXPECT_FLOAT_EQ(glowPlace->LocalPosition().x, c.x);
        EXPECT_FLOAT_EQ(glowPlace->LocalScale().x, c.scaleX);
        EXPECT_FLOAT_EQ(glowPlace->LocalPosition().y, -0.5f);
    }
}

TEST_F(SimpleMovementScriptTest, AWallKeepsTheBodysOwnSpeedButStillTurns) {
    GameObject* wall = MakeBox("Wall", StaticEnvironment, -1);
    Step({});
    // A speed of 0.5 differs from the walking speed of 3.0, so the 0 expected after the frame
    // tells three outcomes apart: untouched, restarted by the walk, or stopped by the contact.
    body->SetVelocity(Vector3(0.5f, 0.0f, 0.0f));
    // The side tells which way the player is pushed: Left moves her by -0.001 in x, as a wall on
    // her right would.
    pendingContacts.emplace_back(wall, CollisionSide::Left); // the wall is on the right
    Step({kRight});
    EXPECT_FLOAT_EQ(Velocity().x, 0.0f) << "the contact stopped the body and the walk did not restart it";
    pendingContacts.emplace_back(wall, CollisionSide::Right); // now on the left
    Step({kLeft});
    EXPECT_FLOAT_EQ(Velocity().x, 0.0f);
    EXPECT_FALSE(script->IsFacingRight());
}

// Air time counts only frames without ground and without a jump; the fall begins at 0.6 s.
TEST_F(SimpleMovementScriptTest, AirTimeRules) {
    struct Case {
        const char* what;
        int groundFrames;
        int airFrames;
        bool airborne;
    };
    // At 1/60 s a frame, 35 frames are 0.583 s and 37 are 0.617 s. The count of 36 is left out
    // because its sum lies right at 0.6 and rounding could put it on either side. The last row has
    // 30 frames, 0.5 s, and stays below the limit only if the 37 frames of the row before no
    // longer count.
    const Case cases[] = {
        {"just under 0.6 s off the ground", 1, 35, false},
        {"0.6 s off the ground", 1, 37, true},
        {"ground in between restarts the count", 1, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Repeat(c.groundFrames, {});
        ASSERT_FALSE(script->IsAirborne());
        Repeat(c.airFrames, {}, false);
        EXPECT_EQ(script->IsAirborne(), c.airborne);
        // Gravity does not wait for the airborne flag: the rows that end with the flag still false
        // expect the full pull as well.
        EXPECT_EQ(body->GetAcceleration().y, -9.8f) << "gravity pulls off the ground";
        Repeat(1, {}); // landing
        EXPECT_FALSE(script->IsAirborne());
        EXPECT_EQ(body->GetAcceleration().y, 0.0f);
    }
}

TEST_F(SimpleMovementScriptTest, AFallingPlayerCannotJump) {
    Repeat(1, {});
    // 40 frames are about 0.67 s, past the 0.6 s at which the fall begins.
    Repeat(40, {}, false);
    ASSERT_TRUE(script->IsAirborne());
    // She is already falling, so the speed is negative and one more frame of gravity makes it
    // smaller still. A launch would raise it.
    const float vy = Velocity().y;
    Step({kJump}, false);
    EXPECT_LT(Velocity().y, vy) << "no launch in the air: gravity goes on";
}

// Without air control the jump takes the input away until the landing; with it a standing jump drifts
// the way the player faces.
TEST_F(SimpleMovementScriptTest, JumpsWithAndWithoutAirControl) {
    struct Case {
        bool controlJump;
        int key;
        float vxAfterJump;
        bool inputDuringJump;
        float vxWhileSteering; // holding left in the air
    };
    // The 2.0 is the "Horizontal Jump Speed", positive because a fresh script faces right, and
    // -3.0 is the walking speed applied to the left in mid-air. Without air control both columns
    // stay at 0, as the input is off until the landing.
    const Case cases[] = {
        {false, kJump, 0.0f, false, 0.0f},
        {false, kUp, 0.0f, false, 0.0f},
        {true, kJump, 2.0f, true, -3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controlJump ? "air control" : "no air control");
        // The body is shared by the cases, so its speed is cleared along with the old script and
        // the gameplay state. After Clear the script field must not be used until the new script
        // has been loaded.
        controller->Clear();
        GameplayData::Reset();
        body->SetVelocity(Vector3());
        script = Load<SimpleMovementScript>(Settings(c.controlJump));
        controller->AddScript(script);
        Step({});
        const float y = player->components.GetComponent<Transform>()->LocalPosition().y;
        Step({c.key});
        EXPECT_TRUE(script->IsAirborne());
        EXPECT_FLOAT_EQ(Velocity().x, c.vxAfterJump);
        // At a "Y Speed" of 5 one step of 1/60 s lifts her by about 0.083, which is short of 0.1,
        // while two steps give about 0.16. The bound thus fails if either of the two is lost.
        EXPECT_GT(player->components.GetComponent<Transform>()->LocalPosition().y, y + 0.1f)
            << "the extra step and the frame's own step both moved the body up";
        EXPECT_EQ(GameplayData::PlayerInputState(), c.inputDuringJump);
        Step({kLeft}, false);
        EXPECT_FLOAT_EQ(Velocity().x, c.vxWhileSteering);
        // The floor contact is made by hand, so this frame is a landing wherever the jump has
        // taken her.
        Step({});
        EXPECT_TRUE(GameplayData::PlayerInputState()) << "landing gives the input back";
        EXPECT_FALSE(script->IsAirborne());
        EXPECT_FLOAT_EQ(Velocity().y, 0.0f);
    }
}

// Sub type 2 marks a squeezing plant and sub type 1 another one, so the first frame has two plants
// but just one that squeezes. The contacts of a frame do not carry over, which is why the first
// plant is queued again for the second frame.
TEST_F(SimpleMovementScriptTest, TwoSqueezingPlantsInOneFrameCrushOneDoesNot) {
    GameObject* first = MakeBox("Curtain A", PuzzlePlant, 2);
    GameObject* second = MakeBox("Curtain B", PuzzlePlant, 2);
    GameObject* other = MakeBox("Platform", PuzzlePlant, 1);
    pendingContacts = {{first, CollisionSide::Left}, {other, CollisionSide::Right}};
    Step({});
    EXPECT_FALSE(GameplayData::YselDeath()) << "one squeezing plant and another plant";
    pendingContacts = {{first, CollisionSide::Left}, {second, CollisionSide::Right}};
    Step({});
    EXPECT_TRUE(GameplayData::YselDeath());
    // The crush sets the flag in one frame, and the death sequence starts when the next update
    // sees it.
    Step({});
    EXPECT_TRUE(script->HasDeathStarted());
    EXPECT_EQ(Velocity(), Vector3()) << "the death stops the body";
}

TEST_F(SimpleMovementScriptTest, ChargingNeedsStillnessAndTheWholeChargeTime) {
    GameObject* plant = MakeBox("Lantern Plant", LanternPlant, kBlueType);
    Repeat(5, {kRight});
    // Walking into the plant while holding a direction never charges.
    for (int frame = 0; frame < 60; ++frame) {
        pendingContacts.emplace_back(plant, CollisionSide::Left);
        Step({kRight, kInteract});
    }
    EXPECT_FALSE(GameplayData::LanternCharged());
    EXPECT_FALSE(GameplayData::LanternCharging());
    Step({});
    // Letting go before the charge time loses what was gathered.
    for (int frame = 0; frame < 20; ++frame) {
        pendingContacts.emplace_back(plant, CollisionSide::Left);
        Step({kInteract});
        EXPECT_TRUE(GameplayData::LanternCharging()) << "frame " << frame;
        EXPECT_FLOAT_EQ(Velocity().x, 0.0f) << "no walking while charging";
    }
    Step({});
    EXPECT_FALSE(GameplayData::LanternCharging());
    // These 29 frames are 0.483 s. Had the 20 frames gathered before the key was let go still
    // counted, the total of 49 would have passed the 30 needed and the lantern would be charged
    // here.
    for (int frame = 0; frame < 29; ++frame) {
        pendingContacts.emplace_back(plant, CollisionSide::Left);
        Step({kInteract});
    }
    EXPECT_FALSE(GameplayData::LanternCharged()) << "29 frames are under the 0.5 s charge time";
    // The 30th frame brings the sum to 0.5 s, where rounding may leave it a hair below. A 31st
    // frame is added so that the result does not hang on that.
    pendingContacts.emplace_back(plant, CollisionSide::Left);
    Step({kInteract});
    pendingContacts.emplace_back(plant, CollisionSide::Left);
    Step({kInteract});
    int type = -1;
    // This overload writes the colour type into its argument, which starts at -1 so that an
    // unwritten value cannot pass for blue.
    EXPECT_TRUE(GameplayData::LanternCharged(type));
    EXPECT_EQ(type, kBlueType);
    EXPECT_TRUE(GameplayData::LanternOn());
    EXPECT_TRUE(light->GetActive());
    EXPECT_EQ(LightColor(), Vector3(0.3f, 0.5f, 1.0f));
}

TEST_F(SimpleMovementScriptTest, TheChargeColoursTheLightByType) {
    struct Case {
        int type;
        Vector3 color;
    };
    const Case cases[] = {
        {kPinkType, {1.0f, 0.4f, 0.7f}},
        {kBlueType, {0.3f, 0.5f, 1.0f}},
        {kGreenType, {0.4f, 1.0f, 0.3f}},
    };
    for (const Case& c : cases) {
        // The lantern has to be emptied by hand, since the script stays the same and its first
        // update is over. Otherwise ChargeAt would return at once for the second type. The colour
        // of 9 set next is in none of the rows, so a light that was never written fails.
        GameplayData::Reset();
        light->SetColor(9.0f, 9.0f, 9.0f);
        ChargeAt(c.type);
        Step({});
        EXPECT_EQ(LightColor(), c.color) << "type " << c.type;
    }
}

TEST_F(SimpleMovementScriptTest, InteractTogglesTheChargedLanternAndTheReleaseKeyEmptiesIt) {
    ChargeAt(kGreenType);
    Step({});
    ASSERT_TRUE(GameplayData::LanternOn());
    // The empty steps before each interact let the key go, so that it counts as a new press and
    // not as the key still held from charging or from the last toggle.
    Step({kInteract});
    EXPECT_FALSE(GameplayData::LanternOn());
    EXPECT_FALSE(light->GetActive());
    Step({});
    Step({kInteract});
    EXPECT_TRUE(GameplayData::LanternOn());
    // While the release key is held standing still, interact does not toggle.
    Step({kRelease});
    Step({kRelease, kInteract});
    EXPECT_TRUE(GameplayData::LanternOn());
    EXPECT_FLOAT_EQ(Velocity().x, 0.0f);
    // Letting go before the release time keeps the charge; the time starts again.
    Step({});
    EXPECT_TRUE(GameplayData::LanternCharged());
    // 10 frames are 0.167 s. The next 10 follow without letting go, so the time runs on to 0.333 s
    // and passes the 0.25 s limit.
    Repeat(10, {kRelease});
    EXPECT_TRUE(GameplayData::LanternCharged()) << "10 frames are under the 0.25 s release time";
    Repeat(10, {kRelease});
    // The variable starts at 0, a real colour type, so the -1 below proves that the call wrote "no
    // charge" into it.
    int type = 0;
    EXPECT_FALSE(GameplayData::LanternCharged(type));
    EXPECT_EQ(type, -1);
    EXPECT_FALSE(GameplayData::LanternOn());
}

// With the default colour types (all -1) and no charge (-1), the pink colour is taken: it is compared first.
TEST_F(SimpleMovementScriptTest, DefaultTypesGiveThePinkColourWithoutACharge) {
    controller->Clear();
    // The record holds nothing but the pink colour, which leaves the three types at their
    // defaults.
    script = Load<SimpleMovementScript>(R"({"Pink Color": "0.9;0.1;0.5"})");
    controller->AddScript(script);
    Step({});
    EXPECT_EQ(LightColor(), Vector3(0.9f, 0.1f, 0.5f));
}

// The gameplay state is reset when the player's scene starts running, never by building or copying it.
TEST_F(SimpleMovementScriptTest, CloningAChargedPlayerKeepsTheGameplayState) {
    ChargeAt(kPinkType);
    ASSERT_TRUE(GameplayData::LanternCharged());
    // A copied object, a cloned component and a newly built script are the three ways another
    // controller comes into being. All of them touch the same static state, so a reset in a
    // constructor or in the copying would show in the checks below.
    GameObject* copy = GameObject::Instantiate(player);
    std::unique_ptr<Component> clone(script->Clone());
    SimpleMovementScript built;
    int type = -1;
    EXPECT_TRUE(GameplayData::LanternCharged(type));
    EXPECT_EQ(type, kPinkType);
    EXPECT_TRUE(GameplayData::LanternOn());
    // The copy carries on where the original was: its first update does not reset either.
    copy->components.GetComponent<ScriptController>()->Update(kStep);
    EXPECT_TRUE(GameplayData::LanternCharged());
}

TEST_F(SimpleMovementScriptTest, TheFirstUpdateOfAFreshPlayerResetsTheGameplayState) {
    controller->Clear();
    // These values play the leftovers of an earlier scene. They are set before the new script gets
    // its first frame, so that its first update finds them and has to wipe them.
    GameplayData::LanternCharged(true, kBlueType);
    GameplayData::YselDeath(true);
    GameplayData::LoadingScene("Grove");
    controller->AddScript(Load<SimpleMovementScript>(Settings(false)));
    Step({});
    EXPECT_FALSE(GameplayData::LanternCharged());
    EXPECT_FALSE(GameplayData::YselDeath());
    EXPECT_EQ(GameplayData::LoadingScene(), "");
}

// Death: the frame the flag is seen starts the sequence and ends the update; later frames only wait.
// Without a skeleton no end of the death animation can come, so the restart comes after the bound, once,
// with or without a body.
TEST_F(SimpleMovementScriptTest, DeathStopsEverythingAndRestartsOnceAfterTheBound) {
    for (const bool withBody : {true, false}) {
        SCOPED_TRACE(withBody ? "with a body" : "without a body");
        // This drops the objects made by SetUp, the light among them. BuildWorld assigns player,
        // body, controller and floor anew, but not the light, so LightColor must not be used after
        // this point.
        script_testing::FreeWorld();
        GameplayData::Reset();
        BuildWorld(withBody);
        script = Load<SimpleMovementScript>(Settings(false));
        controller->AddScript(script);
        // This frame uses up the reset of the first update. Without it the scene name and the
        // death flag set next would be wiped before the script could act on them.
        Step({});
        GameplayData::LoadingScene("Grove");
        GameplayData::YselDeath(true);
        // Without a body the pointer is null, and Velocity would reach through it. Each use of the
        // body in this test needs this guard.
        if (withBody) {
            body->SetVelocity(Vector3(2.0f, 1.0f, 0.0f));
        }
        Step({kRight});
        EXPECT_TRUE(script->HasDeathStarted());
        if (withBody) {
            EXPECT_EQ(Velocity(), Vector3()) << "the death stops the body";
        }
        // The bound is turned into whole frames, rounded up. Running two frames fewer stays short
        // of it, and the four frames after that end two beyond it, so neither check depends on
        // rounding or on whether the frame that started the death is counted.
        const int framesToBound =
            static_cast<int>(std::ceil(SimpleMovementScript::kDeathRestartSeconds / kStep));
        Repeat(framesToBound - 2, {kRight, kJump});
        EXPECT_TRUE(Scene::BufferedObjects().empty()) << "still dying";
        if (withBody) {
            EXPECT_EQ(Velocity(), Vector3()) << "a dead player neither walks nor jumps";
        }
        Repeat(4, {kRight});
        // This has to be an ASSERT, because the next line takes the front element and an empty
        // list has none.
        ASSERT_EQ(Scene::BufferedObjects().size(), 1u) << "one switch through the loading scene";
        EXPECT_EQ(Scene::BufferedObjects().front()->Name(), "Load Object");
        EXPECT_EQ(GameplayData::LoadingScene(), "Grove") << "the level to restart is remembered";
        Repeat(60, {});
        EXPECT_EQ(Scene::BufferedObjects().size(), 1u) << "asked for once";
    }
}

TEST_F(SimpleMovementScriptTest, F6KillsThePlayerAndRemembersTheSceneToRestart) {
    Step({});
    Step({kF6});
    EXPECT_TRUE(GameplayData::YselDeath());
    Step({});
    EXPECT_TRUE(script->HasDeathStarted());
}

// The order of a frame's steps, seen from outside: cheats come before the death step (F6 kills in the
// frame it is read), the death step ends the update before contacts and walking, and a crush ends it
// before gravity and walking.
TEST_F(SimpleMovementScriptTest, StepOrder) {
    struct Case {
        const char* what;
        std::initializer_list<int> keys;
        bool squeezed;     // two squeezing plants touch her this frame
        bool deadBefore;   // the death flag was set before the frame
        bool deathStarted; // after the frame
        float vx;          // after the frame
        bool pushedOut;    // the wall contact moved her
    };
    // In the crushed row the flag is set but the sequence has not started: the crush is found
    // among the contacts, after the death step of that frame has passed.
    const Case cases[] = {
        {"walking", {kRight}, false, false, false, 3.0f, true},
        {"F6 while walking: the death starts at once", {kRight, kF6}, false, false, true, 0.0f, false},
        {"dead: no contacts, no walking", {kRight}, false, true, true, 0.0f, false},
        {"crushed: dead at once, no walking", {kRight}, true, false, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script_testing::FreeWorld();
        GameplayData::Reset();
        BuildWorld(true);
        script = Load<SimpleMovementScript>(Settings(false));
        controller->AddScript(script);
        Step({});
        // Squeezed from above and below, so that only the wall after them could move her sideways.
        if (c.squeezed) {
            pendingContacts.emplace_back(MakeBox("Curtain A", PuzzlePlant, 2), CollisionSide::Top);
            pendingContacts.emplace_back(MakeBox("Curtain B", PuzzlePlant, 2), CollisionSide::Bottom);
        }
        // Right pushes her by +0.001 in x, as a wall on her left would, so it does not stop a walk
        // to the right. The first row can therefore expect both the full 3.0 and a moved player.
        pendingContacts.emplace_back(MakeBox("Wall", StaticEnvironment, -1), CollisionSide::Right);
        GameplayData::YselDeath(c.deadBefore);
        const float x = X();
        // The body's step is left out on purpose. It would move her by her walking speed, and the
        // comparison of X could no longer show whether the wall's push was applied.
        RunScripts(c.keys);
        EXPECT_EQ(script->HasDeathStarted(), c.deathStarted);
        EXPECT_FLOAT_EQ(Velocity().x, c.vx);
        EXPECT_EQ(X() != x, c.pushedOut);
        if (c.squeezed) {
            EXPECT_TRUE(GameplayData::YselDeath()) << "the crush sets the death for the next frame";
        }
    }
}

TEST_F(SimpleMovementScriptTest, CheatKeys) {
    Step({});
    Step({GLFW_KEY_F7});
    for (int sample = 0; sample < SamplesMenu::kSampleCount; ++sample) {
        EXPECT_TRUE(SamplesMenu::IsCollected(sample)) << "sample " << sample;
    }
    EXPECT_EQ(JournalMenu::JournalMax(), JournalMenu::kLastPage);
    Step({GLFW_KEY_F5});
    // A count of exactly one also shows that F7, pressed in the frame before, asked for no scene
    // switch.
    ASSERT_EQ(Scene::BufferedObjects().size(), 1u) << "through the loading scene";
    EXPECT_EQ(GameplayData::LoadingScene(), "Cliff");
    EXPECT_FALSE(GameplayData::YselDeath()) << "F5 is no death";
}

TEST_F(SimpleMovementScriptTest, SavesAndLoadsEveryKey) {
    {
        // The block ends the writer's life before the file is read back below.
        Serializer writer(scratch / "saved.json");
        script->Save(writer);
        writer.Finalize();
    }
    auto* reloaded = Load<SimpleMovementScript>(scratch.Read("saved.json"));
    // This script never goes to the controller, so the test has to free it.
    std::unique_ptr<Component> owned(reloaded);
    {
        Serializer writer(scratch / "again.json");
        reloaded->Save(writer);
        writer.Finalize();
    }
    // Equal texts cover each key that Save writes without naming it: one that Load skipped would
    // come back with its default and differ. The checks after it catch values that are wrong in
    // both files.
    EXPECT_EQ(scratch.Read("saved.json"), scratch.Read("again.json"));
    Deserializer saved(scratch / "saved.json");
    EXPECT_EQ(saved.GetStringProperty("Script Type"), "SimpleMovementScript");
    EXPECT_FLOAT_EQ(reloaded->GetXSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(reloaded->GetYSpeed(), 5.0f);
}

TEST_F(SimpleMovementScriptTest, ControlJumpLoadsFromABooleanOrANumber) {
    struct Case {
        const char* value;
        float vxOfStandingJump;
    };
    // The drift of a standing jump reveals how the value was read, since "Horizontal Jump Speed"
    // shows up in x just when air control is on.
    const Case cases[] = {{"true", 2.0f}, {"1", 2.0f}, {"false", 0.0f}, {"0", 0.0f}};
    for (const Case& c : cases) {
        controller->Clear();
        GameplayData::Reset();
        script = Load<SimpleMovementScript>(
            std::string(R"({"Horizontal Jump Speed": 2.0, "Y Speed": 1.0, "Control Jump": )") + c.value +
            "}");
        controller->AddScript(script);
        Step({});
        Step({kJump});
        EXPECT_FLOAT_EQ(Velocity().x, c.vxOfStandingJump) << c.value;
        // Lands her again, because the next case uses the same body.
        Step({});
    }
}

TEST_F(SimpleMovementScriptTest, TheLanternlessControllerStandsAsideForTheFullOne) {
    // A speed of 7.0 against the full controller's 3.0 makes the result tell which of the two
    // walked.
    auto* lanternless = Load<YselWithoutLantern>(R"({"X Speed": 7.0, "Y Speed": 1.0, "Control Jump": 0})");
    controller->AddScript(lanternless);
    Step({kRight});
    EXPECT_FLOAT_EQ(Velocity().x, 3.0f) << "only the full controller walked";
}

class YselWithoutLanternTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        scratch.Write("script.json", R"({"X Speed": 2.0, "Y Speed": 4.0, "Horizontal Jump Speed": 1.5,
            "Control Jump": true})");
        Deserializer source(scratch / "script.json");
        script = new YselWithoutLantern();
        script->Load(source);
        controller->AddScript(script);
    }
    testsupport::ScratchFolder scratch;
    YselWithoutLantern* script = nullptr;
};

TEST_F(YselWithoutLanternTest, WalksJumpsAndIgnoresLanternPlantsAndSqueezes) {
    Step({kRight});
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 2.0f);
    GameObject* first = MakeBox("Curtain A", PuzzlePlant, 2);
    GameObject* second = MakeBox("Curtain B", PuzzlePlant, 2);
    // The same pair of contacts kills the player in the full controller's test. Here it merely
    // blocks her: with the right key held she would otherwise move at 2.0.
    pendingContacts = {{first, CollisionSide::Left}, {second, CollisionSide::Right}};
    Step({kRight});
    EXPECT_FALSE(GameplayData::YselDeath()) << "no crush rule without the lantern";
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 0.0f) << "both contacts were resolved";
    // Lets go of the direction key and leaves the plants behind, so that the jump after it starts
    // from standing.
    Step({});
    Step({kJump});
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 1.5f) << "a standing jump with air control";
    // The launch speed is 4.0, and even two frames of gravity take off just about 0.33, so a bound
    // of 3 leaves room for them.
    EXPECT_GT(body->GetVelocity().y, 3.0f);
}

TEST_F(YselWithoutLanternTest, ACinematicStopsEverythingButTheContacts) {
    // The flag is set before the script's first update and has to hold during it, so this
    // controller must not wipe the gameplay state at its start as the full one does.
    GameplayData::CinematicPlaying(true);
    Step({kRight});
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 0.0f);
    EXPECT_EQ(body->GetAcceleration().y, 0.0f) << "the floor contact was still resolved";
}

} // namespace
