/*
 * Shows a single picture, added in the constructor and removed by Destroy; update has nothing to
 * do and answers true each time.
 */
#include "engine/menus/ControlsMenu.h"

namespace {
const PageObject kPicture{
    "Pause Menu Box", "controls_box.png", {0.0f, 0.0f, 100.0f}, {0.6084f, 1.4424f, 1.0f}};
} // namespace

ControlsMenu::ControlsMenu() : Menu(MenuList::Controls) {
    objects.Add(kPicture);
}

bool ControlsMenu::update(float /*dt*/) {
    return true;
}

void ControlsMenu::Destroy() {
    objects.DestroyAll();
}

std::vector<std::string> ControlsMenu::TextureNames() {
    return {kPicture.texture};
}
