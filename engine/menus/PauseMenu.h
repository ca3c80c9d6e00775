#pragma once
// The short pause page: resume, return to the title, or quit; the last two ask for confirmation first, as
// on the in-game menu. It holds the game while open.

#include "engine/menus/EntryColumn.h"
#include "engine/menus/Menu.h"
#include "engine/menus/PageObjects.h"

#include <string>
#include <vector>

class PauseMenu : public Menu {
public:
    enum Entry { Resume, MainMenu, QuitGame };

    PauseMenu();
    bool update(float dt) override;
    void Destroy() override;

    int Current() const { return current; }
    const PageObjects& Objects() const { return objects; }
    static std::vector<std::string> TextureNames();

private:
    void EnterCurrent();

    PageObjects objects;
    EntryColumn entries;
    int current = 0;
};
