#pragma once
// One picture (who made the game); it holds the game while open and closes with escape through its handler.

#include "engine/menus/Menu.h"
#include "engine/menus/PageObjects.h"

#include <string>
#include <vector>

class CreditsMenu : public Menu {
public:
    CreditsMenu();
    bool update(float dt) override;
    void Destroy() override;

    const PageObjects& Objects() const { return objects; }
    static std::vector<std::string> TextureNames();

private:
    PageObjects objects;
};
