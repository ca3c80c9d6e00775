#pragma once
// The narrow-phase overlap tests on plain values: boxes by their corners, circles by centre and radius.
// Every test returns (hit, push-out of the first shape), z 0.

#include "graphics/math/Vector2.h"
#include "graphics/math/Vector3.h"

#include <array>
#include <utility>

namespace shape_tests {

using Hit = std::pair<bool, Vector3>;
using Corners = std::array<Vector2, 4>;

// Lower left, lower right, upper right, upper left, then turned about the centre when rotation is not 0.
Corners BoxCorners(Vector2 centre, float width, float height, float rotation);
// The axis-aligned square around a circle, corners in the box order.
Corners SquareCorners(Vector2 centre, float radius);
// (b - a) turned by -90 degrees, normalized; a zero edge stays zero.
Vector2 EdgeAxis(Vector2 a, Vector2 b);

struct AxisOverlap {
    bool overlapping = false;
    Vector2 axis; // the axis of least overlap, pointing from `from` towards `towards`
    float overlap = 0.0f;
};
// Projects both corner lists on the four axes in order; the first separating axis ends the test, and the
// smallest overlap wins with the earliest axis winning ties.
AxisOverlap LeastOverlap(const Corners& first, const Corners& second, const std::array<Vector2, 4>& axes,
                         Vector2 towards, Vector2 from);

// Touching circles count as a hit; the result is moved 0.0005 further from zero in x and y.
Hit CircleCircle(Vector2 centreA, float radiusA, Vector2 centreB, float radiusB);
Hit BoxBox(const Corners& a, Vector2 centreA, const Corners& b, Vector2 centreB);
// The circle is tested as its bounding square; the push-out (for the circle) never points down.
Hit CircleBox(Vector2 circleCentre, float radius, const Corners& box, Vector2 boxCentre);

} // namespace shape_tests
