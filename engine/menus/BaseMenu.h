#pragma once
// The in-game menu: a column of seven entries on the left of the screen. It holds the game while open.

#include "engine/menus/EntryColumn.h"
#include "engine/menus/Menu.h"
#include "engine/menus/PageObjects.h"

#include <string>
#include <vector>

class BaseMenu : public Menu {
public:
    enum Entry { Resume, Journal, Samples, Controls, Options, MainMenu, QuitGame };

    BaseMenu();
    bool update(float dt) override;
    void Destroy() override;

    int Current() const { return current; }
    const PageObjects& Objects() const { return objects; }
    // Every picture the page can show.
    static std::vector<std::string> TextureNames();

private:
    void EnterCurrent();
    // Shows the entry entered, then opens the page below it.
    void Open(MenuList page);

    PageObjects objects;
    EntryColumn entries;
    int current = 0;
};
