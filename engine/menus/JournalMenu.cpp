#include "engine/menus/JournalMenu.h"

#include <algorithm>

int JournalMenu::journalPage = JournalMenu::kFirstPage;
int JournalMenu::journalMax = JournalMenu::kFirstPage;

void JournalMenu::SetPage(int n) {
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
