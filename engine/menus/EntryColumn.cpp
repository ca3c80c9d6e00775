/*
 * Changes the look of a page's entries by swapping the textures of objects the page has already
 * added. Navigate reads the input and has Show redraw the old entry and then the new one.
 */
#include "engine/menus/EntryColumn.h"

#include "engine/menus/PageObjects.h"
#include "engine/menus/VerticalList.h"

void EntryColumn::Show(int entry, EntryForm form) {
    if (entry < 0 || entry >= Count()) {
        return;
    }
    const auto index = static_cast<std::size_t>(entry);
    // With firstEntry 1, entry 2 takes its name from stems[2] and retextures object 3.
    objects.SetTexture(firstEntry + index, EntryTexture(stems[index], form));
}

bool EntryColumn::Navigate(int& current) {
    const ListStep step = ReadVerticalList(current, Count());
    // An enter leaves `current` alone, so the caller acts on the entry that was highlighted.
    if (!step.enter && step.index != current) {
        Show(current, EntryForm::Plain);
        current = step.index;
        Show(current, EntryForm::Highlighted);
    }
    return step.enter;
}

std::vector<std::string> EntryColumn::Textures(std::span<const char* const> stems,
                                               std::span<const EntryForm> forms) {
    std::vector<std::string> names;
    for (const char* stem : stems) {
        for (EntryForm form : forms) {
            names.push_back(EntryTexture(stem, form));
        }
    }
    return names;
}
