// Transform on its own: a child is offset from its parent but keeps its own rotation and scale, and a
// missing stored member reads as a zero vector.

#include "engine/transform/Transform.h"

#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/IComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "graphics/math/Matrix4x4.h"
#include "tests/engine/transform/TransformTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using transform_test::ExpectNear;
using transform_test::halfPi;

using TransformHierarchyTest = transform_test::HierarchyTest<Transform>;

// The parent's quarter turn and scale of 3 are there to be ignored. Composed through the parent's
// matrix, the offset (5, 0, 0) would grow to 15, turn onto y and land at (100, 65, 0); plain
// addition gives (105, 50, 0).
TEST_F(TransformHierarchyTest, AChildIsOffsetFromItsParentButKeepsItsOwnRotationAndScale) {
    GameObject* parent = MakeObject();
    TransformOf(parent) = Transform({100, 50, 0}, {3, 3, 3}, {0, 0, halfPi});
    GameObject* child = MakeObject(parent);
    Transform& t = TransformOf(child);
    t = Transform({5, 0, 0}, {2, 1, 1}, {0, 0, 0.25f});

    ExpectNear(t.GlobalPosition(), {105, 50, 0}, "position");
    ExpectNear(t.GlobalRotation(), {0, 0, 0.25f}, "rotation");
    ExpectNear(t.GlobalScale(), {2, 1, 1}, "scale");
    // The expected matrix is built from the sum of the positions and the child's own rotation and
    // scale, so the matrix must agree with the three getters above.
    EXPECT_TRUE(
        t.GlobalMatrix().isApprox(Matrix4x4::CreateFullTransform({105, 50, 0}, {0, 0, 0.25f}, {2, 1, 1})));
    EXPECT_TRUE(
        t.LocalMatrix().isApprox(Matrix4x4::CreateFullTransform({5, 0, 0}, {0, 0, 0.25f}, {2, 1, 1})));
}

TEST_F(TransformHierarchyTest, AParentWithoutATransformLeavesTheGlobalsEqualToTheLocals) {
    GameObject* parent = MakeObject();
    Transform* own = parent->components.GetComponent<Transform>();
    // The pointer is fetched before this call because the end of the test still needs it.
    ASSERT_TRUE(parent->components.Remove(own));
    GameObject* child = MakeObject(parent);
    TransformOf(child).SetPosition({3, 4, 5});
    ExpectNear(TransformOf(child).GlobalPosition(), {3, 4, 5}, "child");
    // Remove took the component off its object, so destroying the parent in TearDown no longer
    // reaches it. The test takes it out of the register and hands it to the scrubber, which
    // TearDown then runs.
    Engine::GetComponentRegister().RemoveComponent(own);
    Engine::GetScrubber().Add(static_cast<Component*>(own));
}

TEST(TransformFile, MissingMembersReadAsZeroVectors) {
    const testsupport::ScratchFolder scratch;
    const std::string path = scratch.File("transform_missing.json");
    {
        // The inner block ends the writer's life before the reader opens the same path.
        Serializer writer(path);
        writer.AddProperty("localPosition", Vector3(1, 2, 3));
        writer.Finalize();
    }
    Deserializer reader(path);
    Transform loaded;
    loaded.Load(reader);
    EXPECT_EQ(loaded.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(loaded.LocalRotation(), Vector3());
    // A missing scale reads as zero here, not as one, unlike in UI_Transform.
    EXPECT_EQ(loaded.LocalScale(), Vector3());
}

} // namespace
