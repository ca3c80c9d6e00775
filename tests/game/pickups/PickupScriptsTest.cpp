// Pick-ups frame by frame without a window: what a contact (and "interact") takes, what a touch shows.

#include "engine/audio/AudioHandler.h"
#include "engine/input/InputEngine.h"
#include "engine/lighting/LightingComp.h"
#include "engine/menus/JournalMenu.h"
#include "engine/menus/SamplesMenu.h"
#include "engine/sprite/Sprite.h"
#include "game/pickups/CollectItemScript.h"
#include "game/pickups/VisibleCollision.h"
#include "tests/support/ContactWorld.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptRecord.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

// Adds a scripted keyboard and emptied sample and journal records to the contact world, so a test
// decides for each frame what is pressed and what is touched.
class PickupScriptsTest : public ContactWorld {
protected:
    void SetUp() override {
        ContactWorld::SetUp();
        InputSource::Install(&input); // the reset took the scripted source out
        InputEngineInit();
        SamplesMenu::ResetForTesting();
        JournalMenu::ResetForTesting();
    }
    void TearDown() override {
        // Input shuts down while the scripted source still exists: input is a member of the
        // fixture, which is destroyed only after TearDown has returned.
        InputEngineShutdown();
        SamplesMenu::ResetForTesting();
        JournalMenu::ResetForTesting();
        ContactWorld::TearDown();
    }
    // Setting the key only changes the scripted source; the update that follows lets the input
    // engine see it. Each call is therefore one input step, and a press needs a later call with
    // false to end.
    void Interact(bool down) {
        input.SetKey(GLFW_KEY_E, down);
        InputEngineUpdate({20.0f, {0.0f, 0.0f}});
    }
    static std::vector<std::string> PlayedPaths() {
        std::vector<std::string> paths;
        // Works on a copy, since a queue can only be read by popping it. The real playEvents stays
        // as it was.
        for (auto queue = AudioHandler::playEvents; !queue.empty(); queue.pop()) {
            paths.push_back(queue.front().path);
        }
        return paths;
    }

    FakeInputSource input;
    testsupport::ScratchFolder scratch;
};

// Per frame: is the player touching, is "interact" pressed; what is collected, what is heard.
TEST_F(PickupScriptsTest, ASampleIsTakenByInteractWhileTouchingAndAPageByTouchAlone) {
    struct Frame {
        bool touch;
        bool interact;
        bool collected;
    };
    // The sample's frames try "interact" without a touch, a touch without "interact", then both
    // together twice. Only the third frame may collect, and the fourth must change nothing. The
    // page never sees the key pressed and is collected by its first touch.
    const struct {
        const char* record;
        std::vector<Frame> frames;
        const char* sound;
    } cases[] = {
        {R"({"Script Type": "CollectItem", "ItemIndex": 2})",
         {{false, true, false}, {true, false, false}, {true, true, true}, {true, true, true}},
         "event:/SFX/Misc/Collect_sample"},
        {R"({"Script Type": "CollectItem", "ItemIndex": 4, "Journal": 1})",
         {{false, false, false}, {true, false, true}, {true, false, true}},
         "event:/SFX/Misc/Journal_entry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // Both cases run inside one test, so the records and the sound queue are emptied here;
        // otherwise the second case would also count the first one's sound.
        SamplesMenu::ResetForTesting();
        JournalMenu::ResetForTesting();
        AudioHandler::playEvents = {};
        auto script = script_record::Load<CollectItemScript>(scratch, c.record);
        ASSERT_NE(script, nullptr);
        GameObject* item = MakeObject("Item");
        GameObject* player = MakePlayer();
        // The script is only linked to the item, not attached as a component, so the test calls
        // OnUpdate itself and undoes the link at the end of the pass.
        script->SetGameObject(item);
        for (const Frame& frame : c.frames) {
            // Key and contact are both set before the script's update, so it finds them in the
            // same frame.
            Interact(frame.interact);
            if (frame.touch) {
                Touch(item, player);
            }
            script->OnUpdate(1.0f / 60.0f);
            EXPECT_EQ(script->Collected(), frame.collected);
            // Releasing the key every frame makes the fourth sample frame a fresh press rather
            // than a held one, which is the harder test of collecting only once.
            Interact(false);
            NextFrame();
        }
        // Compares the whole list, so a second sound from the repeated frame fails as surely as a
        // missing one.
        EXPECT_EQ(PlayedPaths(), std::vector<std::string>{c.sound}) << "one sound, once";
        script->SetGameObject(nullptr);
    }
    // Both records are reset at the start of each case and the page runs last, so this 4 comes
    // from the page's ItemIndex.
    EXPECT_EQ(JournalMenu::JournalMax(), 4);
}

TEST_F(PickupScriptsTest, ACollectedSampleFillsTheSamplesRecord) {
    auto script =
        script_record::Load<CollectItemScript>(scratch, R"({"Script Type": "CollectItem", "ItemIndex": 1})");
    GameObject* item = MakeObject("Sample");
    script->SetGameObject(item);
    Interact(true);
    Touch(item, MakePlayer());
    script->OnUpdate(1.0f / 60.0f);
    EXPECT_TRUE(SamplesMenu::IsCollected(1));
    // The neighbouring entry stays empty: ItemIndex 1 fills entry 1 and no other.
    EXPECT_FALSE(SamplesMenu::IsCollected(0));
    const Json::Value saved = script_record::Save(scratch, *script);
    EXPECT_EQ(saved["Script Type"].asString(), "CollectItem");
    EXPECT_EQ(saved["ItemIndex"].asInt(), 1);
    // The loaded record has no "Journal" key, yet saving writes one with the value 0.
    EXPECT_EQ(saved["Journal"].asInt(), 0) << "missing reads false";
    script->SetGameObject(nullptr);
}

TEST_F(PickupScriptsTest, VisibleCollisionShowsWhatItsInfoNamesWhileTouched) {
    // "Info" picks what is shown: 0 the sprite, 1 the light, 2 both, and 3 neither. The last
    // record leaves out "Always On", and what it reveals stays after the touch, so a missing key
    // acts as switched on.
    const struct {
        const char* record;
        bool spriteShownWhileTouched;
        bool lightOnWhileTouched;
        bool staysAfter;
    } cases[] = {
        {R"({"Script Type": "VisibleOnCollision", "Always On": 0, "Info": 0})", true, false, false},
        {R"({"Script Type": "VisibleOnCollision", "Always On": 0, "Info": 1})", false, true, false},
        {R"({"Script Type": "VisibleOnCollision", "Always On": 0, "Info": 2})", true, true, false},
        {R"({"Script Type": "VisibleOnCollision", "Always On": 0, "Info": 3})", false, false, false},
        {R"({"Script Type": "VisibleOnCollision", "Info": 2})", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        auto script = script_record::Load<VisibleCollision>(scratch, c.record);
        ASSERT_NE(script, nullptr);
        GameObject* hint = MakeObject("Hint");
        // Every case gets both a sprite and a light, each switched off first, so whatever shows up
        // afterwards was turned on by the script and chosen by "Info" alone.
        auto* sprite = new Sprite();
        sprite->SetDraw(false);
        hint->AddComponent(sprite, false);
        auto* light = new LightingComp();
        light->SetActive(false);
        hint->AddComponent(light, false);
        script->SetGameObject(hint);
        GameObject* player = MakePlayer();
        Touch(hint, player);
        script->OnUpdate(1.0f / 60.0f);
        EXPECT_EQ(sprite->DoDraw(), c.spriteShownWhileTouched);
        EXPECT_EQ(light->GetActive(), c.lightOnWhileTouched);
        // The touch is not repeated after this, so the second update runs without contact and must
        // hide again whatever is not meant to stay.
        NextFrame();
        script->OnUpdate(1.0f / 60.0f);
        EXPECT_EQ(sprite->DoDraw(), c.staysAfter && c.spriteShownWhileTouched);
        EXPECT_EQ(light->GetActive(), c.staysAfter && c.lightOnWhileTouched);
        EXPECT_EQ(script->Revealed(), c.staysAfter);
        script->SetGameObject(nullptr);
    }
}

} // namespace
