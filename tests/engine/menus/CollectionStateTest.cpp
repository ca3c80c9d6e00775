// The collection state behind the samples and journal pages: what pick-ups can unlock and what they can
// never take back.
#include "engine/core/Engine.h"
#include "engine/menus/JournalMenu.h"
#include "engine/menus/SamplesMenu.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The samples and the journal are reached through static calls, so what one test collects would
// still be there in the next. Resetting the engine on both sides gives each test the same start:
// no sample collected, the journal on page 1 with one readable page.
class CollectionStateTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTesting(); }
    void TearDown() override { Engine::ResetForTesting(); }
};

TEST_F(CollectionStateTest, SamplesAreCollectedByIndexAndOutOfRangeIndexesAreIgnored) {
    // The bad indexes go first, while nothing is collected. -1 and 4 lie just outside 0 to 3, so
    // an index clamped or wrapped into the range would show up as a collected sample in the loop
    // below.
    for (int index : {-1, 4, 100}) {
        SamplesMenu::CollectSample(index);
    }
    for (int index = 0; index < SamplesMenu::kSampleCount; ++index) {
        EXPECT_FALSE(SamplesMenu::IsCollected(index)) << "sample " << index;
    }
    SamplesMenu::CollectSample(2);
    // The repeat must change nothing; a call that toggled the sample would clear it again here.
    SamplesMenu::CollectSample(2);
    const std::vector<bool> expected{false, false, true, false};
    for (int index = 0; index < SamplesMenu::kSampleCount; ++index) {
        EXPECT_EQ(SamplesMenu::IsCollected(index), expected[static_cast<std::size_t>(index)])
            << "sample " << index;
    }
    EXPECT_FALSE(SamplesMenu::IsCollected(-1));
    EXPECT_FALSE(SamplesMenu::IsCollected(4));
}

TEST_F(CollectionStateTest, JournalMaximumFollowsEachCallAndIsNeverLowered) {
    enum class Call { SetPage, Advance };
    // expectedMax is the maximum after the call, so each row builds on the rows before it. Page 3
    // raises 1 to 3, pages 2 and -1 leave it at 3, Advance makes it 4, page 12 is cut to 9, and
    // the next Advance stays at 9. The argument is not read for Advance.
    struct Step {
        Call call;
        int argument;
        int expectedMax;
    };
    // One timeline: a page collected after a higher one, records without a page number (read as -1 or 0)
    // and out-of-range numbers must never lock pages already readable.
    const std::vector<Step> steps{
        {Call::SetPage, 0, 1}, {Call::SetPage, 3, 3},  {Call::SetPage, 2, 3}, {Call::SetPage, -1, 3},
        {Call::Advance, 0, 4}, {Call::SetPage, 12, 9}, {Call::Advance, 0, 9}, {Call::SetPage, 1, 9},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        switch (step.call) {
        case Call::SetPage:
            JournalMenu::SetPage(step.argument);
            break;
        case Call::Advance:
            JournalMenu::AdvanceJournal();
            break;
        }
        EXPECT_EQ(JournalMenu::JournalMax(), step.expectedMax) << "step " << i;
    }
    EXPECT_EQ(JournalMenu::JournalPage(), 1) << "unlocking pages does not turn the journal";
}

TEST_F(CollectionStateTest, AllPagesAtOnceAndTheResetReturnsToOnePage) {
    JournalMenu::SetJournalMax();
    EXPECT_EQ(JournalMenu::JournalMax(), 9);
    SamplesMenu::CollectSample(0);
    // The maximum stands at 9 and sample 0 is collected, so the reset has both kinds of state to
    // undo.
    Engine::ResetForTesting();
    EXPECT_EQ(JournalMenu::JournalMax(), 1);
    EXPECT_EQ(JournalMenu::JournalPage(), 1);
    EXPECT_FALSE(SamplesMenu::IsCollected(0));
}

} // namespace
