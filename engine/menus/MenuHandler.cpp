/*
 * Runs a stack of menu pages: Update opens the starting page, applies the escape rule and then
 * updates the page on top. Pop destroys a page's scene objects at once but parks the page itself
 * in `popped`, since that page's update may still be running, and FreePopped deletes it later.
 * Pages listed in the static menuList are shared, so Owns keeps them out of every delete.
 */
#include "engine/menus/MenuHandler.h"

#include "engine/input/InputEngine.h"
#include "engine/menus/BaseMenu.h"
#include "engine/menus/ControlsMenu.h"
#include "engine/menus/CreditsMenu.h"
#include "engine/menus/DestructiveMenu.h"
#include "engine/menus/JournalMenu.h"
#include "engine/menus/MenuSounds.h"
#include "engine/menus/OptionsMenu.h"
#include "engine/menus/PauseMenu.h"
#include "engine/menus/SamplesMenu.h"
#include "engine/menus/TitleMenu.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

#include <algorithm>
#include <utility>

std::array<Menu*, MenuListCount> MenuHandler::menuList{};

MenuHandler::MenuHandler(std::string startingMenu, bool startEnabled)
    : startingMenu(std::move(startingMenu)), startEnabled(startEnabled) {
    Populate();
}

MenuHandler::~MenuHandler() {
    // Parked pages have left the stack, so the loop below would not reach them.
    FreePopped();
    while (!pages.empty()) {
        Menu* page = pages.top();
        pages.pop();
        if (Owns(page)) {
            delete page;
        }
    }
}

void MenuHandler::Save(Serializer& serializer) {
    serializer.AddProperty("Starting Menu", startingMenu);
    serializer.AddProperty("Start Enabled", startEnabled);
}

void MenuHandler::Load(Deserializer& deserializer) {
    startingMenu = deserializer.GetStringProperty("Starting Menu");
    startEnabled = deserializer.GetBoolProperty("Start Enabled");
}

std::type_index MenuHandler::Type() const {
    return GetType();
}

std::type_index MenuHandler::GetType() {
    return typeid(MenuHandler);
}

void MenuHandler::Populate() {
    names = {{"Base", MenuList::Base},       {"Controls", MenuList::Controls},
             {"Credits", MenuList::Credits}, {"Options", MenuList::Options},
             {"Pause", MenuList::Pause},     {"Samples", MenuList::Samples},
             {"Journal", MenuList::Journal}, {"Destructive", MenuList::Destructive},
             {"Title", MenuList::Title}};
}

// Only the Destructive page takes the action; the other kinds ignore it. A value outside the enum
// leaves the page null.
Menu* MenuHandler::CreateMenu(MenuList kind, std::function<void()> action) {
    Menu* page = nullptr;
    switch (kind) {
    case MenuList::Base:
        page = new BaseMenu();
        break;
    case MenuList::Controls:
        page = new ControlsMenu();
        break;
    case MenuList::Credits:
        page = new CreditsMenu();
        break;
    case MenuList::Journal:
        page = new JournalMenu();
        break;
    case MenuList::Options:
        page = new OptionsMenu();
        break;
    case MenuList::Pause:
        page = new PauseMenu();
        break;
    case MenuList::Samples:
        page = new SamplesMenu();
        break;
    case MenuList::Destructive:
        page = new DestructiveMenu(std::move(action));
        break;
    case MenuList::Title:
        page = new TitleMenu();
        break;
    }
    if (page != nullptr) {
        page->SetParent(this);
    }
    return page;
}

Menu* MenuHandler::GetMenu(MenuList kind, bool create, std::function<void()> action) {
    const auto index = static_cast<std::size_t>(kind);
    // A negative kind becomes a huge index in the cast, so the size test rejects it as well.
    if (index < menuList.size() && menuList[index] != nullptr) {
        return menuList[index];
    }
    return create ? CreateMenu(kind, std::move(action)) : nullptr;
}

void MenuHandler::Push(MenuList kind) {
    Push(kind, {});
}

void MenuHandler::Push(MenuList kind, std::function<void()> action) {
    // A null page is not pushed, so code that finds the stack non-empty can use its top without a
    // check.
    if (Menu* page = GetMenu(kind, true, std::move(action))) {
        pages.push(page);
    }
}

void MenuHandler::Pop() {
    if (pages.empty()) {
        return;
    }
    Menu* page = pages.top();
    pages.pop();
    // The objects go now, so the page disappears even though its memory is released later.
    page->Destroy();
    if (Owns(page)) {
        popped.push_back(page);
    }
}

Menu* MenuHandler::Top() const {
    return pages.empty() ? nullptr : pages.top();
}

void MenuHandler::Exit() {
    while (!pages.empty()) {
        Pop();
    }
}

void MenuHandler::FillBase() {
    // An unknown name is added as the in-game menu, so it opens that page from now on.
    const auto [entry, added] = names.try_emplace(startingMenu, MenuList::Base);
    Push(entry->second);
}

bool MenuHandler::Update(float dt) {
    // Catches pages popped between two updates, for instance by a direct call of Exit.
    FreePopped();
    if (startEnabled) {
        FillBase();
        // Cleared after the first opening; otherwise each frame would push another starting page.
        startEnabled = false;
    }
    if (InputEngineCheckFlag(Flag::escape) == Pressed) {
        // With two pages open, escape leaves one; with none, it opens the starting page. In a
        // handler that starts with "Title", escape on the title page itself fails both tests and
        // does nothing.
        if (!pages.empty() && pages.top()->MenuType() != MenuList::Title) {
            PlayMenuSwitch();
            Pop();
        } else if (startingMenu != "Title") {
            PlayMenuSelect();
            FillBase();
        }
    }
    // Read after the escape rule, so a page opened above already runs in this frame, and closing
    // the last one gives false at once. The result is kept in a local because the page may be
    // freed on the next line.
    const bool holdsGame = pages.empty() ? false : pages.top()->update(dt);
    FreePopped();
    return holdsGame;
}

void MenuHandler::FreePopped() {
    std::vector<Menu*> freeing;
    // Empties the member before the first delete, so a pop made while a page is being deleted
    // would go into a new list, not the one being walked.
    freeing.swap(popped);
    for (Menu* page : freeing) {
        delete page;
    }
}

bool MenuHandler::Owns(const Menu* page) const {
    // Ownership is judged by the page's address alone, so a shared page must stay in menuList for
    // as long as it is on a stack or parked.
    return std::find(menuList.begin(), menuList.end(), page) == menuList.end();
}

void MenuHandler::ResetForTesting() {
    menuList.fill(nullptr);
}
