#pragma once
// One picture (the keys of the game); it holds the game while open and closes with escape through its
// handler.

#include "engine/menus/Menu.h"
#include "engine/menus/PageObjects.h"

#include <string>
#include <vector>

class ControlsMenu : public Menu {
public:
    ControlsMenu();
    bool update(float dt) override;
    void Destroy() override;

    const PageObjects& Objects() const { return objects; }
    static std::vector<std::string> TextureNames();

private:
    PageObjects objects;
};
