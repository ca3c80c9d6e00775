// The narrow-phase tests on plain values: the worked numbers, the tie rule, the circle nudge, the circle
// tested as its square, and the push-out direction of each pairing.
#include "engine/collision/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace shape_tests;

constexpr float kPi = 3.14159265358979f;

TEST(ShapeTestsTest, CornersRunCounterClockwiseFromLowerLeftAndTurnAboutTheCentre) {
    const Corners plain = BoxCorners({1.0f, 2.0f}, 4.0f, 2.0f, 0.0f);
    const Corners expected = {Vector2{-1.0f, 1.0f}, Vector2{3.0f, 1.0f}, Vector2{3.0f, 3.0f},
                              Vector2{-1.0f, 3.0f}};
    EXPECT_EQ(plain, expected);
    const Corners turned = BoxCorners({1.0f, 2.0f}, 4.0f, 2.0f, kPi / 2.0f);
    const Corners expectedTurned = {Vector2{2.0f, 0.0f}, Vector2{2.0f, 4.0f}, Vector2{0.0f, 4.0f},
                                    Vector2{0.0f, 0.0f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(turned[i].x, expectedTurned[i].x, 1e-5f) << "corner " << i;
        EXPECT_NEAR(turned[i].y, expectedTurned[i].y, 1e-5f) << "corner " << i;
    }
    EXPECT_EQ(EdgeAxis({0.0f, 0.0f}, {2.0f, 0.0f}), (Vector2{0.0f, -1.0f})) << "edge turned by -90 degrees";
    EXPECT_EQ(EdgeAxis({1.0f, 1.0f}, {1.0f, 1.0f}), (Vector2{0.0f, 0.0f})) << "a zero edge stays zero";
}

TEST(ShapeTestsTest, BoxPairsPushTheFirstBoxOutAlongTheLeastOverlap) {
    struct Case {
        const char* name;
        Vector2 a;
        Vector2 sizeA;
        float rotationA;
        Vector2 b;
        Vector2 sizeB;
        bool hit;
        Vector3 pushOut;
    };
    const Case cases[] = {
        {"unit boxes 0.8 apart along x",
         {0.0f, 0.0f},
         {1, 1},
         0,
         {0.8f, 0.0f},
         {1, 1},
         true,
         {-0.2f, 0.0f, 0}},
        {"the same pair seen from the other box",
         {0.8f, 0.0f},
         {1, 1},
         0,
         {0.0f, 0.0f},
         {1, 1},
         true,
         {0.2f, 0.0f, 0}},
        {"resting on top", {0.0f, 0.9f}, {1, 1}, 0, {0.0f, 0.0f}, {1, 1}, true, {0.0f, 0.1f, 0}},
        {"hit from below", {0.2f, -1.3f}, {1, 2}, 0, {0.0f, 0.0f}, {4, 1}, true, {0.0f, -0.2f, 0}},
        {"edges touching are apart", {1.0f, 0.0f}, {1, 1}, 0, {0.0f, 0.0f}, {1, 1}, false, {}},
        {"apart along y", {0.0f, 3.0f}, {1, 1}, 0, {0.0f, 0.0f}, {1, 1}, false, {}},
        // Both overlaps are 0.5: the earliest axis (A's first edge, vertical) wins the tie.
        {"equal overlaps", {0.5f, 0.5f}, {1, 1}, 0, {0.0f, 0.0f}, {1, 1}, true, {0.0f, 0.5f, 0}},
        // A diamond (a unit box turned 45 degrees) whose lower corner dips 0.1 into a wide floor.
        {"turned box on a floor",
         {0.0f, 1.1071068f},
         {1, 1},
         kPi / 4,
         {0.0f, 0.0f},
         {10, 1},
         true,
         {0.0f, 0.1f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [hit, pushOut] = BoxBox(BoxCorners(c.a, c.sizeA.x, c.sizeA.y, c.rotationA), c.a,
                                           BoxCorners(c.b, c.sizeB.x, c.sizeB.y, 0.0f), c.b);
        EXPECT_EQ(hit, c.hit);
        EXPECT_NEAR(pushOut.x, c.pushOut.x, 1e-5f);
        EXPECT_NEAR(pushOut.y, c.pushOut.y, 1e-5f);
        EXPECT_EQ(pushOut.z, 0.0f);
    }
}

TEST(ShapeTestsTest, CirclePairsTouchInclusivelyAndAreNudgedAwayFromZero) {
    struct Case {
        const char* name;
        Vector2 a;
        float ra;
        Vector2 b;
        float rb;
        bool hit;
        Vector3 pushOut;
    };
    const Case cases[] = {
        {"overlapping along x", {0, 0}, 1.0f, {1.5f, 0}, 1.0f, true, {-0.5005f, 0.0f, 0}},
        {"overlapping along y", {0, 2}, 1.0f, {0, 0.5f}, 1.0f, true, {0.0f, 0.5005f, 0}},
        // The rims meet in one point: the push-out is zero and stays zero.
        {"touching", {0, 0}, 1.0f, {2.0f, 0}, 1.0f, true, {0.0f, 0.0f, 0}},
        {"apart", {0, 0}, 1.0f, {2.5f, 0}, 1.0f, false, {}},
        {"diagonal", {0, 0}, 1.0f, {1.0f, 1.0f}, 1.0f, true, {-0.4147136f, -0.4147136f, 0}},
        // One centre on the other: the difference is zero and used as it is.
        {"same centre", {3, 3}, 1.0f, {3, 3}, 2.0f, true, {0.0f, 0.0f, 0}},
        {"not finite", {std::nanf(""), 0}, 1.0f, {0, 0}, 1.0f, false, {}},
        // The squared distance overflows the float range; the distance itself does not.
        {"far out and huge", {0, 0}, 2e19f, {3e19f, 0}, 2e19f, true, {-1e19f, 0.0f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [hit, pushOut] = CircleCircle(c.a, c.ra, c.b, c.rb);
        EXPECT_EQ(hit, c.hit);
        EXPECT_NEAR(pushOut.x, c.pushOut.x, 1e-5f * std::max(1.0f, std::fabs(c.pushOut.x)));
        EXPECT_NEAR(pushOut.y, c.pushOut.y, 1e-5f * std::max(1.0f, std::fabs(c.pushOut.y)));
    }
}

TEST(ShapeTestsTest, CirclesMeetBoxesAsTheirSquaresAndAreNeverPushedDown) {
    struct Case {
        const char* name;
        Vector2 circle;
        float radius;
        Vector2 box;
        Vector2 size;
        bool hit;
        Vector3 pushOut;
    };
    const Case cases[] = {
        {"resting on a floor", {0.0f, 0.9f}, 0.5f, {0, 0}, {4, 1}, true, {0.0f, 0.1f, 0}},
        {"against the right face", {2.3f, 0.0f}, 0.5f, {0, 0}, {4, 1}, true, {0.2f, 0.0f, 0}},
        {"against the left face", {-2.3f, 0.0f}, 0.5f, {0, 0}, {4, 1}, true, {-0.2f, 0.0f, 0}},
        // The square's corner reaches the box where the circle itself would not.
        {"corner of the square", {2.4f, 0.95f}, 0.5f, {0, 0}, {4, 1}, true, {0.0f, 0.05f, 0}},
        // The angle to +x is unsigned: from below the circle is pushed up, not down.
        {"from below", {0.0f, -0.9f}, 0.5f, {0, 0}, {4, 1}, true, {0.0f, 0.1f, 0}},
        {"apart", {0.0f, 2.0f}, 0.5f, {0, 0}, {4, 1}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [hit, pushOut] =
            CircleBox(c.circle, c.radius, BoxCorners(c.box, c.size.x, c.size.y, 0), c.box);
        EXPECT_EQ(hit, c.hit);
        EXPECT_NEAR(pushOut.x, c.pushOut.x, 1e-5f);
        EXPECT_NEAR(pushOut.y, c.pushOut.y, 1e-5f);
        EXPECT_GE(pushOut.y, -1e-6f) << "never down (the float angle pi leaves a rounding residue)";
    }
}

} // namespace
