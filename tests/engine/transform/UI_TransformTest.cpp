// UI_Transform on its own: a child composes fully with its parent UI_Transform (and with nothing else), and
// a missing stored member keeps its default.

#include "engine/transform/UI_Transform.h"

#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"
#include "graphics/math/Matrix4x4.h"
#include "tests/engine/transform/TransformTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using transform_test::ExpectNear;
using transform_test::halfPi;

using UI_TransformHierarchyTest = transform_test::HierarchyTest<UI_Transform>;

TEST_F(UI_TransformHierarchyTest, AChildComposesWithItsParentsMatrix) {
    UI_Transform& parent = MakeTransform();
    parent = UI_Transform({100, 50, 0}, {2, 2, 1}, {0, 0, halfPi});
    // The parent was assigned a whole new value just before its gameObject is read here, so
    // assignment has to leave the link to the owning object alone. Otherwise the child would get
    // no parent and nothing would compose.
    UI_Transform& child = MakeTransform(parent.gameObject);
    child = UI_Transform({10, 0, 1}, {3, 1, 1}, {0, 0, 0.25f});

    // The getters combine component by component, without turning or scaling the child's offset:
    // 100 + 10, 50 + 0 and 0 + 1. The matrix does turn and scale it, so GlobalPosition and the
    // matrix's origin differ on purpose under a turned or scaled parent.
    ExpectNear(child.GlobalPosition(), {110, 50, 1}, "positions add");
    ExpectNear(child.GlobalRotation(), {0, 0, halfPi + 0.25f}, "rotations add");
    ExpectNear(child.GlobalScale(), {6, 2, 1}, "scales multiply");
    const Matrix4x4 expected = parent.GlobalMatrix() * child.LocalMatrix();
    EXPECT_TRUE(child.GlobalMatrix().isApprox(expected));
    // The child's own origin lands where the parent's matrix puts (10, 0, 1): rotated and scaled.
    const Eigen::Vector4f origin = child.GlobalMatrix() * Eigen::Vector4f(0, 0, 0, 1);
    // Scaling (10, 0, 1) by (2, 2, 1) gives (20, 0, 1), the quarter turn makes it (0, 20, 1), and
    // adding (100, 50, 0) puts x at 100 and y at 70.
    EXPECT_NEAR(origin.x(), 100.0f, 1e-3f);
    EXPECT_NEAR(origin.y(), 70.0f, 1e-3f);
}

TEST_F(UI_TransformHierarchyTest, AUnitChildOfAUnitParentKeepsAUnitScale) {
    UI_Transform& parent = MakeTransform();
    UI_Transform& child = MakeTransform(parent.gameObject);
    EXPECT_EQ(child.GlobalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(child.GlobalMatrix().isIdentity());
}

TEST_F(UI_TransformHierarchyTest, ChildrenFollowAParentThatMovedAndGrew) {
    UI_Transform& root = MakeTransform();
    UI_Transform& middle = MakeTransform(root.gameObject);
    middle.SetPosition({1, 0, 0});
    UI_Transform& leaf = MakeTransform(middle.gameObject);
    leaf.SetPosition({0, 1, 0});
    ExpectNear(leaf.GlobalPosition(), {1, 1, 0}, "before");

    root.SetPosition({100, 100, 0});
    root.SetScale(2.0f);
    // Only the root changed, yet the leaf two levels down must report new values at once. Its
    // position is the plain sum of the three local ones, 100 + 1 + 0 and 100 + 0 + 1, so the
    // root's scale leaves it at 101.
    ExpectNear(leaf.GlobalPosition(), {101, 101, 0}, "after the root moved");
    ExpectNear(leaf.GlobalScale(), {2, 2, 2}, "after the root grew");
    const Eigen::Vector4f origin = leaf.GlobalMatrix() * Eigen::Vector4f(0, 0, 0, 1);
    // In the matrix the root's scale doubles the offsets below it: 100 + 2 * 1 = 102 on both axes.
    EXPECT_NEAR(origin.x(), 102.0f, 1e-3f);
    EXPECT_NEAR(origin.y(), 102.0f, 1e-3f);
}

TEST_F(UI_TransformHierarchyTest, AParentWithOnlyAWorldTransformDoesNotCompose) {
    // Built by hand because MakeObject would attach a UI_Transform to it. Adding it to roots lets
    // TearDown destroy it along with its child.
    auto* parent = new GameObject("world", nullptr, false);
    roots.push_back(parent);
    parent->components.GetComponent<Transform>()->SetPosition({100, 0, 0});
    UI_Transform& child = MakeTransform(parent);
    child.SetPosition({5, 6, 0});
    EXPECT_EQ(child.GlobalPosition(), Vector3(5, 6, 0));
}

TEST(UI_TransformFile, MissingMembersKeepTheirDefaults) {
    const testsupport::ScratchFolder scratch;
    const std::string path = scratch.File("ui_transform_missing.json");
    {
        Serializer writer(path);
        writer.AddProperty("UI_localPosition", Vector3(1, 2, 3));
        // A number where a vector belongs, to show that a wrong type is treated like a missing
        // member.
        writer.AddProperty("UI_localScale", 5);
        writer.Finalize();
    }
    Deserializer reader(path);
    // The nines differ from every expected value, so Load itself must write the defaults: zero
    // rotation and unit scale, not whatever the object held before.
    UI_Transform loaded({9, 9, 9}, {9, 9, 9}, {9, 9, 9});
    loaded.Load(reader);
    EXPECT_EQ(loaded.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(loaded.LocalRotation(), Vector3());
    EXPECT_EQ(loaded.LocalScale(), Vector3(1, 1, 1)) << "a member of another type counts as missing";
}

} // namespace
