// The handler's stack: the start, the escape rule, which page runs, the pause answer, and pages freed
// safely when they pop themselves.
#include "engine/menus/BaseMenu.h"
#include "engine/menus/Menu.h"
#include "engine/menus/OptionsMenu.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "tests/engine/menus/MenuFixture.h"
#include "tests/support/ScratchFolder.h"

namespace menutest {
namespace {

using MenuHandlerTest = MenuFixture;

TEST_F(MenuHandlerTest, EscapeOpensTheStartingPageClosesTheTopOneAndNeverClosesTheTitle) {
    // depths and sounds run in parallel, one element per step, and must have the same length
    // because the loop counts by depths alone.
    struct Case {
        const char* startingMenu;
        bool startEnabled;
        // After the first frame (no key), then after each escape press: depth, top kind, sound.
        std::vector<std::size_t> depths;
        std::vector<const char*> sounds;
        // Compared whenever a page is open. In the "No Such Page" case it shows that an unknown
        // name falls back to the in-game menu.
        MenuList firstPage;
    };
    // Take "Base" started closed: no key leaves depth 0 in silence, escape opens the page (1,
    // select), escape closes it (0, switch), escape opens it again. The title stays at depth 1 and
    // makes no sound, however often escape is pressed.
    const std::vector<Case> cases{
        {"Title", true, {1, 1, 1}, {"", "", ""}, MenuList::Title},
        {"Base", false, {0, 1, 0, 1}, {"", kSelect, kSwitch, kSelect}, MenuList::Base},
        {"Base", true, {1, 0, 1}, {"", kSwitch, kSelect}, MenuList::Base},
        {"Options", false, {0, 1, 0}, {"", kSelect, kSwitch}, MenuList::Options},
        {"No Such Page", false, {0, 1}, {"", kSelect}, MenuList::Base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startingMenu);
        MenuHandler* handler = AddHandler(c.startingMenu, c.startEnabled);
        for (std::size_t step = 0; step < c.depths.size(); ++step) {
            if (step == 0) {
                Frame();
                // Frame fills only sounds. Without this copy the check below would read the last
                // press of the previous case.
                pressSounds = sounds;
            } else {
                Press({GLFW_KEY_ESCAPE});
            }
            EXPECT_EQ(handler->Depth(), c.depths[step]) << "step " << step;
            // An empty string in the table means silence and must become an empty list, not a list
            // holding one empty name.
            const std::vector<std::string> expected = std::string(c.sounds[step]).empty()
                                                          ? std::vector<std::string>{}
                                                          : std::vector<std::string>{c.sounds[step]};
            EXPECT_EQ(pressSounds, expected) << "step " << step;
            if (handler->Top() != nullptr) {
                EXPECT_EQ(handler->Top()->MenuType(), c.firstPage) << "step " << step;
            }
        }
        // A case can end with its page still open. The handler has to be gone before the next one
        // is added, or both would answer the same escape key; the extra frame is what frees the
        // destroyed object.
        handler->Exit();
        GameObject::Destroy(handler->gameObject);
        Frame();
    }
}

TEST_F(MenuHandlerTest, OnlyTheTopPageRunsAndThePageBelowComesBackAsItWas) {
    MenuHandler* handler = AddHandler("Base", true);
    Frame();
    auto* base = dynamic_cast<BaseMenu*>(handler->Top());
    ASSERT_NE(base, nullptr);
    Press({GLFW_KEY_S});
    // Pushed between two frames, so the new page is on top before the next keys are sampled.
    handler->Push(MenuList::Options);
    auto* options = dynamic_cast<OptionsMenu*>(handler->Top());
    ASSERT_NE(options, nullptr);
    Press({GLFW_KEY_S});
    Press({GLFW_KEY_S});
    // Two presses take the options page from entry 0 to 2, while the page below stays on the 1 it
    // had reached before.
    EXPECT_EQ(options->Current(), 2);
    EXPECT_EQ(base->Current(), 1) << "the page below does not see the keys";
    Press({GLFW_KEY_ESCAPE});
    // Comparing pointers shows that the page below was kept, not built anew; the next press then
    // carries on from entry 1 to 2.
    EXPECT_EQ(handler->Top(), base);
    Press({GLFW_KEY_S});
    EXPECT_EQ(base->Current(), 2);
}

TEST_F(MenuHandlerTest, TheGameStandsStillWhenAnyHandlersTopPageAsksForIt) {
    struct Case {
        const char* first;
        bool firstOpen;
        const char* second;
        bool secondOpen;
        bool paused;
    };
    // One asking page is enough, whichever handler holds it. A closed handler and an open title do
    // not ask, and in the last case the title's answer must not hide that of the pause page.
    const std::vector<Case> cases{
        {"Base", false, "Base", false, false}, {"Base", true, "Base", false, true},
        {"Base", false, "Base", true, true},   {"Title", true, "Base", false, false},
        {"Title", true, "Pause", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + (c.firstOpen ? "+" : "-") + c.second +
                     (c.secondOpen ? "+" : "-"));
        MenuHandler* first = AddHandler(c.first, c.firstOpen);
        MenuHandler* second = AddHandler(c.second, c.secondOpen);
        EXPECT_EQ(Frame(), c.paused);
        EXPECT_EQ(Frame(), c.paused) << "and in the frames after";
        for (MenuHandler* handler : {first, second}) {
            handler->Exit();
            GameObject::Destroy(handler->gameObject);
        }
        // Frees both handlers; left alive, they would add their own answers to the next case.
        Frame();
    }
}

TEST_F(MenuHandlerTest, PagesThatPopThemselvesAreFreedAfterTheirUpdateAndTakeTheirObjects) {
    MenuHandler* handler = AddHandler("Base", true);
    Frame();
    // The confirmation gets an action that does nothing, as this test is about who closes and
    // frees the page.
    handler->Push(MenuList::Destructive, [] {});
    Frame();
    EXPECT_EQ(handler->Depth(), 2u);
    // "No" is highlighted: the confirmation pops itself from inside its own update.
    Press({GLFW_KEY_ENTER});
    EXPECT_EQ(handler->Depth(), 1u);
    // "Resume" empties the whole stack from inside the in-game menu's update.
    Press({GLFW_KEY_ENTER});
    EXPECT_EQ(handler->Depth(), 0u);
    EXPECT_FALSE(Frame()) << "an empty stack never holds the game";
    EXPECT_EQ(TopNames(), std::vector<std::string>{"Menu Handler"}) << "every page object went with its page";
}

TEST_F(MenuHandlerTest, AHandlerRecordRoundTripsAndItsPageObjectsAreNeverSaved) {
    MenuHandler* handler = AddHandler("Title", true);
    testsupport::ScratchFolder folder;
    {
        // The writer lives in a block of its own, so it is finished and destroyed before the same
        // file is opened for reading.
        Serializer writer(folder / "handler.json");
        handler->Save(writer);
        writer.Finalize();
    }
    Deserializer deserializer(folder / "handler.json");
    // Starts with the opposite of what was saved, an empty name and false, so both values checked
    // below must come from the record.
    MenuHandler loaded("", false);
    loaded.Load(deserializer);
    EXPECT_EQ(loaded.StartingMenu(), "Title");
    EXPECT_TRUE(loaded.StartEnabled());
    // The title page creates its entries only once the handler has run, so the count of 1 + 5
    // objects needs this frame.
    Frame();
    ASSERT_EQ(Scene::TopObjects().size(), 6u) << "the handler and the title page's five entries";
    for (GameObject* object : Scene::TopObjects()) {
        EXPECT_EQ(object->shouldSave, object == handler->gameObject) << object->Name();
    }
}

TEST_F(MenuHandlerTest, APageKeptForReuseIsShownAgainAndNeverFreedByTheHandler) {
    // Counts the calls the handler makes. It is built with the Pause kind to match the slot it is
    // put into below.
    struct CountingPage : Menu {
        CountingPage() : Menu(MenuList::Pause) {}
        bool update(float) override {
            ++updates;
            return true;
        }
        void Destroy() override { ++destroys; }
        int updates = 0;
        int destroys = 0;
    };
    // A local object: a handler that deleted it would free memory that never came from new. It
    // must also outlive the last Frame of the test, which still has it on the stack.
    CountingPage kept;
    // The slot is found by the enum's value. A page placed there is the one shown for that kind,
    // which the pointer comparison in the loop confirms.
    MenuHandler::menuList[static_cast<std::size_t>(MenuList::Pause)] = &kept;
    MenuHandler* handler = AddHandler("Pause", false);
    for (int round = 0; round < 2; ++round) {
        Press({GLFW_KEY_ESCAPE});
        EXPECT_EQ(handler->Top(), &kept);
        Press({GLFW_KEY_ESCAPE});
    }
    // Each of the two rounds opens and closes the page once, so closing calls Destroy once per
    // round.
    EXPECT_EQ(kept.destroys, 2);
    EXPECT_GT(kept.updates, 0);
    handler->Push(MenuList::Pause);
    GameObject::Destroy(handler->gameObject);
    Frame(); // the handler is freed with the page still on its stack, which it does not own
    // The list is static and would go on pointing at the local page after the test has returned.
    MenuHandler::menuList.fill(nullptr);
}

} // namespace
} // namespace menutest
