/*
 * Checks that DrawOrder sorts its list of render object pointers by ascending draw value, with NaN
 * at the end. The tests fill the list through getList(), call sort() and read the same list back.
 * DrawOrder holds plain pointers, so the objects must outlive the sort and the reads after it.
 */
#include "graphics/render/DrawOrder.h"

#include "graphics/render/DebugRenderObject.h"
#include "graphics/render/RenderInterface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {
// Only the draw value matters for ordering.
class DepthOnly final : public RenderInterface {
public:
    explicit DepthOnly(float value) : value_(value) {}
    ~DepthOnly() = default;

    void SetMesh(Mesh&) override {}
    // There is no mesh to return a reference to, so a call ends the test run; sorting has no need
    // of one.
    Mesh& GetMesh() override { std::abort(); }
    void SetShader(Shader&) override {}
    Shader& GetShader() override { std::abort(); }
    void SetTexture(Texture*) override {}
    Texture* GetTexture() override { return nullptr; }
    const Matrix4x4& GetTransform() override { return identity_; }
    const Matrix4x4& GetTextureTransform() override { return identity_; }
    const float& getDrawValue() override { return value_; }
    void SetTransformType(eTransformType) override {}
    eTransformType GetTransformType() override { return TRANSFORM_WORLD; }
    Color GetColor() override { return {}; }
    void SetColor(Color) override {}

private:
    float value_;
    Matrix4x4 identity_;
};

std::vector<float> SortedValues(const std::vector<float>& values) {
    // The objects are complete before their addresses are taken, because a later growth of this
    // vector would leave the list with dangling pointers.
    std::vector<DepthOnly> objects(values.begin(), values.end());
    DrawOrder order(values.size());
    for (DepthOnly& o : objects) {
        order.getList().push_back(&o);
    }
    order.sort();
    std::vector<float> result;
    for (RenderInterface* r : order.getList()) {
        result.push_back(r->getDrawValue());
    }
    return result;
}

TEST(DrawOrderTest, SortsByAscendingDrawValue) {
    struct Case {
        std::vector<float> input;
        std::vector<float> expected;
    };
    const Case table[] = {
        {{3, -1, 2}, {-1, 2, 3}},
        {{1, 0}, {0, 1}},
        {{}, {}},
        {{5, 5, -5, 0.5f, 100, -100}, {-100, -5, 0.5f, 5, 5, 100}},
    };
    for (const Case& c : table) {
        EXPECT_EQ(SortedValues(c.input), c.expected);
    }
}

TEST(DrawOrderTest, NaNDrawValuesSortLastWithoutBreakingTheOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> input;
    for (int i = 40; i > 0; --i) {
        // A plain < treats NaN as equal to everything: 1 and 3 would both equal NaN although 1 <
        // 3. That breaks the strict weak ordering std::sort requires, so the comparison has to
        // place NaN explicitly.
        input.push_back(i % 3 == 0 ? nan : static_cast<float>(i));
    }
    const std::vector<float> sorted = SortedValues(input);
    ASSERT_EQ(sorted.size(), input.size());
    const std::size_t firstNaN = 27; // 40 values, 13 of them NaN
    for (std::size_t i = 0; i + 1 < firstNaN; ++i) {
        EXPECT_LE(sorted[i], sorted[i + 1]) << i;
    }
    for (std::size_t i = firstNaN; i < sorted.size(); ++i) {
        EXPECT_TRUE(std::isnan(sorted[i])) << i;
    }
}

// Drawing order decides which of two overlapping drawables is in front, also for equal depths: the list
// must come out exactly as sorting the pointers with compareFunction leaves it, ties and NaNs included.
TEST(DrawOrderTest, OrderMatchesSortingWithTheCompareFunction) {
    std::mt19937 random(5u);
    // Thirteen levels, with 6 turned into NaN and the rest into -1.5 to 1.25, so lists of 17
    // entries or more are certain to contain ties.
    std::uniform_int_distribution<int> level(-6, 6);
    for (const std::size_t count : {std::size_t{3}, std::size_t{17}, std::size_t{100}, std::size_t{2000}}) {
        std::vector<DepthOnly> objects;
        objects.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const int l = level(random);
            objects.emplace_back(l == 6 ? std::numeric_limits<float>::quiet_NaN()
                                        : static_cast<float>(l) * 0.25f);
        }
        DrawOrder order(count);
        for (DepthOnly& o : objects) {
            order.getList().push_back(&o);
        }
        // Copied before sorting, because std::sort is not stable: where ties end up depends on the
        // starting order, so both sorts must begin with the same list. The comparison below is of
        // pointers, so swapped ties count as a difference.
        std::vector<RenderInterface*> expected = order.getList();
        std::sort(expected.begin(), expected.end(), compareFunction);
        order.sort();
        EXPECT_EQ(order.getList(), expected) << count << " entries";
    }
}

TEST(DrawOrderTest, DebugShapesSortAfterEverythingBelowOneHundred) {
    const Matrix4x4 identity;
    auto* debug =
        new DebugRenderObject(nullptr, nullptr, nullptr, identity, identity, TRANSFORM_WORLD, Color());
    // The object holds matrices that need 16-byte alignment, so memory from new has to provide it
    // too.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(debug) % 16, 0u);
    DepthOnly low(99.5f);
    DepthOnly high(150);
    DrawOrder order;
    order.getList() = {&high, debug, &low};
    order.sort();
    EXPECT_EQ(order.getList(), (std::vector<RenderInterface*>{&low, debug, &high}));
    // The list does not own its entries: two of them are local variables, and the debug object is
    // released here while its pointer is still in the list.
    delete debug;
}

TEST(DrawOrderTest, ReservesExactlyAndClearKeepsCapacity) {
    DrawOrder order(1000);
    EXPECT_EQ(order.getList().capacity(), 1000u);
    DepthOnly one(1);
    // The same pointer ten times is enough, since only the element count matters for clear().
    order.getList().assign(10, &one);
    order.clear();
    EXPECT_TRUE(order.getList().empty());
    // Keeping the storage lets the list be refilled up to 1000 entries without allocating again.
    EXPECT_EQ(order.getList().capacity(), 1000u);
}
} // namespace
