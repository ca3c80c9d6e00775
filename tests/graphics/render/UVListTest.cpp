/*
 * Exercises the list of texture cells in its two roles: a container filled from a grid or by
 * push_back, and a holder of one selected cell. Passing an index to getTransform selects that
 * cell, and calling it without one returns the matrix of the current selection. The tests
 * therefore depend on call order, most of all around removal.
 */
#include "graphics/render/UVList.h"

#include <gtest/gtest.h>

namespace {
TEST(UVListTest, GridCellsRunRowByRowWithOneCellSpan) {
    UVList list(4, 2);
    ASSERT_EQ(list.size(), 8u);
    struct Case {
        unsigned index;
        Vector2 position;
    };
    // Index 5 in a grid of 4 columns and 2 rows is column 5 % 4 = 1, row 5 / 4 = 1, hence (1/4,
    // 1/2).
    const Case table[] = {
        {0, {0, 0}}, {3, {0.75f, 0}}, {4, {0, 0.5f}}, {5, {0.25f, 0.5f}}, {7, {0.75f, 0.5f}}};
    for (const Case& c : table) {
        const UVTransform* cell = list.at(c.index);
        ASSERT_NE(cell, nullptr) << c.index;
        EXPECT_FLOAT_EQ(cell->getPos().x, c.position.x) << c.index;
        EXPECT_FLOAT_EQ(cell->getPos().y, c.position.y) << c.index;
        EXPECT_EQ(cell->getScale(), Vector2(0.25f, 0.5f)) << c.index;
        EXPECT_EQ(cell->getRotation(), 0.0f) << c.index;
    }
    EXPECT_EQ(list.at(8), nullptr);
}

TEST(UVListTest, NonPositiveGridGivesAnEmptyList) {
    EXPECT_EQ(UVList(0, 3).size(), 0u);
    EXPECT_EQ(UVList(3, -1).size(), 0u);
}

TEST(UVListTest, SelectionStaysWhenTheIndexNamesNoCell) {
    UVList list(2, 2);
    // Kept by value, so later calls on the list cannot change the expected matrix.
    const Matrix4x4 third = list.at(2)->getTransform();
    EXPECT_TRUE(list.getTransform(2).isApprox(third));
    EXPECT_TRUE(list.getTransform(99).isApprox(third));
    EXPECT_TRUE(list.getTransform().isApprox(third));
}

TEST(UVListTest, EmptyListAndRemovedSelectionGiveIdentity) {
    UVList empty;
    EXPECT_TRUE(empty.getTransform().isIdentity());
    EXPECT_TRUE(empty.getTransform(0).isIdentity());

    UVList list(2, 1);
    (void)list.getTransform(1);
    // Removes the selected cell; the remaining cell 0 does not take over the selection.
    list.remove(1);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.getTransform().isIdentity());
}

TEST(UVListTest, RemoveMovesLaterCellsDownAndIgnoresUnknownIndices) {
    UVList list;
    list.push_back(Vector2(0.1f, 0), Vector2(1, 1), 0);
    list.push_back(Vector2(0.2f, 0), Vector2(1, 1), 0);
    list.push_back(Vector2(0.3f, 0), Vector2(1, 1), 0);
    list.remove(7);
    EXPECT_EQ(list.size(), 3u);
    list.remove(0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list.at(0)->getPos().x, 0.2f);
    EXPECT_FLOAT_EQ(list.at(1)->getPos().x, 0.3f);
    // Row 0, column 3 holds the x translation, so index 1 now selects the cell that was added
    // third.
    EXPECT_FLOAT_EQ(list.getTransform(1)(0, 3), 0.3f);
}
} // namespace
