#pragma once
// The journal page and the process-wide journal state: how many pages can be read and which one was shown
// last. Both outlive every page and scene: pick-up scripts unlock pages, the page turns through them.

class JournalMenu {
public:
    static constexpr int kFirstPage = 1;
    static constexpr int kLastPage = 9;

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
    static int journalPage;
    static int journalMax;
};
