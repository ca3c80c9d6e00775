/*
 * Builds shapes as closures that return a signed distance for a point, and paints them onto a
 * Canvas. Each builder works out its constants once and captures them by value, so the returned
 * function stays valid after the call. DrawShape hands such a function to Canvas::Fill with a
 * pixel box and a paint, while DrawCurve samples a quadratic curve and fills one Stroke per piece.
 * Nothing here keeps state between calls, so the picture depends only on the arguments and the
 * order of drawing.
 */
#include "tools/artgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace shapes {

Canvas::DistanceFn Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Canvas::DistanceFn Ellipse(float cx, float cy, float rx, float ry, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return [=](float x, float y) {
        const float dx = x - cx;
        const float dy = y - cy;
        const float u = (dx * c + dy * s) / rx;
        const float v = (-dx * s + dy * c) / ry;
        // Scaling by the smaller half-axis is exact along that axis and too small along the other.
        // With rx 10 and ry 5, a point 2 pixels beyond the long end gives 0.2 * 5 = 1. Both
        // half-axes must be non-zero.
        return (std::hypot(u, v) - 1.0f) * std::min(rx, ry);
    };
}

Canvas::DistanceFn Stroke(float ax, float ay, float bx, float by, float ra, float rb) {
    const float ex = bx - ax;
    const float ey = by - ay;
    // The floor avoids dividing zero by zero when a and b coincide; t is then 0 and the stroke
    // becomes a circle of radius ra.
    const float lengthSq = std::max(ex * ex + ey * ey, 1e-6f);
    return [=](float x, float y) {
        const float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / lengthSq, 0.0f, 1.0f);
        const float d = std::hypot(x - (ax + ex * t), y - (ay + ey * t));
        return d - (ra + (rb - ra) * t);
    };
}

Canvas::DistanceFn RoundedBox(float cx, float cy, float halfWidth, float halfHeight, float radius) {
    return [=](float x, float y) {
        // Measures from an inner box shrunk by the radius. With halfWidth 10 and radius 5, a point
        // 12 to the side at mid-height has qx 7, giving 7 - 5 = 2 pixels outside.
        const float qx = std::abs(x - cx) - halfWidth + radius;
        const float qy = std::abs(y - cy) - halfHeight + radius;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Canvas::DistanceFn Leaf(float bx, float by, float tx, float ty, float width) {
    const float ex = tx - bx;
    const float ey = ty - by;
    const float length = std::max(std::hypot(ex, ey), 1e-3f);
    const float ux = ex / length;
    const float uy = ey / length;
    return [=](float x, float y) {
        const float along = (x - bx) * ux + (y - by) * uy;
        const float across = -(x - bx) * uy + (y - by) * ux;
        const float t = along / length;
        // Beyond either end the result stays at least 0.5, so nothing there counts as inside.
        // Returning early also keeps a negative t out of pow, which would yield NaN.
        if (t < 0.0f || t > 1.0f) {
            return std::min(std::hypot(x - bx, y - by), std::hypot(x - tx, y - ty)) + 0.5f;
        }
        // The width is zero at both ends, which makes them pointed. The power 0.8 moves the widest
        // place to about 42% of the way from the base.
        const float half = 0.5f * width * std::sin(3.14159265f * std::pow(t, 0.8f));
        return std::abs(across) - half;
    };
}

Rgba Mix(Rgba a, Rgba b, float t) {
    // Callers pass raw distance ratios that can exceed 1, so clamping here stops colours from
    // overshooting.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

Rgba WithAlpha(Rgba c, float alpha) {
    c.a = alpha;
    return c;
}

// The control point comes before the end point in the arguments. The curve is only pulled towards
// it: at t 0.5 the weights are 0.25, 0.5 and 0.25.
void Quadratic(float ax, float ay, float cx, float cy, float bx, float by, float t, float& x, float& y) {
    const float u = 1.0f - t;
    x = u * u * ax + 2.0f * u * t * cx + t * t * bx;
    y = u * u * ay + 2.0f * u * t * cy + t * t * by;
}

} // namespace shapes

namespace shapes {

void DrawCurve(Canvas& canvas, float ax, float ay, float cx, float cy, float bx, float by, float r0, float r1,
               Rgba colour, int segments) {
    float px = ax;
    float py = ay;
    for (int i = 1; i <= segments; ++i) {
        const float t0 = static_cast<float>(i - 1) / static_cast<float>(segments);
        const float t1 = static_cast<float>(i) / static_cast<float>(segments);
        float x = 0.0f;
        float y = 0.0f;
        Quadratic(ax, ay, cx, cy, bx, by, t1, x, y);
        // Neighbouring pieces share the radius at their joint, so the taper has no steps. From 4
        // to 3 over 10 segments, the first piece runs from 4 to 3.9.
        const float ra = r0 + (r1 - r0) * t0;
        const float rb = r0 + (r1 - r0) * t1;
        const float reach = std::max(ra, rb) + 2.0f;
        canvas.Fill(static_cast<int>(std::min(px, x) - reach), static_cast<int>(std::min(py, y) - reach),
                    static_cast<int>(std::max(px, x) + reach) + 1,
                    static_cast<int>(std::max(py, y) + reach) + 1, Stroke(px, py, x, y, ra, rb), colour);
        px = x;
        py = y;
    }
}

void DrawShape(Canvas& canvas, float cx, float cy, float reach, const Canvas::DistanceFn& shape,
               const Canvas::PaintFn& paint) {
    // Painting is limited to this square, so reach must cover the shape's longest side as seen
    // from (cx, cy). The extra pixels make up for the cast, which drops fractions.
    canvas.Fill(static_cast<int>(cx - reach) - 1, static_cast<int>(cy - reach) - 1,
                static_cast<int>(cx + reach) + 2, static_cast<int>(cy + reach) + 2, shape, paint);
}

void DrawShape(Canvas& canvas, float cx, float cy, float reach, const Canvas::DistanceFn& shape,
               Rgba colour) {
    DrawShape(canvas, cx, cy, reach, shape, [colour](float, float) { return colour; });
}

} // namespace shapes
