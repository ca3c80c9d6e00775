/*
 * Builds the in-game menu from a box and seven entry pictures and carries out the entry the player
 * chooses. The constructor adds the box first and the entries after it, and EntryColumn changes
 * their pictures. Each update lets Navigate work on `current`; when it answers true, EnterCurrent
 * leaves the menu, opens a page or asks for confirmation through the handler.
 */
#include "engine/menus/BaseMenu.h"

#include "engine/menus/MenuActions.h"
#include "engine/menus/MenuHandler.h"

#include <array>

namespace {

const PageObject kBox{"Base Menu Box", "Small Box.png", {-0.75f, 0.0f, 100.0f}, {0.2788f, 1.1024f, 1.0f}};
// Listed in the order of BaseMenu::Entry and kStems, since one index stands for the same entry in
// all three. Neighbours lie 0.15224 apart around y 0, so the top one stands at 3 * 0.15224 =
// 0.45672.
const std::array<PageObject, 7> kEntries{{
    {"Resume Box", "resume_un.png", {-0.75f, 0.45672f, 101.0f}, {0.218f, 0.1384f, 1.0f}},
    {"Journal Box", "journal_un.png", {-0.75f, 0.30448f, 101.0f}, {0.218f, 0.1384f, 1.0f}},
    {"Samples Box", "samples_un.png", {-0.75f, 0.15224f, 101.0f}, {0.218f, 0.1384f, 1.0f}},
    {"Controls Box", "controls_un.png", {-0.75f, 0.0f, 101.0f}, {0.218f, 0.1384f, 1.0f}},
    {"Options Box", "options_un.png", {-0.75f, -0.15224f, 101.0f}, {0.218f, 0.1384f, 1.0f}},
    {"Main Menu Box", "main_un.png", {-0.75f, -0.30448f, 101.0f}, {0.218f, 0.1384f, 1.0f}},
    {"Quit Game Box", "quit_un.png", {-0.75f, -0.45672f, 101.0f}, {0.218f, 0.1384f, 2.0f}},
}};
constexpr std::array<const char*, 7> kStems{"resume",  "journal", "samples", "controls",
                                            "options", "main",    "quit"};
// The entries that open a page of their own show their entered form while it is on top.
constexpr std::array<const char*, 4> kOpeningStems{"journal", "samples", "controls", "options"};

} // namespace

// The 1 is the index of the first entry among the objects, because the box takes index 0.
// `objects` is declared before `entries`, so it already exists when `entries` receives it.
BaseMenu::BaseMenu() : Menu(MenuList::Base), entries(objects, 1, kStems) {
    objects.Add(kBox);
    objects.AddAll(kEntries);
    entries.Show(current, EntryForm::Highlighted);
}

bool BaseMenu::update(float /*dt*/) {
    if (entries.Navigate(current)) {
        EnterCurrent();
    }
    return true;
}

void BaseMenu::Destroy() {
    objects.DestroyAll();
}

void BaseMenu::Open(MenuList page) {
    entries.Show(current, EntryForm::Entered);
    parent->Push(page);
}

void BaseMenu::EnterCurrent() {
    switch (current) {
    case Resume:
        parent->Exit();
        break;
    case Journal:
        Open(MenuList::Journal);
        break;
    case Samples:
        Open(MenuList::Samples);
        break;
    case Controls:
        Open(MenuList::Controls);
        break;
    case Options:
        Open(MenuList::Options);
        break;
    case MainMenu:
        // The action is handed over, not called, so it runs only if the player confirms with
        // "Yes"; the same holds for CloseTheGame below.
        parent->Push(MenuList::Destructive, ChangeToMenu);
        break;
    case QuitGame:
        parent->Push(MenuList::Destructive, CloseTheGame);
        break;
    default:
        break;
    }
}

std::vector<std::string> BaseMenu::TextureNames() {
    constexpr std::array plainAndHighlighted{EntryForm::Plain, EntryForm::Highlighted};
    constexpr std::array entered{EntryForm::Entered};
    std::vector<std::string> names{kBox.texture};
    // Entered pictures are listed only for the entries that call Open; another entry that is made
    // to call it needs its stem in kOpeningStems too.
    for (const auto& list : {EntryColumn::Textures(kStems, plainAndHighlighted),
                             EntryColumn::Textures(kOpeningStems, entered)}) {
        names.insert(names.end(), list.begin(), list.end());
    }
    return names;
}
