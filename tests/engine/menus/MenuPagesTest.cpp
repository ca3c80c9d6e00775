// The pages: their objects and pictures, the column navigation, what each entry does, the confirmation,
// the samples and journal pages, and that every picture a page can ask for is in the demo project.
#include "engine/menus/BaseMenu.h"
#include "engine/menus/DestructiveMenu.h"
#include "engine/menus/JournalMenu.h"
#include "engine/menus/MenuActions.h"
#include "engine/menus/MenuTextures.h"
#include "engine/menus/OptionsMenu.h"
#include "engine/menus/PauseMenu.h"
#include "engine/menus/SamplesMenu.h"
#include "engine/menus/TitleMenu.h"
#include "engine/transform/UI_Transform.h"
#include "tests/engine/menus/MenuFixture.h"

#include <filesystem>
#include <fstream>

namespace menutest {
namespace {

// RecordLoad is a plain function and can't carry a list of its own, so the names go into this
// static one. It outlives each test, which is why SetUp empties it.
std::vector<std::string>& LoadedScenes() {
    static std::vector<std::string> scenes;
    return scenes;
}
// Handed to the menus as their loading function. It notes the name and loads nothing, so the page
// that asked stays open and the test can go on pressing keys.
void RecordLoad(std::string scene) {
    LoadedScenes().push_back(std::move(scene));
}

class MenuPagesTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        LoadedScenes().clear();
    }
    // A handler in a game scene with the in-game menu open.
    BaseMenu* OpenBase() {
        // The starting page opens in the handler's first update, so Top is asked only after a
        // frame. The result is null if another kind of page is on top.
        handler = AddHandler("Base", true);
        Frame();
        return dynamic_cast<BaseMenu*>(handler->Top());
    }
    MenuHandler* handler = nullptr;
};

TEST_F(MenuPagesTest, TheColumnWrapsBothWaysAndStartBeatsUpBeatsDown) {
    struct Case {
        const char* what;
        // Each set is one press: keys in the same set go down in the same frame, which is how the
        // cases test which key wins.
        std::vector<std::set<int>> presses;
        int expected;
        std::vector<std::string> lastSounds;
    };
    // The seven entries count from 0 to 6, so up from 0 lands on 6 and down from 6 on 0. With up
    // and down together the highlight goes from 1 back to 0. With start and down together it stays
    // on 1, and that entry is entered.
    const std::vector<Case> cases{
        {"up from the first entry", {{GLFW_KEY_W}}, 6, {kSwitch}},
        {"down from the last entry", {{GLFW_KEY_W}, {GLFW_KEY_S}}, 0, {kSwitch}},
        {"down twice", {{GLFW_KEY_S}, {GLFW_KEY_S}}, 2, {kSwitch}},
        {"up and down together", {{GLFW_KEY_S}, {GLFW_KEY_W, GLFW_KEY_S}}, 0, {kSwitch}},
        {"start and down together", {{GLFW_KEY_S}, {GLFW_KEY_ENTER, GLFW_KEY_S}}, 1, {kSelect}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseMenu* base = OpenBase();
        ASSERT_NE(base, nullptr);
        for (const std::set<int>& keys : c.presses) {
            Press(keys);
        }
        EXPECT_EQ(base->Current(), c.expected);
        EXPECT_EQ(pressSounds, c.lastSounds);
        for (int entry = 0; entry < 7; ++entry) {
            // Object 0 is the box behind the column, so entry n is object n + 1.
            const std::string texture = TextureOf(base->Objects(), static_cast<std::size_t>(entry) + 1);
            // An entry entered shows its entered form while the page it opened is on top.
            const bool highlighted = texture.ends_with("_hv.png") || texture.ends_with("_sl.png");
            EXPECT_EQ(highlighted, entry == c.expected) << texture;
        }
        // The last case leaves a second page open above the in-game menu, and both must be gone
        // before the next case opens its own.
        handler->Exit();
        GameObject::Destroy(handler->gameObject);
        Frame();
    }
}

TEST_F(MenuPagesTest, InGameMenuObjectsStandWhereTheTableSaysWithTheirPictures) {
    BaseMenu* base = OpenBase();
    ASSERT_NE(base, nullptr);
    // Names and pictures are listed in the order the page creates its objects. Other tests find
    // entries by that position, so a new object in the middle would shift them too.
    const std::vector<std::string> names{"Base Menu Box", "Resume Box",  "Journal Box",   "Samples Box",
                                         "Controls Box",  "Options Box", "Main Menu Box", "Quit Game Box"};
    const std::vector<std::string> textures{"Small Box.png",  "resume_hv.png",   "journal_un.png",
                                            "samples_un.png", "controls_un.png", "options_un.png",
                                            "main_un.png",    "quit_un.png"};
    ASSERT_EQ(base->Objects().Count(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        GameObject* object = base->Objects().At(i);
        EXPECT_EQ(object->Name(), names[i]);
        EXPECT_EQ(TextureOf(base->Objects(), i), textures[i]);
        auto* placement = object->components.GetComponent<UI_Transform>();
        ASSERT_NE(placement, nullptr);
        EXPECT_FLOAT_EQ(placement->GlobalPosition().x, -0.75f);
        // The box stands at depth 100 and the entries at 101, so the two never share a depth.
        EXPECT_FLOAT_EQ(placement->GlobalPosition().z, i == 0 ? 100.0f : 101.0f);
    }
}

TEST_F(MenuPagesTest, AnEnteredEntryKeepsItsEnteredPictureWhileItsPageIsOnTop) {
    struct Case {
        int entry;
        MenuList opens;
        const char* entered;
        const char* plain;
    };
    const std::vector<Case> cases{
        {BaseMenu::Journal, MenuList::Journal, "journal_sl.png", "journal_un.png"},
        {BaseMenu::Samples, MenuList::Samples, "samples_sl.png", "samples_un.png"},
        {BaseMenu::Controls, MenuList::Controls, "controls_sl.png", "controls_un.png"},
        {BaseMenu::Options, MenuList::Options, "options_sl.png", "options_un.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        BaseMenu* base = OpenBase();
        // A fresh page highlights entry 0, so an entry's value is also the number of presses down
        // that reach it: two for Samples.
        for (int i = 0; i < c.entry; ++i) {
            Press({GLFW_KEY_S});
        }
        Press({GLFW_KEY_ENTER});
        EXPECT_EQ(pressSounds, std::vector<std::string>{kSelect});
        ASSERT_EQ(handler->Depth(), 2u);
        EXPECT_EQ(handler->Top()->MenuType(), c.opens);
        const auto entryObject = static_cast<std::size_t>(c.entry) + 1;
        EXPECT_EQ(TextureOf(base->Objects(), entryObject), c.entered);
        Press({GLFW_KEY_ESCAPE});
        EXPECT_EQ(handler->Top(), base);
        // Closing the upper page does not repaint the entry. Only the next move of the highlight
        // brings back the plain picture, as the press below shows.
        EXPECT_EQ(TextureOf(base->Objects(), entryObject), c.entered) << "until the highlight moves";
        Press({GLFW_KEY_S});
        EXPECT_EQ(TextureOf(base->Objects(), entryObject), c.plain);
        handler->Exit();
        GameObject::Destroy(handler->gameObject);
        Frame();
    }
}

TEST_F(MenuPagesTest, ConfirmationOpensOnNoAndNoClosesOnlyItself) {
    for (const int entry : {BaseMenu::MainMenu, BaseMenu::QuitGame}) {
        SCOPED_TRACE(entry);
        BaseMenu* base = OpenBase();
        for (int i = 0; i < entry; ++i) {
            Press({GLFW_KEY_S});
        }
        Press({GLFW_KEY_ENTER});
        auto* confirm = dynamic_cast<DestructiveMenu*>(handler->Top());
        ASSERT_NE(confirm, nullptr);
        EXPECT_FALSE(confirm->YesHighlighted());
        // Object 1 is "Yes" and object 2 is "No"; the pictures must agree with YesHighlighted.
        EXPECT_EQ(TextureOf(confirm->Objects(), 1), "yes_un.png");
        EXPECT_EQ(TextureOf(confirm->Objects(), 2), "no_hv.png");
        Press({GLFW_KEY_A});
        EXPECT_TRUE(confirm->YesHighlighted());
        EXPECT_EQ(pressSounds, std::vector<std::string>{kSwitch});
        EXPECT_EQ(TextureOf(confirm->Objects(), 1), "yes_hv.png");
        // Goes back to "No" before confirming, so that enter takes the harmless answer even after
        // "Yes" has been highlighted.
        Press({GLFW_KEY_D});
        Press({GLFW_KEY_ENTER});
        EXPECT_EQ(handler->Top(), base);
        EXPECT_EQ(base->Current(), entry) << "the in-game menu is shown again as it was";
        // For the quit entry this shows that "No" did not run the action; the next test shows the
        // same flag cleared by "Yes".
        EXPECT_TRUE(Engine::should_run);
        handler->Exit();
        GameObject::Destroy(handler->gameObject);
        Frame();
    }
}

TEST_F(MenuPagesTest, YesCarriesOutTheActionAndAPageWithoutOneClosesWhateverIsChosen) {
    OpenBase();
    for (int i = 0; i < BaseMenu::QuitGame; ++i) {
        Press({GLFW_KEY_S});
    }
    Press({GLFW_KEY_ENTER});
    // Right moves from "No" to "Yes" here, where the test before used left: with two answers,
    // either direction leads to the other one.
    Press({GLFW_KEY_D});
    Press({GLFW_KEY_ENTER});
    EXPECT_FALSE(Engine::should_run) << "quit ends the program";
    EXPECT_EQ(handler->Top()->MenuType(), MenuList::Destructive) << "the page stays while the game ends";
    for (const bool chooseYes : {false, true}) {
        // No action is given this time. The page goes on top of the confirmation still open from
        // the quit, so the depth is 3 before enter and 2 after it, for either answer.
        handler->Push(MenuList::Destructive);
        if (chooseYes) {
            Press({GLFW_KEY_D});
        }
        const std::size_t depth = handler->Depth();
        Press({GLFW_KEY_ENTER});
        EXPECT_EQ(handler->Depth(), depth - 1) << "yes chosen: " << chooseYes;
    }
}

TEST_F(MenuPagesTest, PauseMenuResumesOrAsksBeforeLeavingLikeTheInGameMenu) {
    handler = AddHandler("Pause", true);
    Frame();
    auto* pause = dynamic_cast<PauseMenu*>(handler->Top());
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(TextureOf(pause->Objects(), 0), "pause_box.png");
    // The loop below presses down until the entry is reached. It relies on every entry being
    // reachable that way and would not end otherwise.
    for (const int entry : {PauseMenu::MainMenu, PauseMenu::QuitGame}) {
        while (pause->Current() != entry) {
            Press({GLFW_KEY_S});
        }
        Press({GLFW_KEY_ENTER});
        ASSERT_EQ(handler->Top()->MenuType(), MenuList::Destructive);
        // The confirmation opens on "No", so enter alone leads back to the pause page.
        Press({GLFW_KEY_ENTER});
        EXPECT_EQ(handler->Top(), pause);
    }
    // The highlight is still on the quit entry, so getting to "Resume" relies on the column
    // wrapping round.
    while (pause->Current() != PauseMenu::Resume) {
        Press({GLFW_KEY_S});
    }
    Press({GLFW_KEY_ENTER});
    EXPECT_EQ(handler->Depth(), 0u);
}

TEST_F(MenuPagesTest, MainMenuStopsTheMusicAndReturnsToTheTitle) {
    PauseScreenSetLoadingFunction(RecordLoad);
    // Called directly, with no page open: what counts is the scene it asks for and the sound
    // change it leaves behind.
    ChangeToMenu();
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenu"});
    // Reading the front of an empty queue is undefined, so the size is asserted first. No frame
    // runs in between, so the request is still waiting in the queue.
    ASSERT_EQ(AudioHandler::changeEvents.size(), 1u);
    EXPECT_EQ(AudioHandler::changeEvents.front().path, "event:/Music/Opia");
    EXPECT_EQ(AudioHandler::changeEvents.front().action, ChangeEvent::Stop);
}

TEST_F(MenuPagesTest, TitleEntriesStartTheGameAndShowTheCreditsThroughTheLoadingFunction) {
    TitleScreenSetLoadingFunction(RecordLoad);
    handler = AddHandler("Title", true);
    EXPECT_FALSE(Frame()) << "the title scene keeps running";
    auto* title = dynamic_cast<TitleMenu*>(handler->Top());
    ASSERT_NE(title, nullptr);
    // Without a backdrop, entry n is object n here, not n + 1 as on the in-game menu.
    ASSERT_EQ(title->Objects().Count(), 5u) << "no backdrop";
    // Up from the first of five entries wraps to the last, number 4.
    Press({GLFW_KEY_W});
    EXPECT_EQ(title->Current(), TitleMenu::QuitGame);
    EXPECT_EQ(TextureOf(title->Objects(), 4), "mainmenu_quitgame_hv.png")
        << "the last entry is the last object";
    // One more step up goes from 4 to the credits entry, number 3.
    Press({GLFW_KEY_W});
    Press({GLFW_KEY_ENTER});
    EXPECT_EQ(TextureOf(title->Objects(), 3), "mainmenu_credits_sl.png");
    // Two steps down wrap from 3 over 4 to 0, the start entry.
    Press({GLFW_KEY_S});
    Press({GLFW_KEY_S});
    Press({GLFW_KEY_ENTER});
    EXPECT_EQ(TextureOf(title->Objects(), 0), "mainmenu_startgame_sl.png");
    // The order is that of the key presses: the credits were entered before the start of the game.
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Credits", "Fly-In"}));
    // These entries open a page instead of loading a scene. Escape closes that page but leaves the
    // title, which must still be the same object for the next round.
    for (const auto& [entry, opens] : {std::pair{TitleMenu::Controls, MenuList::Controls},
                                       std::pair{TitleMenu::Options, MenuList::Options},
                                       std::pair{TitleMenu::QuitGame, MenuList::Destructive}}) {
        while (title->Current() != entry) {
            Press({GLFW_KEY_S});
        }
        Press({GLFW_KEY_ENTER});
        EXPECT_EQ(handler->Top()->MenuType(), opens);
        Press({GLFW_KEY_ESCAPE});
        EXPECT_EQ(handler->Top(), title);
    }
}

TEST_F(MenuPagesTest, SamplesShowCollectedOrBlankBoxesWithinTheFourAndSoundEveryMove) {
    // Collected before the page opens, so its very first picture is already chosen with this state
    // in place.
    SamplesMenu::CollectSample(2);
    handler = AddHandler("Samples", true);
    Frame();
    auto* samples = dynamic_cast<SamplesMenu*>(handler->Top());
    ASSERT_NE(samples, nullptr);
    struct Step {
        int key;
        int selected;
        const char* picture;
    };
    // The selection stops at both ends instead of wrapping: left on 0 stays 0 and right on 3 stays
    // 3, and both still make the switch sound. Indexes count from 0 and pictures from 1, so the
    // collected sample 2 shows box 03 without BLANK.
    const std::vector<Step> steps{
        {GLFW_KEY_A, 0, "samples_box_01_BLANK.png"}, {GLFW_KEY_D, 1, "samples_box_02_BLANK.png"},
        {GLFW_KEY_D, 2, "samples_box_03.png"},       {GLFW_KEY_D, 3, "samples_box_04_BLANK.png"},
        {GLFW_KEY_D, 3, "samples_box_04_BLANK.png"}, {GLFW_KEY_A, 2, "samples_box_03.png"},
    };
    EXPECT_EQ(TextureOf(samples->Objects(), 0), "samples_box_01_BLANK.png");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Press({steps[i].key});
        EXPECT_EQ(samples->Selected(), steps[i].selected) << "step " << i;
        EXPECT_EQ(TextureOf(samples->Objects(), 0), steps[i].picture) << "step " << i;
        EXPECT_EQ(pressSounds, std::vector<std::string>{kSwitch}) << "step " << i;
    }
}

TEST_F(MenuPagesTest, JournalTurnsWithinTheReadablePagesAndOpensOnThePageShownLast) {
    // Starts closed, so that escape opens the page here and can open it again at the end.
    handler = AddHandler("Journal", false);
    Press({GLFW_KEY_ESCAPE});
    auto* journal = dynamic_cast<JournalMenu*>(handler->Top());
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(TextureOf(journal->Objects(), 0), "journal_page_1.png");
    // With one readable page both directions stay on page 1, yet each press sounds.
    for (int key : {GLFW_KEY_D, GLFW_KEY_A}) {
        Press({key});
        EXPECT_EQ(TextureOf(journal->Objects(), 0), "journal_page_1.png") << "one readable page";
        EXPECT_EQ(pressSounds, std::vector<std::string>{kSwitch});
    }
    // Pages are unlocked while the journal is open. 3 raises the maximum and the later 2 does not
    // lower it, so the open page can now turn as far as 3.
    JournalMenu::SetPage(3);
    JournalMenu::SetPage(2);
    struct Step {
        int key;
        const char* picture;
    };
    // The third press finds no readable page after 3 and stays there.
    const std::vector<Step> steps{{GLFW_KEY_D, "journal_page_2.png"},
                                  {GLFW_KEY_D, "journal_page_3.png"},
                                  {GLFW_KEY_D, "journal_page_3.png"}};
    for (const Step& step : steps) {
        Press({step.key});
        EXPECT_EQ(TextureOf(journal->Objects(), 0), step.picture);
    }
    // The first escape closes the journal and the second opens it again.
    Press({GLFW_KEY_ESCAPE});
    Press({GLFW_KEY_ESCAPE});
    // Fetched afresh, because the pointer from before the close may no longer be valid. The page
    // number is not lost with the page object, so the journal opens on 3.
    journal = dynamic_cast<JournalMenu*>(handler->Top());
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(TextureOf(journal->Objects(), 0), "journal_page_3.png");
}

TEST_F(MenuPagesTest, EveryPictureAPageCanAskForIsInTheDemoProject) {
    const std::vector<std::string> names = MenuTextureNames();
    // Pins the length of the list: the loop below checks only names that are in it, so one left
    // out would go unnoticed. The number has to change along with the set of pictures.
    EXPECT_EQ(names.size(), 70u);
    for (const std::string& name : names) {
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::path(VELMORA_SOURCE_DIR "/demo/Art") / name))
            << name;
    }
}

TEST_F(MenuPagesTest, EverySceneAPageCanAskForIsInTheDemoProject) {
    TitleScreenSetLoadingFunction(RecordLoad);
    PauseScreenSetLoadingFunction(RecordLoad);
    handler = AddHandler("Title", true);
    Frame();
    auto* title = dynamic_cast<TitleMenu*>(handler->Top());
    ASSERT_NE(title, nullptr);
    // RecordLoad changes no scene, so the title stays on top after the first enter and the loop
    // can walk on to the second entry.
    for (const int entry : {TitleMenu::StartGame, TitleMenu::Credits}) {
        while (title->Current() != entry) {
            Press({GLFW_KEY_S});
        }
        Press({GLFW_KEY_ENTER});
    }
    ChangeToMenu();
    // Two scenes from the title entries and one from ChangeToMenu. A request that never arrived
    // would otherwise just shorten the loop below and pass.
    ASSERT_EQ(LoadedScenes().size(), 3u);
    std::ifstream list(VELMORA_SOURCE_DIR "/demo/game.conf");
    std::set<std::string> listed;
    // Whole lines are kept, so a scene counts as listed only if its name stands alone on a line,
    // without spaces around it. If the file can't be opened the set stays empty and each scene
    // fails the check.
    for (std::string line; std::getline(list, line);) {
        listed.insert(line);
    }
    for (const std::string& scene : LoadedScenes()) {
        EXPECT_TRUE(listed.contains(scene)) << scene << " is not in demo/game.conf";
        EXPECT_TRUE(std::filesystem::is_regular_file(VELMORA_SOURCE_DIR "/demo/Scenes/" + scene + ".scene"))
            << scene;
    }
}

} // namespace
} // namespace menutest
