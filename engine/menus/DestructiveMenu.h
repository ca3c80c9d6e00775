#pragma once
// The confirmation page: "Yes" carries out the action it was opened with (the page stays; the action
// changes the scene or ends the program), "No" closes only this page. It opens on "No".

#include "engine/menus/EntryColumn.h"
#include "engine/menus/Menu.h"
#include "engine/menus/PageObjects.h"

#include <functional>
#include <string>
#include <vector>

class DestructiveMenu : public Menu {
public:
    // An empty action: the page closes whatever is chosen.
    explicit DestructiveMenu(std::function<void()> action);
    bool update(float dt) override;
    void Destroy() override;

    bool YesHighlighted() const { return yes; }
    const PageObjects& Objects() const { return objects; }
    static std::vector<std::string> TextureNames();

private:
    void SelectCurrent();
    void UnselectCurrent();
    void EnterCurrent();
    int CurrentEntry() const { return yes ? 0 : 1; }

    std::function<void()> action;
    PageObjects objects;
    EntryColumn entries;
    bool yes = false;
};
