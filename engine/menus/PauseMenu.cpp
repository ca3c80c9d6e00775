/*
 * Runs the pause page, a backdrop at object 0 followed by three entries that an EntryColumn
 * navigates. Resume empties the handler's stack, while the other two push a Destructive page with
 * the function to run, leaving this page open beneath it.
 */
#include "engine/menus/PauseMenu.h"

#include "engine/menus/MenuActions.h"
#include "engine/menus/MenuHandler.h"

#include <array>

namespace {

const PageObject kBox{"Pause Menu Box", "pause_box.png", {0.0f, 0.0f, 100.0f}, {0.6084f, 1.4424f, 1.0f}};
const std::array<PageObject, 3> kEntries{{
    {"Resume Box", "resume_un.png", {0.0f, 0.27456f, 101.0f}, {0.3488f, 0.2496f, 1.0f}},
    {"Main Menu Box", "main_un.png", {0.0f, 0.0f, 101.0f}, {0.218f, 0.1384f, 1.0f}},
    {"Quit Game Box", "quit_un.png", {0.0f, -0.15224f, 101.0f}, {0.218f, 0.1384f, 1.0f}},
}};
// Same order as kEntries: "main" is stem 1 and retextures object 2.
constexpr std::array<const char*, 3> kStems{"resume", "main", "quit"};

} // namespace

PauseMenu::PauseMenu() : Menu(MenuList::Pause), entries(objects, 1, kStems) {
    objects.Add(kBox);
    objects.AddAll(kEntries);
    entries.Show(current, EntryForm::Highlighted);
}

bool PauseMenu::update(float /*dt*/) {
    if (entries.Navigate(current)) {
        EnterCurrent();
    }
    return true;
}

void PauseMenu::Destroy() {
    objects.DestroyAll();
}

void PauseMenu::EnterCurrent() {
    switch (current) {
    case Resume:
        // Pops this page as well, but the handler frees it only after update has returned. That
        // update still returns true, so the game stays held until the next frame.
        parent->Exit();
        break;
    case MainMenu:
        parent->Push(MenuList::Destructive, ChangeToMenu);
        break;
    case QuitGame:
        parent->Push(MenuList::Destructive, CloseTheGame);
        break;
    default:
        break;
    }
}

std::vector<std::string> PauseMenu::TextureNames() {
    // Entered is left out because this page never shows it; the result is 1 + 3 * 2 = 7 names.
    constexpr std::array plainAndHighlighted{EntryForm::Plain, EntryForm::Highlighted};
    std::vector<std::string> names{kBox.texture};
    const std::vector<std::string> stems = EntryColumn::Textures(kStems, plainAndHighlighted);
    names.insert(names.end(), stems.begin(), stems.end());
    return names;
}
