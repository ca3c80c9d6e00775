/*
 * Shows one journal picture at a time by retexturing a single page object. The static journalPage
 * stays between kFirstPage and journalMax, because update clamps it and only ResetForTesting
 * lowers the maximum, setting both back together.
 */
#include "engine/menus/JournalMenu.h"

#include "engine/menus/HorizontalStep.h"

#include <algorithm>

int JournalMenu::journalPage = JournalMenu::kFirstPage;
int JournalMenu::journalMax = JournalMenu::kFirstPage;

namespace {
// No picture until UpdateSelection picks the page.
const PageObject kPicture{"Menu Box", nullptr, {0.0f, 0.0f, 100.0f}, {0.6084f, 1.4424f, 1.0f}};
} // namespace

JournalMenu::JournalMenu() : Menu(MenuList::Journal) {
    // Must come before UpdateSelection, which retextures object 0 and would find no object yet.
    objects.Add(kPicture);
    UpdateSelection();
}

bool JournalMenu::update(float /*dt*/) {
    int next = journalPage + ReadHorizontalStep();
    // With journalMax 3, a step right from page 3 gives 4 and is clamped back to 3, so no texture
    // is set, though the switch sound has played.
    next = std::clamp(next, kFirstPage, journalMax);
    if (next != journalPage) {
        journalPage = next;
        UpdateSelection();
    }
    return true;
}

void JournalMenu::Destroy() {
    objects.DestroyAll();
}

void JournalMenu::UpdateSelection() {
    objects.SetTexture(0, PageTexture(journalPage));
}

std::string JournalMenu::PageTexture(int page) {
    return "journal_page_" + std::to_string(page) + ".png";
}

std::vector<std::string> JournalMenu::TextureNames() {
    std::vector<std::string> names;
    for (int page = kFirstPage; page <= kLastPage; ++page) {
        names.push_back(PageTexture(page));
    }
    return names;
}

void JournalMenu::SetPage(int n) {
    // At journalMax 5, SetPage(2) leaves 5 and SetPage(12) gives 9.
    journalMax = std::max(journalMax, std::clamp(n, kFirstPage, kLastPage));
}

void JournalMenu::AdvanceJournal() {
    if (journalMax < kLastPage) {
        ++journalMax;
    }
}

void JournalMenu::SetJournalMax() {
    journalMax = kLastPage;
}

void JournalMenu::ResetForTesting() {
    journalPage = kFirstPage;
    journalMax = kFirstPage;
}
