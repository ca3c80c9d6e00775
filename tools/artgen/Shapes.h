#pragma once

#include "tools/artgen/Canvas.h"

// Signed distance functions (pixels, negative inside) and colour helpers for the art pieces.
namespace shapes {

Canvas::DistanceFn Circle(float cx, float cy, float radius);
// An ellipse with half-axes rx and ry, turned by `angle` radians; the distance is approximate.
Canvas::DistanceFn Ellipse(float cx, float cy, float rx, float ry, float angle = 0.0f);
// A segment from a to b whose radius runs from ra at a to rb at b.
Canvas::DistanceFn Stroke(float ax, float ay, float bx, float by, float ra, float rb);
Canvas::DistanceFn RoundedBox(float cx, float cy, float halfWidth, float halfHeight, float radius);
// A pointed leaf from base (bx, by) to tip (tx, ty), `width` across at its widest.
Canvas::DistanceFn Leaf(float bx, float by, float tx, float ty, float width);

Rgba Mix(Rgba a, Rgba b, float t);
// A colour from 0xRRGGBB with the given alpha.
Rgba Hex(unsigned rgb, float alpha = 1.0f);
Rgba WithAlpha(Rgba c, float alpha);

// Point on the quadratic curve a-c-b at t.
void Quadratic(float ax, float ay, float cx, float cy, float bx, float by, float t, float& x, float& y);

} // namespace shapes

namespace shapes {

// Calls visit(x, y, cx, cy) for every pixel of the canvas, row by row from the top, with (cx, cy) the
// pixel's centre.
template <class Visit> void ForEachPixel(const Canvas& canvas, Visit&& visit) {
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            visit(x, y, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        }
    }
}

// Paints a tapering stroke along the quadratic curve a-c-b, radius r0 at a and r1 at b.
void DrawCurve(Canvas& canvas, float ax, float ay, float cx, float cy, float bx, float by, float r0, float r1,
               Rgba colour, int segments = 16);
// Paints a shape over its bounding box (cx, cy) +- reach.
void DrawShape(Canvas& canvas, float cx, float cy, float reach, const Canvas::DistanceFn& shape,
               const Canvas::PaintFn& paint);
void DrawShape(Canvas& canvas, float cx, float cy, float reach, const Canvas::DistanceFn& shape, Rgba colour);

} // namespace shapes
