#include "engine/objects/ObjectList.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Removals in any pattern, enough of them to close the holes several times, keep the survivors in the
// order they were added; an item added again after its removal goes to the end.
TEST(ObjectListTest, RemovalKeepsTheOrderOfTheRestThroughEveryCompaction) {
    std::vector<int> values(1000);
    ObjectList<int> list;
    for (int& value : values) {
        list.Append(&value);
    }
    list.Append(&values[3]);
    list.Append(nullptr);
    EXPECT_EQ(list.Size(), values.size()) << "an item is listed once; null never";

    std::vector<int*> expected;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % 3 == 0 || i > 500) {
            EXPECT_TRUE(list.Remove(&values[i]));
        } else {
            expected.push_back(&values[i]);
        }
    }
    EXPECT_FALSE(list.Remove(&values[0])) << "already removed";
    EXPECT_FALSE(list.Contains(&values[0]));
    EXPECT_EQ(list.Items(), expected);

    list.Append(&values[0]);
    expected.push_back(&values[0]);
    EXPECT_EQ(list.Items(), expected);
    EXPECT_EQ(list.FindIf([&values](int* item) { return item >= &values[400]; }), &values[400]);
    EXPECT_EQ(list.FindIf([](int*) { return false; }), nullptr);

    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_TRUE(list.Items().empty());
}

} // namespace
