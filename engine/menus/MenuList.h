#pragma once
// The kinds of menu page. Scene files name them through the handler's "Starting Menu" (MenuHandler's
// name map); the values index MenuHandler::menuList.

#include <cstdint>

enum class MenuList : std::int32_t {
    Base = 0, // the in-game menu
    Controls = 1,
    Credits = 2,
    Journal = 3,
    Options = 4,
    Pause = 5,
    Samples = 6,
    Destructive = 7, // the confirmation page
    Title = 8,
};

inline constexpr int MenuListCount = 9;
