#pragma once
// The entries of a page, each named by a stem, standing at consecutive objects of the page from
// `firstEntry` on (after the backdrop, when the page has one).

#include "engine/menus/EntryTexture.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

class PageObjects;

class EntryColumn {
public:
    EntryColumn(PageObjects& objects, std::size_t firstEntry, std::span<const char* const> stems)
        : objects(objects), firstEntry(firstEntry), stems(stems) {}

    // One frame of the column's navigation (VerticalList): a move shows the old entry plain and the new one
    // highlighted. True when the highlighted entry is to be entered.
    bool Navigate(int& current);
    // Shows entry `entry` in that form; nothing for an entry the column does not have.
    void Show(int entry, EntryForm form);
    int Count() const { return static_cast<int>(stems.size()); }

    // Every picture of the stems in the given forms, for the check that the project holds them.
    static std::vector<std::string> Textures(std::span<const char* const> stems,
                                             std::span<const EntryForm> forms);

private:
    PageObjects& objects;
    std::size_t firstEntry;
    std::span<const char* const> stems;
};
