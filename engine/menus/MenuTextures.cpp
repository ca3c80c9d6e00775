/*
 * Joins the texture lists of the nine page types into one sorted list without repeats.
 */
#include "engine/menus/MenuTextures.h"

#include "engine/menus/BaseMenu.h"
#include "engine/menus/ControlsMenu.h"
#include "engine/menus/CreditsMenu.h"
#include "engine/menus/DestructiveMenu.h"
#include "engine/menus/JournalMenu.h"
#include "engine/menus/OptionsMenu.h"
#include "engine/menus/PauseMenu.h"
#include "engine/menus/SamplesMenu.h"
#include "engine/menus/TitleMenu.h"

#include <algorithm>

std::vector<std::string> MenuTextureNames() {
    std::vector<std::string> names;
    // A new page type has to be added to this list by hand, or its pictures stay out of the
    // result.
    for (const auto& page :
         {BaseMenu::TextureNames(), PauseMenu::TextureNames(), DestructiveMenu::TextureNames(),
          ControlsMenu::TextureNames(), CreditsMenu::TextureNames(), TitleMenu::TextureNames(),
          OptionsMenu::TextureNames(), SamplesMenu::TextureNames(), JournalMenu::TextureNames()}) {
        names.insert(names.end(), page.begin(), page.end());
    }
    std::sort(names.begin(), names.end());
    // unique only drops equal neighbours, which is why the sort comes first: b, a, b becomes a, b,
    // b and then a, b.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
