/*
 * Checks the debug outlines: rectangles, circles, crosses, arrows and gizmos that are queued with
 * the renderer as ordinary drawables. Drawing goes through a global switch and a switch per
 * drawer; a shape that passes both takes an entry from a shared pool and lands in the renderer's
 * draw order, where the tests inspect its transform, colour, depth and mesh. Clearing after a
 * frame makes the pool entries available again. DebugDraw must be initialised with a live renderer
 * first and shut down before that renderer goes away.
 */
#include "graphics/debug/DebugDraw.h"

#include "graphics/coordinates/Framebuffer.h"
#include "graphics/math/Vector2.h"
#include "graphics/math/Vector3.h"
#include "graphics/render/Colors.h"
#include "graphics/render/Mesh.h"
#include "graphics/render/RenderInterface.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/shaders/Shader.h"
#include "tests/support/PixelReader.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/TestDrawable.h"

#include <GL/glew.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

namespace {
using rendertest::Rgba;

// The rotation is in radians about the z axis, the one that turns shapes within the drawing plane.
Matrix4x4 Place(Vector3 position, float rotation, Vector3 scale) {
    return Matrix4x4::CreateFullTransform(position, Vector3(0, 0, rotation), scale);
}

// A mesh vertex position rounded to 1/1000, so segments compare exactly.
using Point = std::pair<int, int>;
using Segment = std::pair<Point, Point>;

// Rounding hides float noise: sin(pi) in float is about -0.00000009 and becomes 0, and cos(pi / 8)
// = 0.92388 becomes 924.
Point Rounded(float x, float y) {
    return {static_cast<int>(std::lround(x * 1000)), static_cast<int>(std::lround(y * 1000))};
}

// Puts the smaller point first, by x and then by y, so an edge walked in either direction is the
// same set entry.
Segment Between(Point a, Point b) {
    return a < b ? Segment{a, b} : Segment{b, a};
}

// The segments a mesh shows when its triangles are drawn as lines: every edge of every triangle, read
// back from the mesh's own buffers. A triangle whose first and third index match is one segment.
std::set<Segment> SegmentsOf(const Mesh& mesh) {
    std::vector<float> vertices(static_cast<std::size_t>(mesh.GetVertexCount()));
    std::vector<unsigned> indices(static_cast<std::size_t>(mesh.GetIndiceCount()));
    // The copy-read target leaves the array buffer binding and the vertex array's element buffer
    // untouched, so reading a mesh does not disturb later drawing.
    glBindBuffer(GL_COPY_READ_BUFFER, mesh.GetVBO_ID_vertices());
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                       vertices.data());
    glBindBuffer(GL_COPY_READ_BUFFER, mesh.GetVBO_ID_indicies());
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                       indices.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    const auto point = [&](unsigned i) { return Rounded(vertices[4 * i], vertices[4 * i + 1]); };
    std::set<Segment> segments;
    // Written as t + 2 < size because size - 2 would wrap around for an empty index list. An
    // incomplete last triangle is ignored.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Point a = point(indices[t]);
        const Point b = point(indices[t + 1]);
        const Point c = point(indices[t + 2]);
        for (const Segment& s : {Between(a, b), Between(b, c), Between(c, a)}) {
            // A triangle (a, b, a) gives the edges ab, ba and aa. The first two merge in the set
            // and aa is dropped here, which leaves the single line.
            if (s.first != s.second) {
                segments.insert(s);
            }
        }
    }
    return segments;
}

std::set<Segment> Polygon(const std::vector<Point>& corners) {
    std::set<Segment> sides;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The modulo joins the last corner to the first; for 16 corners, corner 15 connects to
        // corner 0. An empty list never reaches it.
        sides.insert(Between(corners[i], corners[(i + 1) % corners.size()]));
    }
    return sides;
}

class DebugDrawTest : public rendertest::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so without this
        // check DebugDraw would be initialised with a renderer that may not exist.
        if (HasFatalFailure()) {
            return;
        }
        DebugDraw::initDebugDraw(renderer.get());
        DebugDraw::GlobalEnable();
    }
    // DebugDraw is shut down while the renderer it was given still exists. This also runs after a
    // failed SetUp and after the test that has already shut DebugDraw down, so the calls must
    // tolerate having nothing to release.
    void TearDown() override {
        DebugDraw::GlobalDisable();
        DebugDraw::destoryDebugDraw();
        RendererFixture::TearDown();
    }

    // A reference to the renderer's own list, so clear() on it empties the real draw order. The
    // entries are raw pointers in the order of submission.
    std::vector<RenderInterface*>& Submitted() { return renderer->GetDrawOrder().getList(); }
};

TEST_F(DebugDrawTest, NothingIsSubmittedUnlessBothSwitchesAreOn) {
    // One call per shape, with various overloads. The gizmo submits several entries, which is why
    // the test asks whether the list is empty and not how long it is.
    const std::vector<std::function<void(DebugDraw&)>> shapes = {
        [](DebugDraw& d) { d.DrawRect(); },
        [](DebugDraw& d) { d.DrawCircle(1, 1, Colors::Red()); },
        [](DebugDraw& d) { d.DrawX(Matrix4x4(), TRANSFORM_SCREEN); },
        [](DebugDraw& d) { d.DrawArrow(2, 2, Matrix4x4(), TRANSFORM_WORLD, Colors::Blue()); },
        [](DebugDraw& d) { d.DrawVector(Vector3(1, 2, 3)); },
        [](DebugDraw& d) { d.DrawGizmo(); },
    };
    struct Case {
        bool global;
        bool drawer;
        bool submits;
    };
    for (const Case c : {Case{false, true, false}, Case{false, false, false}, Case{true, false, false},
                         Case{true, true, true}}) {
        c.global ? DebugDraw::GlobalEnable() : DebugDraw::GlobalDisable();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // A new drawer for each shape keeps one shape's switch from carrying over to the next.
            DebugDraw drawer;
            c.drawer ? drawer.Enable() : drawer.Disable();
            Submitted().clear();
            shapes[i](drawer);
            EXPECT_EQ(!Submitted().empty(), c.submits) << "shape " << i << " global " << c.global;
        }
    }
    // The last case left the global switch on. The static gizmo call has no drawer, so the global
    // switch is the one that must stop it.
    Submitted().clear();
    DebugDraw::GlobalDisable();
    DebugDraw::DrawGizmo(Matrix4x4());
    EXPECT_TRUE(Submitted().empty());
}

TEST_F(DebugDrawTest, SizedShapesDropTheRotationAndScaleOfTheMatrix) {
    // The matrix carries a rotation and a scale so that their loss is visible. DrawRect(2, 1)
    // keeps the position (5, 3) and takes 2 and 1 as its scale; DrawRect() uses the matrix as it
    // is.
    const Matrix4x4 placed = Place(Vector3(5, 3, 0), 0.7f, Vector3(3, 4, 1));
    DebugDraw drawer(placed, Colors::Yellow());
    drawer.Enable();
    drawer.DrawRect(2, 1);
    drawer.DrawRect();
    ASSERT_EQ(Submitted().size(), 2u);
    EXPECT_TRUE(Submitted()[0]->GetTransform().isApprox(Place(Vector3(5, 3, 0), 0, Vector3(2, 1, 1))));
    EXPECT_TRUE(Submitted()[1]->GetTransform().isApprox(placed));
    EXPECT_EQ(Submitted()[0]->GetColor(), Colors::Yellow());
    // The depth given to outlines, which decides what they cover in the draw order.
    EXPECT_EQ(Submitted()[0]->getDrawValue(), 100.0f);
}

TEST_F(DebugDrawTest, VectorsBecomeArrowsAlongTheVector) {
    struct Case {
        Vector2 v;
        eTransformType type;
        Matrix4x4 expected;
    };
    const float quarter = std::numbers::pi_v<float> / 2;
    // The arrow mesh points along +y and reaches from -1 to 1, so the scale is half the drawn size
    // and the angle is measured from +y. In world space (0, 3) gives 3 * 0.25 = 0.75 for the
    // length; on screen (2, 0) gives 2 * 20 = 40 and 2 * 5 = 10. The device vector points down,
    // which is half a turn.
    const Case table[] = {
        // (0, 3) in world space: upright, half-length 0.75 and half-width 0.3
        {{0, 3}, TRANSFORM_WORLD, Place(Vector3(1, 2, 0), 0, Vector3(0.3f, 0.75f, 1))},
        // (2, 0) on screen: turned to point along +x, factors 20 and 5
        {{2, 0}, TRANSFORM_SCREEN, Place(Vector3(1, 2, 0), -quarter, Vector3(10, 40, 1))},
        {{0, -1},
         TRANSFORM_DEVICE,
         Place(Vector3(1, 2, 0), std::numbers::pi_v<float>, Vector3(0.5f, 0.1f, 1))},
    };
    for (const Case& c : table) {
        Submitted().clear();
        // The drawer's rotation 1.0 and scale 7 must not reach the arrow; the position (1, 2, 0)
        // must.
        DebugDraw drawer(Place(Vector3(1, 2, 0), 1.0f, Vector3(7, 7, 1)), c.type);
        drawer.Enable();
        drawer.DrawVector(c.v);
        ASSERT_EQ(Submitted().size(), 1u);
        EXPECT_TRUE(Submitted()[0]->GetTransform().isApprox(c.expected, 1e-5f))
            << "type " << c.type << "\n"
            << Submitted()[0]->GetTransform();
        EXPECT_EQ(Submitted()[0]->GetTransformType(), c.type);
    }
}

TEST_F(DebugDrawTest, GizmoDrawsSquareAxesAndCircle) {
    // The static call needs no enabled drawer. Four entries are expected in a fixed order of
    // colours, and entry (0, 3) of each transform is the x translation, 4.
    DebugDraw::DrawGizmo(Place(Vector3(4, 0, 0), 0, Vector3(1, 1, 1)));
    ASSERT_EQ(Submitted().size(), 4u);
    const Color expected[] = {Colors::White(), Colors::Red(), Colors::Green(), Colors::Yellow()};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Submitted()[i]->GetColor(), expected[i]) << i;
        EXPECT_FLOAT_EQ(Submitted()[i]->GetTransform()(0, 3), 4.0f) << i;
    }
}

TEST_F(DebugDrawTest, OutlineMeshesTraceTheirShapesWithTheLineProgram) {
    const Point lowLeft{-1000, -1000};
    const Point lowRight{1000, -1000};
    const Point highLeft{-1000, 1000};
    const Point highRight{1000, 1000};
    std::vector<Point> circle;
    // Sixteen corners, pi / 8 apart and starting at angle 0, have to match the mesh vertices after
    // rounding.
    for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * std::numbers::pi_v<float> / 8;
        circle.push_back(Rounded(std::cos(a), std::sin(a)));
    }
    const Point tip{0, 1000};
    const Point tail{0, -1000};
    const Point headLeft{-1000, 300};
    const Point headRight{1000, 300};
    struct Case {
        const char* shape;
        std::function<void(DebugDraw&)> draw;
        std::set<Segment> segments;
    };
    // The expected sets hold the visible lines and nothing more: a diagonal across the rectangle
    // or spokes in the circle would be extra segments and fail. The arrow is a shaft from tip to
    // tail plus a closed triangular head whose base lies at y = 0.3.
    const std::vector<Case> cases = {
        {"rectangle", [](DebugDraw& d) { d.DrawRect(); }, Polygon({lowLeft, lowRight, highRight, highLeft})},
        {"circle", [](DebugDraw& d) { d.DrawCircle(); }, Polygon(circle)},
        {"cross",
         [](DebugDraw& d) { d.DrawX(); },
         {Between(lowLeft, highRight), Between(lowRight, highLeft)}},
        {"arrow",
         [](DebugDraw& d) { d.DrawArrow(); },
         {Between(tip, tail), Between(tip, headLeft), Between(headLeft, headRight), Between(headRight, tip)}},
    };
    DebugDraw drawer;
    drawer.Enable();
    for (const Case& c : cases) {
        Submitted().clear();
        c.draw(drawer);
        ASSERT_EQ(Submitted().size(), 1u) << c.shape;
        RenderInterface& entry = *Submitted()[0];
        EXPECT_EQ(SegmentsOf(entry.GetMesh()), c.segments) << c.shape;
        // GL_LINE is the polygon mode that draws triangle edges, which is what makes the edges
        // from SegmentsOf the visible shape.
        EXPECT_EQ(entry.GetShader().GetRenderType(), GL_LINE) << c.shape;
        EXPECT_EQ(entry.GetTexture(), nullptr) << c.shape;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DebugDrawTest, PoolGrowsForABusyFrameAndIsReusedAfterwards) {
    EXPECT_EQ(DebugDraw::GetPoolSize(), 100u);
    DebugDraw drawer;
    drawer.Enable();
    for (int frame = 0; frame < 2; ++frame) {
        Submitted().clear();
        // The pool starts with 100 entries, and 150 crosses make it grow to exactly 150. The
        // second frame must stay at 150, which works because ClearDebugDraw released the entries
        // of the first.
        for (int i = 0; i < 150; ++i) {
            drawer.DrawX(1, 1);
        }
        EXPECT_EQ(Submitted().size(), 150u);
        EXPECT_EQ(DebugDraw::GetPoolSize(), 150u) << "frame " << frame;
        DebugDraw::ClearDebugDraw();
    }
}

TEST_F(DebugDrawTest, OutlinesAreDrawnAsLinesOverSceneObjectsBelowOneHundred) {
    // The scale 0.1 turns the half width 5 into 0.5 in device space. On a target 1280 wide, x =
    // -0.5 falls on (-0.5 + 1) / 2 * 1280 = 320.
    renderer->SetWorldTransform(Place(Vector3(0, 0, 0), 0, Vector3(0.1f, 0.1f, 1)));
    struct Case {
        float sceneDepth;
        bool outlineVisible;
    };
    for (const Case c : {Case{50, true}, Case{150, false}}) {
        // The draw order holds raw pointers, so this object has to live until RenderFrame has run.
        // Its depth is 50 or 150, either side of the outline's 100.
        rendertest::TestDrawable background(*quad, *textured, white.get(), TRANSFORM_DEVICE,
                                            Color(0.2f, 0.2f, 0.2f, 1), c.sceneDepth);
        renderer->Draw(&background);
        DebugDraw drawer(Matrix4x4(), Color(0.6f, 0.6f, 0.0f, 1));
        drawer.Enable();
        // World half-extents 5 x 3: the left side runs along device x = -0.5, window column 320.
        drawer.DrawRect(5, 3);
        RenderFrame();
        DebugDraw::ClearDebugDraw();
        float brightest = 0;
        // Takes the brightest of five columns, since line rasterisation may land a pixel beside
        // the computed one. The outline's red of 0.6 is far enough from the background's 0.2 for
        // the tolerance.
        for (int x = 318; x <= 322; ++x) {
            brightest = std::max(brightest, TargetPixel(x, 360).r);
        }
        EXPECT_NEAR(brightest, c.outlineVisible ? 0.6f : 0.2f, 0.03f) << "scene depth " << c.sceneDepth;
        const Rgba inside = TargetPixel(640, 360);
        EXPECT_NEAR(inside.r, 0.2f, 0.02f) << "outlines are not filled";
    }
}

TEST_F(DebugDrawTest, ShapesAfterShutdownAreIgnored) {
    DebugDraw::destoryDebugDraw();
    EXPECT_EQ(DebugDraw::GetPoolSize(), 0u);
    // The drawer is enabled and SetUp turned the global switch on, so it is the shutdown that has
    // to stop the shape. Clearing must also work with an empty pool.
    DebugDraw drawer;
    drawer.Enable();
    drawer.DrawCircle();
    DebugDraw::ClearDebugDraw();
    EXPECT_TRUE(Submitted().empty());
}
} // namespace
