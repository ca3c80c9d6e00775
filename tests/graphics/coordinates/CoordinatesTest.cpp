/*
 * Checks the matrices that take a point from world space to OpenGL device space. Apart from one
 * unsized case, the tests start from a window size, which fixes the screen scale, the aspect ratio
 * and a first camera scale. SetWorldToCamera then places the camera and replaces that scale by one
 * derived from the zoom. Because a call with an unchanged camera is skipped, some tests overwrite
 * the camera scale on purpose, to see whether a later call recomputed it.
 */
#include "graphics/coordinates/Coordinates.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

// The point has w = 1, so translation applies to it. Callers compare x and y without dividing by
// w, which holds as long as the combined matrix is affine.
Eigen::Vector4f ToDevice(const Coordinates& c, float x, float y) {
    return c.GetWorldToOpenGL() * Eigen::Vector4f(x, y, 0.0f, 1.0f);
}

Coordinates WindowOf(int width, int height) {
    Coordinates c;
    c.SetScreenToOpenGL(width, height);
    c.SetCameraToOpenGL(static_cast<float>(width), static_cast<float>(height));
    return c;
}

TEST(Coordinates, ScreenSizeSetsScreenScaleAndAspectRatio) {
    const Coordinates c = WindowOf(1280, 720);
    EXPECT_FLOAT_EQ(c.GetAspectRatio(), 9.0f / 16.0f);
    // Both expected matrices rely on a default Matrix4x4 being the identity, as two diagonal
    // entries are all that is set.
    Matrix4x4 screen;
    screen(0, 0) = 10.0f / 1280.0f;
    screen(1, 1) = 10.0f / 720.0f;
    EXPECT_TRUE(c.GetScreenToOpenGL().isApprox(screen));
    Matrix4x4 camera;
    camera(0, 0) = 2.0f / 1280.0f;
    camera(1, 1) = 2.0f / 720.0f;
    EXPECT_TRUE(c.GetCameraToOpenGL().isApprox(camera));
}

TEST(Coordinates, ZoomIsTheVisibleWidthInWorldUnits) {
    Coordinates c = WindowOf(1280, 720);
    c.SetWorldToCamera({}, {}, 20.0f);
    EXPECT_FLOAT_EQ(c.GetCameraToOpenGL()(0, 0), 2.0f / 20.0f);
    // The visible height is the zoom times the aspect ratio: 20 * 9 / 16 = 11.25 world units
    // across a device range of 2.
    EXPECT_FLOAT_EQ(c.GetCameraToOpenGL()(1, 1), 2.0f / 11.25f);
}

TEST(Coordinates, WorldPointsMapThroughTheCamera) {
    struct Case {
        Vector3 rotation;
        Vector3 position;
        float zoom;
        float worldX, worldY;
        float deviceX, deviceY;
        const char* what;
    };
    // At zoom 20 the half extents are 10 and 5.625. Seen from the camera at (5, -3), the point (5,
    // -0.1875) lies 2.8125 up, and 2.8125 / 5.625 = 0.5. In the last row the point is (0, 1) away
    // from the camera; undoing the quarter turn makes that (1, 0), so x is 1 / 10.
    const std::vector<Case> cases = {
        {{}, {}, 20, 0, 0, 0, 0, "the camera position is the centre"},
        {{}, {}, 20, 10, 0, 1, 0, "half the zoom to the right is the right edge"},
        {{}, {}, 20, 0, 5.625f, 0, 1, "half the visible height up is the top edge"},
        {{}, {5, -3, 0}, 20, 5, -0.1875f, 0, 0.5f, "the view follows the camera"},
        {{0, 0, kHalfPi}, {}, 20, 5, 0, 0, -5.0f / 5.625f, "a quarter turn puts the right below the centre"},
        {{0, 0, kHalfPi}, {1, 1, 0}, 20, 1, 2, 0.1f, 0, "rotation about the camera's own position"},
    };
    for (const Case& c : cases) {
        Coordinates coordinates = WindowOf(1280, 720);
        coordinates.SetWorldToCamera(c.rotation, c.position, c.zoom);
        const Eigen::Vector4f device = ToDevice(coordinates, c.worldX, c.worldY);
        EXPECT_NEAR(device.x(), c.deviceX, 1e-5f) << c.what;
        EXPECT_NEAR(device.y(), c.deviceY, 1e-5f) << c.what;
    }
}

TEST(Coordinates, ViewRotationUndoesTheCameraRotationOnly) {
    Coordinates c = WindowOf(1280, 720);
    const Vector3 rotation{0.2f, -0.4f, 1.3f};
    c.SetWorldToCamera(rotation, {7, 8, 9}, 20);
    const Matrix4x4 undone = c.GetViewRotation() * Matrix4x4::CreateRotation(rotation);
    EXPECT_TRUE(undone.isIdentity(1e-5f));
    // Compared exactly, unlike the product above: nothing of the position (7, 8, 9) may leak into
    // this column.
    EXPECT_EQ(c.GetViewRotation().col(3), Eigen::Vector4f(0, 0, 0, 1)) << "no translation";
    EXPECT_TRUE((c.GetWorldToCamera() * Matrix4x4::CreateFullTransform({7, 8, 9}, rotation, {1, 1, 1}))
                    .isIdentity(1e-5f));
}

TEST(Coordinates, UnchangedCameraRecomputesNothingUntilTheScreenChanges) {
    Coordinates c = WindowOf(1280, 720);
    c.SetWorldToCamera({}, {1, 2, 0}, 20);
    // Overwrite the camera scale: an identical call must leave it alone.
    c.SetCameraToOpenGL(100, 100);
    c.SetWorldToCamera({}, {1, 2, 0}, 20);
    // 2 / 100 is the overwritten scale; a recomputation would have given 2 / 20 = 0.1.
    EXPECT_FLOAT_EQ(c.GetCameraToOpenGL()(0, 0), 0.02f);

    // The new window has the same 9:16 ratio, so the expected scales do not differ from those of
    // 1280 x 720. The screen call alone must make the next identical camera call recompute.
    c.SetScreenToOpenGL(1920, 1080);
    c.SetWorldToCamera({}, {1, 2, 0}, 20);
    EXPECT_FLOAT_EQ(c.GetCameraToOpenGL()(0, 0), 2.0f / 20.0f);
    EXPECT_FLOAT_EQ(c.GetCameraToOpenGL()(1, 1), 2.0f / 11.25f);

    c.SetCameraToOpenGL(100, 100);
    c.SetWorldToCamera({}, {1, 2, 0}, 40);
    EXPECT_FLOAT_EQ(c.GetCameraToOpenGL()(0, 0), 2.0f / 40.0f) << "a new zoom is applied";
}

TEST(Coordinates, UpdateTransformRecomputesUnconditionally) {
    Coordinates c = WindowOf(1280, 720);
    c.SetWorldToCamera({}, {3, 0, 0}, 20);
    // Puts the window scale 2 / 1280 back, so that the 2 / 20 expected below has to come from
    // UpdateTransform.
    c.SetCameraToOpenGL(1280, 720);
    c.UpdateTransform();
    EXPECT_FLOAT_EQ(c.GetCameraToOpenGL()(0, 0), 2.0f / 20.0f);
    EXPECT_NEAR(ToDevice(c, 3, 0).x(), 0.0f, 1e-6f);
}

TEST(Coordinates, ZeroZoomKeepsTheScaleFinite) {
    Coordinates c = WindowOf(1280, 720);
    // Dividing by this zoom would make the scale infinite, so the one set by WindowOf has to
    // survive.
    c.SetWorldToCamera({}, {2, 2, 0}, 0);
    EXPECT_TRUE(c.GetWorldToOpenGL().allFinite());
    EXPECT_FLOAT_EQ(c.GetCameraToOpenGL()(0, 0), 2.0f / 1280.0f) << "the window scale stays";
    Coordinates unsized;
    unsized.SetWorldToCamera({}, {}, 20);
    unsized.UpdateTransform();
    EXPECT_TRUE(unsized.GetWorldToOpenGL().allFinite()) << "no window size yet";
}

} // namespace
