/*
 * Adds one picture at construction and takes it away in Destroy; in between, update changes
 * nothing and returns true each time.
 */
#include "engine/menus/CreditsMenu.h"

namespace {
const PageObject kPicture{"Menu Box", "credits_box.png", {0.0f, 0.0f, 10.0f}, {0.6084f, 1.4424f, 1.0f}};
} // namespace

CreditsMenu::CreditsMenu() : Menu(MenuList::Credits) {
    objects.Add(kPicture);
}

bool CreditsMenu::update(float /*dt*/) {
    return true;
}

void CreditsMenu::Destroy() {
    objects.DestroyAll();
}

std::vector<std::string> CreditsMenu::TextureNames() {
    return {kPicture.texture};
}
