#pragma once
// A menu page: sprites drawn over the game and the rule that drives them while the page is on top of its
// handler's stack. Pages are owned by their handler; a page may pop itself (or empty the stack) from its own
// update, so the handler frees popped pages only after that update has returned.

#include "engine/menus/MenuList.h"

class MenuHandler;

class Menu {
public:
    explicit Menu(MenuList type) : type(type) {}
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    // Frees the page only; its scene objects are removed by Destroy (or go with their scene).
    virtual ~Menu() = default;

    // One frame while the page is on top; true while the game behind it must stand still.
    virtual bool update(float dt) = 0;
    virtual void SetParent(MenuHandler* handler) { parent = handler; }
    virtual MenuList MenuType() { return type; }
    // Destroys the page's scene objects: the page is no longer drawn. A second call does nothing.
    virtual void Destroy() = 0;

protected:
    MenuHandler* parent = nullptr; // the handler whose stack holds the page; not owned
    MenuList type;
};
