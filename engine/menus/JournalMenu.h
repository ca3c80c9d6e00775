#pragma once
// The journal page: turns with left and right through the pages unlocked so far, opening on the page
// shown last. The journal state (how many pages can be read, which one was shown last) is process-wide:
// it outlives every page and scene; pick-up scripts unlock pages.

#include "engine/menus/Menu.h"
#include "engine/menus/PageObjects.h"

#include <string>
#include <vector>

class JournalMenu : public Menu {
public:
    static constexpr int kFirstPage = 1;
    static constexpr int kLastPage = 9;

    JournalMenu();
    bool update(float dt) override;
    void Destroy() override;

    const PageObjects& Objects() const { return objects; }
    static std::vector<std::string> TextureNames();
    // "journal_page_1.png" to "journal_page_9.png".
    static std::string PageTexture(int page);

    // Makes at least `n` pages readable (clamped to 1..9). Never lowers what is readable: pages found out
    // of order, or a record without a page number, must not lock pages already read.
    static void SetPage(int n);
    // One more readable page, up to 9.
    static void AdvanceJournal();
    // Every page readable.
    static void SetJournalMax();

    // The number of readable pages, 1 to 9.
    static int JournalMax() { return journalMax; }
    // The page shown last, 1 to 9; the page opens on it.
    static int JournalPage() { return journalPage; }
    // Back to one readable page, shown first. For test fixtures only.
    static void ResetForTesting();

private:
    void UpdateSelection();

    static int journalPage;
    static int journalMax;

    PageObjects objects;
};
