#pragma once
// The title page: five entries over the title scene, which keeps running behind it (the page never holds
// the game). It starts the game, opens controls and options, shows the credits scene and quits.

#include "engine/menus/EntryColumn.h"
#include "engine/menus/Menu.h"
#include "engine/menus/PageObjects.h"

#include <string>
#include <vector>

class TitleMenu : public Menu {
public:
    enum Entry { StartGame, Controls, Options, Credits, QuitGame };

    TitleMenu();
    bool update(float dt) override;
    void Destroy() override;

    int Current() const { return current; }
    const PageObjects& Objects() const { return objects; }
    static std::vector<std::string> TextureNames();

private:
    void EnterCurrent();

    PageObjects objects;
    EntryColumn entries; // from object 0: the page has no backdrop
    int current = 0;
};
