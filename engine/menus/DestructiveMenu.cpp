/*
 * Asks for a yes or no before an action runs. `yes` holds the highlighted answer, and CurrentEntry
 * turns it into the index of the entry whose picture changes. update flips it on left or right
 * and, on start, either runs the action or pops the page through the handler.
 */
#include "engine/menus/DestructiveMenu.h"

#include "engine/input/InputEngine.h"
#include "engine/menus/MenuHandler.h"
#include "engine/menus/MenuSounds.h"

#include <array>
#include <utility>

namespace {

const PageObject kBox{"Base Menu Box", "quitgame_confirm.png", {0.0f, 0.0f, 105.0f}, {0.278f, 0.596f, 1.0f}};
const std::array<PageObject, 2> kEntries{{
    {"Yes Box", "yes_un.png", {-0.0788f, -0.1856f, 106.0f}, {0.0788f, 0.116f, 1.0f}},
    {"No Box", "no_un.png", {0.0788f, -0.1856f, 106.0f}, {0.0788f, 0.116f, 1.0f}},
}};
constexpr std::array<const char*, 2> kStems{"yes", "no"};

bool PressedNow(Flag flag) {
    return InputEngineCheckFlag(flag) == Pressed;
}

} // namespace

DestructiveMenu::DestructiveMenu(std::function<void()> action)
    : Menu(MenuList::Destructive), action(std::move(action)), entries(objects, 1, kStems) {
    objects.Add(kBox);
    objects.AddAll(kEntries);
    SelectCurrent();
}

bool DestructiveMenu::update(float /*dt*/) {
    // With two entries, left and right both mean the other one, and pressing both in one frame
    // flips only once. A start pressed in that same frame is not acted on.
    if (PressedNow(Flag::left) || PressedNow(Flag::right)) {
        PlayMenuSwitch();
        // Must run before `yes` flips, since CurrentEntry follows it: leaving "No" shows entry 1
        // plain, then highlights entry 0.
        UnselectCurrent();
        yes = !yes;
        SelectCurrent();
    } else if (PressedNow(Flag::start)) {
        PlayMenuSelect();
        EnterCurrent();
    }
    return true;
}

void DestructiveMenu::Destroy() {
    objects.DestroyAll();
}

void DestructiveMenu::SelectCurrent() {
    entries.Show(CurrentEntry(), EntryForm::Highlighted);
}

void DestructiveMenu::UnselectCurrent() {
    entries.Show(CurrentEntry(), EntryForm::Plain);
}

void DestructiveMenu::EnterCurrent() {
    if (yes && action) {
        action();
    } else {
        parent->Pop();
    }
}

std::vector<std::string> DestructiveMenu::TextureNames() {
    constexpr std::array plainAndHighlighted{EntryForm::Plain, EntryForm::Highlighted};
    std::vector<std::string> names{kBox.texture};
    const std::vector<std::string> stems = EntryColumn::Textures(kStems, plainAndHighlighted);
    names.insert(names.end(), stems.begin(), stems.end());
    return names;
}
