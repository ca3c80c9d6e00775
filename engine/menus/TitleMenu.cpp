/*
 * Runs the title page as a column of five entries, with the entry in `current` drawn in a
 * different form. Each frame update lets the column handle navigation, and when that reports an
 * entry as entered, EnterCurrent redraws it and carries out its action. An action either loads a
 * scene or pushes another page on the parent handler. The entry objects, the texture stems and the
 * Entry enum are matched by position, so they must keep one order.
 */
#include "engine/menus/TitleMenu.h"

#include "engine/menus/MenuActions.h"
#include "engine/menus/MenuHandler.h"

#include <array>

namespace {

const std::array<PageObject, 5> kEntries{{
    {"Start Game Text",
     "mainmenu_startgame_un.png",
     {-0.722256f, -0.3472f, 100.0f},
     {0.4232f, 0.2288f, 1.0f}},
    {"Controls Text", "mainmenu_controls_un.png", {-0.7904f, -0.488f, 100.0f}, {0.2192f, 0.128f, 1.0f}},
    {"Options Text", "mainmenu_options_un.png", {-0.810128f, -0.616f, 100.0f}, {0.2192f, 0.128f, 1.0f}},
    {"Credits Text", "mainmenu_credits_un.png", {-0.810128f, -0.744f, 100.0f}, {0.2192f, 0.128f, 1.0f}},
    {"Quit Game Text", "mainmenu_quitgame_un.png", {-0.78638f, -0.872f, 100.0f}, {0.2392f, 0.1552f, 1.0f}},
}};
constexpr std::array<const char*, 5> kStems{"mainmenu_startgame", "mainmenu_controls", "mainmenu_options",
                                            "mainmenu_credits", "mainmenu_quitgame"};

} // namespace

TitleMenu::TitleMenu() : Menu(MenuList::Title), entries(objects, 0, kStems) {
    // The objects must exist before Show, which changes the picture of one of them.
    objects.AddAll(kEntries);
    entries.Show(current, EntryForm::Highlighted);
}

bool TitleMenu::update(float /*dt*/) {
    if (entries.Navigate(current)) {
        EnterCurrent();
    }
    return false;
}

void TitleMenu::Destroy() {
    objects.DestroyAll();
}

void TitleMenu::EnterCurrent() {
    entries.Show(current, EntryForm::Entered);
    switch (current) {
    case StartGame:
        MenuLoading::FromTitle("Fly-In");
        break;
    case Controls:
        parent->Push(MenuList::Controls);
        break;
    case Options:
        parent->Push(MenuList::Options);
        break;
    case Credits:
        MenuLoading::FromTitle("Credits");
        break;
    case QuitGame:
        // CloseTheGame is handed to the pushed page and not called here, so choosing this entry
        // does not quit by itself.
        parent->Push(MenuList::Destructive, CloseTheGame);
        break;
    default:
        break;
    }
}

std::vector<std::string> TitleMenu::TextureNames() {
    constexpr std::array allForms{EntryForm::Plain, EntryForm::Highlighted, EntryForm::Entered};
    return EntryColumn::Textures(kStems, allForms);
}
