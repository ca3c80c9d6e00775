#pragma once
// The component that keeps a stack of open menu pages: escape opens its starting page (or the start does,
// for the title scene) and closes the top page; only the top page runs. The handler owns its pages. A page
// popped while a page's update runs (it may be that page itself) is freed only after the update returns.

#include "engine/menus/MenuList.h"
#include "engine/objects/Component.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <typeindex>
#include <vector>

class Menu;

class MenuHandler : public Component {
public:
    // Pages that are reused instead of built anew, by kind; all null: every push builds a fresh page.
    // A page placed here belongs to whoever placed it and is never freed by a handler.
    static std::array<Menu*, MenuListCount> menuList;

    MenuHandler(std::string startingMenu, bool startEnabled);
    MenuHandler(const MenuHandler&) = delete;
    MenuHandler& operator=(const MenuHandler&) = delete;
    // Frees every page without touching its objects: the handler goes with its scene, and the objects of
    // the pages still open with it.
    ~MenuHandler() override;

    // "Starting Menu", "Start Enabled".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();

    // Fills the name map with the nine page names.
    void Populate();
    // The reusable page of that kind, else (when `create`) a new page, not pushed; null otherwise.
    Menu* GetMenu(MenuList kind, bool create, std::function<void()> action = {});
    void Push(MenuList kind);
    void Push(MenuList kind, std::function<void()> action);
    // Destroys the top page's objects and takes it off the stack; nothing on an empty stack.
    void Pop();
    // Null for an empty stack.
    Menu* Top() const;
    // Pops every page, top first.
    void Exit();

    // Once per frame: the start, the escape rule, then the top page's update. True while the top page
    // holds the game.
    bool Update(float dt);

    const std::string& StartingMenu() const { return startingMenu; }
    bool StartEnabled() const { return startEnabled; }
    std::size_t Depth() const { return pages.size(); }

    // Nothing is reused any more. For test fixtures only.
    static void ResetForTesting();

private:
    Menu* CreateMenu(MenuList kind, std::function<void()> action);
    void FillBase();
    void FreePopped();
    bool Owns(const Menu* page) const;

    std::stack<Menu*> pages;
    std::map<std::string, MenuList> names;
    std::string startingMenu;
    bool startEnabled = false;
    // Popped pages waiting for the running update to return.
    std::vector<Menu*> popped;
};
