/*
 * Computes contacts between circles and boxes from plain coordinates, without access to colliders
 * or objects. Tests with a box use separating axes: both corner sets are projected on the edge
 * normals, one axis without overlap means no contact, and otherwise the axis of least overlap
 * gives the depth. Two circles compare the distance of their centres with the sum of their radii.
 * Corner order matters, since the axes come from the edges 0-1 and 1-2.
 */
#include "engine/collision/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace shape_tests {

namespace {

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

Vector2 Minus(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}

// hypot: squaring overflows for coordinates beyond about 1.8e19.
float Length(Vector2 v) {
    return std::hypot(v.x, v.y);
}

// A zero vector stays zero rather than becoming NaN.
Vector2 Unit(Vector2 v) {
    const float length = Length(v);
    return length > 0.0f ? Vector2{v.x / length, v.y / length} : v;
}

float AwayFromZero(float value, float amount) {
    if (value > 0.0f) {
        return value + amount;
    }
    if (value < 0.0f) {
        return value - amount;
    }
    return value;
}

std::pair<float, float> Project(const Corners& corners, Vector2 axis) {
    float low = Dot(corners[0], axis);
    float high = low;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const float p = Dot(corners[i], axis);
        low = std::min(low, p);
        high = std::max(high, p);
    }
    return {low, high};
}

// Pushes slightly past contact, because circles that just touch still count as a hit.
constexpr float kCircleNudge = 0.0005f;

} // namespace

// A 4 by 2 box at the origin has its first corner at (-2, -1); a quarter turn takes it to about
// (1, -2).
Corners BoxCorners(Vector2 c, float width, float height, float rotation) {
    const float hw = width / 2.0f;
    const float hh = height / 2.0f;
    Corners corners = {Vector2{c.x - hw, c.y - hh}, Vector2{c.x + hw, c.y - hh}, Vector2{c.x + hw, c.y + hh},
                       Vector2{c.x - hw, c.y + hh}};
    if (rotation != 0.0f) {
        const float cosine = std::cos(rotation);
        const float sine = std::sin(rotation);
        for (Vector2& corner : corners) {
            const Vector2 d = Minus(corner, c);
            corner = {c.x + d.x * cosine - d.y * sine, c.y + d.x * sine + d.y * cosine};
        }
    }
    return corners;
}

Corners SquareCorners(Vector2 c, float r) {
    return {Vector2{c.x - r, c.y - r}, Vector2{c.x + r, c.y - r}, Vector2{c.x + r, c.y + r},
            Vector2{c.x - r, c.y + r}};
}

// Turns the edge by a right angle: (4, 0) gives (0, -1). An edge of length zero gives a zero axis,
// on which LeastOverlap finds no overlap, so a box without width or height hits nothing.
Vector2 EdgeAxis(Vector2 a, Vector2 b) {
    const Vector2 edge = Minus(b, a);
    return Unit({edge.y, -edge.x});
}

AxisOverlap LeastOverlap(const Corners& first, const Corners& second, const std::array<Vector2, 4>& axes,
                         Vector2 towards, Vector2 from) {
    AxisOverlap result;
    result.overlap = std::numeric_limits<float>::max();
    for (const Vector2& axis : axes) {
        const auto [minF, maxF] = Project(first, axis);
        const auto [minS, maxS] = Project(second, axis);
        float overlap = 0.0f;
        // Written as "not above" so that a NaN projection separates instead of overlapping.
        if (minS >= minF) {
            // With first at 0 to 4 and second at 3 to 6 the overlap is 1; ranges that merely meet,
            // such as 0 to 3 and 3 to 6, count as separate.
            if (!(maxF > minS)) {
                return {};
            }
            overlap = maxF - minS;
        } else {
            if (!(maxS > minF)) {
                return {};
            }
            overlap = maxS - minF;
        }
        // Strictly less, so equal overlaps keep the axis that comes earlier in the array.
        if (overlap < result.overlap) {
            result.overlap = overlap;
            result.axis = axis;
        }
    }
    // Points the axis from the second point to the first. With equal centres the product is zero
    // and the axis stays as it is.
    if (Dot(result.axis, Minus(towards, from)) < 0.0f) {
        result.axis = {-result.axis.x, -result.axis.y};
    }
    result.overlapping = true;
    return result;
}

// The push-out joins the two facing rim points: with radius 2 at (0, 0) and at (3, 0) the rims lie
// at x 2 and 1, so A moves by -1.0005. Equal centres hit with a zero push-out, and a NaN distance
// is no hit.
Hit CircleCircle(Vector2 pA, float rA, Vector2 pB, float rB) {
    const float distance = Length(Minus(pA, pB));
    if (!(distance <= rA + rB)) {
        return {false, Vector3{}};
    }
    const Vector2 towardsB = Unit(Minus(pB, pA));
    const Vector2 towardsA = Unit(Minus(pA, pB));
    const Vector2 rimA{pA.x + rA * towardsB.x, pA.y + rA * towardsB.y};
    const Vector2 rimB{pB.x + rB * towardsA.x, pB.y + rB * towardsA.y};
    const Vector2 v = Minus(rimB, rimA);
    return {true, Vector3{AwayFromZero(v.x, kCircleNudge), AwayFromZero(v.y, kCircleNudge), 0.0f}};
}

Hit BoxBox(const Corners& a, Vector2 centreA, const Corners& b, Vector2 centreB) {
    const std::array<Vector2, 4> axes = {EdgeAxis(a[0], a[1]), EdgeAxis(a[1], a[2]), EdgeAxis(b[0], b[1]),
                                         EdgeAxis(b[1], b[2])};
    // With centreA as the point to move towards, the result is for a: 2 by 2 boxes at x 0 and 1.5
    // overlap by 0.5 and give about (-0.5, 0).
    const AxisOverlap least = LeastOverlap(a, b, axes, centreA, centreB);
    if (!least.overlapping) {
        return {false, Vector3{}};
    }
    const float angle = std::atan2(least.axis.y, least.axis.x);
    return {true, Vector3{std::cos(angle) * least.overlap, std::sin(angle) * least.overlap, 0.0f}};
}

// The circle takes part as the axis-aligned square around it, so it goes through the same corner
// projection as a box.
Hit CircleBox(Vector2 circleCentre, float radius, const Corners& box, Vector2 boxCentre) {
    const Corners square = SquareCorners(circleCentre, radius);
    const std::array<Vector2, 4> axes = {EdgeAxis(box[0], box[1]), EdgeAxis(box[1], box[2]),
                                         EdgeAxis(square[0], square[1]), EdgeAxis(square[1], square[2])};
    const AxisOverlap least = LeastOverlap(box, square, axes, circleCentre, boxCentre);
    if (!least.overlapping) {
        return {false, Vector3{}};
    }
    const float length = Length(least.axis);
    // The unsigned angle to +x; rounding may put the cosine a hair outside [-1, 1].
    const float cosine = length > 0.0f ? std::clamp(least.axis.x / length, -1.0f, 1.0f) : 1.0f;
    const float angle = std::acos(cosine);
    return {true, Vector3{std::cos(angle) * least.overlap, std::sin(angle) * least.overlap, 0.0f}};
}

} // namespace shape_tests
