#include "transform/Transform.h"

#include "core/Engine.h"
#include "math/Matrix4x4.h"
#include "objects/ComponentBuilder.h"
#include "objects/GameObject.h"
#include "registry/IComponentRegister.h"
#include "registry/ScrubberSystem.h"
#include "scene/SceneManager.h"
#include "serialization/Deserializer.h"
#include "serialization/Serializer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <unistd.h>

namespace {

// A file name of this process in the temporary folder.
std::string ScratchPath(const std::string& name) {
    return ::testing::TempDir() + "/" + std::to_string(getpid()) + "." + name;
}

constexpr float halfPi = std::numbers::pi_v<float> / 2;

Eigen::Vector4f Apply(const Matrix4x4& m, float x, float y, float z) {
    return m * Eigen::Vector4f(x, y, z, 1.0f);
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Objects made here are destroyed and freed after each test.
class TransformHierarchyTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ResetForTesting();
        Engine::GetScrubber().ResetForTesting();
    }
    void TearDown() override {
        for (GameObject* root : roots) {
            GameObject::Destroy(root);
        }
        Engine::GetScrubber().OnUpdate();
        SceneManager::ResetForTesting();
    }

    // An object with its default Transform, optionally the child of parent.
    GameObject* MakeObject(GameObject* parent = nullptr) {
        auto* object = new GameObject("object", parent, false);
        if (parent != nullptr) {
            parent->SetChild(object);
        } else {
            roots.push_back(object);
        }
        return object;
    }

    static Transform& TransformOf(GameObject* object) {
        Transform* transform = object->components.GetComponent<Transform>();
        EXPECT_NE(transform, nullptr);
        return *transform;
    }

    std::vector<GameObject*> roots;
};

TEST(Transform, DefaultsToTheIdentity) {
    Transform t;
    EXPECT_EQ(t.LocalPosition(), Vector3());
    EXPECT_EQ(t.LocalRotation(), Vector3());
    EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(t.GlobalMatrix().isIdentity());
    EXPECT_TRUE(t.LocalMatrix().isIdentity());
    EXPECT_EQ(t.GlobalScale(), Vector3(1, 1, 1));
}

TEST(Transform, TheConstructorTakesPositionThenScaleThenRotation) {
    Transform t({1, 2, 0}, {2, 2, 1}, {0, 0, 1});
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 1));
    EXPECT_EQ(t.LocalRotation(), Vector3(0, 0, 1));
}

TEST(Transform, TheGlobalMatrixTranslatesARotatedAndScaledPoint) {
    Transform t({10, 20, 0}, {2, 2, 1}, {0, 0, halfPi});
    const Eigen::Vector4f p = Apply(t.GlobalMatrix(), 1, 0, 0);
    EXPECT_NEAR(p.x(), 10.0f, 1e-5f);
    EXPECT_NEAR(p.y(), 22.0f, 1e-5f);
    EXPECT_NEAR(p.z(), 0.0f, 1e-5f);
    EXPECT_TRUE(t.LocalMatrix().isApprox(t.GlobalMatrix()));
}

TEST(Transform, OperationsChangeTheLocalValuesAndTheCachesFollow) {
    struct Case {
        const char* name;
        std::function<void(Transform&)> apply;
        Vector3 position, rotation, scale;
    };
    // Start: position (0, 0, 5), rotation (0.1, 0.2, 0.3), scale (1, 2, 3).
    const Case cases[] = {
        {"+= moves x and y only",
         [](Transform& t) { t += Vector3(1, 2, 3); },
         {1, 2, 5},
         {0.1f, 0.2f, 0.3f},
         {1, 2, 3}},
        {"SetPosition",
         [](Transform& t) {
             t.SetPosition({7, 8, 9});
         },
         {7, 8, 9},
         {0.1f, 0.2f, 0.3f},
         {1, 2, 3}},
        {"SetRotation(float) sets z",
         [](Transform& t) { t.SetRotation(2.0f); },
         {0, 0, 5},
         {0.1f, 0.2f, 2},
         {1, 2, 3}},
        {"SetRotation(Vector3)",
         [](Transform& t) { t.SetRotation(Vector3(1, 1, 1)); },
         {0, 0, 5},
         {1, 1, 1},
         {1, 2, 3}},
        {"RotateBy(float) adds to z",
         [](Transform& t) { t.RotateBy(1.0f); },
         {0, 0, 5},
         {0.1f, 0.2f, 1.3f},
         {1, 2, 3}},
        {"RotateBy(Vector3)",
         [](Transform& t) { t.RotateBy(Vector3(1, 1, 1)); },
         {0, 0, 5},
         {1.1f, 1.2f, 1.3f},
         {1, 2, 3}},
        {"SetScale(float)", [](Transform& t) { t.SetScale(3.0f); }, {0, 0, 5}, {0.1f, 0.2f, 0.3f}, {3, 3, 3}},
        {"SetScale(Vector3)",
         [](Transform& t) { t.SetScale(Vector3(4, 5, 6)); },
         {0, 0, 5},
         {0.1f, 0.2f, 0.3f},
         {4, 5, 6}},
        {"*= float", [](Transform& t) { t *= 2.0f; }, {0, 0, 5}, {0.1f, 0.2f, 0.3f}, {2, 4, 6}},
        {"*= Vector3",
         [](Transform& t) { t *= Vector3(2, 0.5f, -1); },
         {0, 0, 5},
         {0.1f, 0.2f, 0.3f},
         {2, 1, -3}},
        {"+", [](Transform& t) { t = t + Vector3(1, 1, 1); }, {1, 1, 5}, {0.1f, 0.2f, 0.3f}, {1, 2, 3}},
        {"* float", [](Transform& t) { t = t * 2.0f; }, {0, 0, 5}, {0.1f, 0.2f, 0.3f}, {2, 4, 6}},
        {"* Vector3",
         [](Transform& t) { t = t * Vector3(1, 2, 3); },
         {0, 0, 5},
         {0.1f, 0.2f, 0.3f},
         {1, 4, 9}},
    };
    for (const Case& c : cases) {
        Transform t({0, 0, 5}, {1, 2, 3}, {0.1f, 0.2f, 0.3f});
        t.GlobalMatrix(); // the caches are clean before the change
        c.apply(t);
        ExpectNear(t.LocalPosition(), c.position, c.name);
        ExpectNear(t.LocalRotation(), c.rotation, c.name);
        ExpectNear(t.LocalScale(), c.scale, c.name);
        ExpectNear(t.GlobalPosition(), c.position, c.name);
        ExpectNear(t.GlobalRotation(), c.rotation, c.name);
        ExpectNear(t.GlobalScale(), c.scale, c.name);
        EXPECT_TRUE(
            t.GlobalMatrix().isApprox(Matrix4x4::CreateFullTransform(c.position, c.rotation, c.scale), 1e-5f))
            << c.name;
        EXPECT_EQ(t.GetScale(), c.scale.x) << c.name;
    }
}

TEST(Transform, TheBinaryOperatorsLeaveTheOriginalUnchanged) {
    const Transform t({1, 2, 3}, {1, 1, 1}, {});
    const Transform moved = t + Vector3(1, 1, 1);
    const Transform scaled = t * 2.0f;
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(moved.LocalPosition(), Vector3(2, 3, 3));
    EXPECT_EQ(scaled.LocalScale(), Vector3(2, 2, 2));
}

TEST(Transform, IsAllocatedOnSixteenByteBoundaries) {
    static_assert(alignof(Transform) >= 16);
    std::vector<std::unique_ptr<Transform>> transforms;
    for (int i = 0; i < 8; ++i) {
        transforms.push_back(std::make_unique<Transform>());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(transforms.back().get()) % 16, 0u);
    }
}

TEST(Transform, TheComponentFactoryBuildsADefaultTransformByEitherName) {
    Deserializer unused(::testing::TempDir() + "/no/such/file.json");
    for (const char* name : {"Transform", "class Transform"}) {
        std::unique_ptr<Component> built(ComponentBuilder::Instance().BuildComponent(name, unused));
        ASSERT_NE(built, nullptr) << name;
        EXPECT_EQ(built->Type(), Transform::GetType()) << name;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(built.get()) % 16, 0u) << name;
        auto& t = static_cast<Transform&>(*built);
        EXPECT_EQ(t.LocalPosition(), Vector3()) << name;
        EXPECT_EQ(t.LocalRotation(), Vector3()) << name;
        EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1)) << name;
        EXPECT_EQ(t.gameObject, nullptr) << name;
    }
    EXPECT_EQ(ComponentBuilder::Instance().BuildComponent("transform", unused), nullptr);
}

TEST_F(TransformHierarchyTest, CopiesTakeTheLocalValuesButNotTheOwner) {
    GameObject* parent = MakeObject();
    TransformOf(parent).SetPosition({100, 0, 0});
    GameObject* child = MakeObject(parent);
    Transform& source = TransformOf(child);
    source = Transform({1, 2, 3}, {2, 2, 2}, {0, 0, 1});
    EXPECT_EQ(source.gameObject, child) << "assignment keeps the owner";
    ExpectNear(source.GlobalPosition(), {101, 2, 3}, "assigned");

    const Transform copy(source);
    EXPECT_EQ(copy.gameObject, nullptr);
    std::unique_ptr<Component> clone(source.Clone());
    auto* cloned = dynamic_cast<Transform*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->gameObject, nullptr);
    EXPECT_EQ(cloned->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(cloned->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(cloned->LocalRotation(), Vector3(0, 0, 1));
    ExpectNear(cloned->GlobalPosition(), {1, 2, 3}, "a clone has no parent");
}

TEST_F(TransformHierarchyTest, AChildIsOffsetFromItsParentButKeepsItsOwnRotationAndScale) {
    GameObject* parent = MakeObject();
    TransformOf(parent) = Transform({100, 50, 0}, {3, 3, 3}, {0, 0, halfPi});
    GameObject* child = MakeObject(parent);
    Transform& t = TransformOf(child);
    t = Transform({5, 0, 0}, {2, 1, 1}, {0, 0, 0.25f});

    ExpectNear(t.GlobalPosition(), {105, 50, 0}, "position");
    ExpectNear(t.GlobalRotation(), {0, 0, 0.25f}, "rotation");
    ExpectNear(t.GlobalScale(), {2, 1, 1}, "scale");
    EXPECT_TRUE(
        t.GlobalMatrix().isApprox(Matrix4x4::CreateFullTransform({105, 50, 0}, {0, 0, 0.25f}, {2, 1, 1})));
    EXPECT_TRUE(
        t.LocalMatrix().isApprox(Matrix4x4::CreateFullTransform({5, 0, 0}, {0, 0, 0.25f}, {2, 1, 1})));
}

TEST_F(TransformHierarchyTest, GlobalPositionsAddUpAlongTheWholeChain) {
    GameObject* root = MakeObject();
    GameObject* middle = MakeObject(root);
    GameObject* leaf = MakeObject(middle);
    TransformOf(root).SetPosition({1, 2, 3});
    TransformOf(middle).SetPosition({10, 20, 30});
    TransformOf(leaf).SetPosition({100, 200, 300});
    ExpectNear(TransformOf(leaf).GlobalPosition(), {111, 222, 333}, "leaf");
}

TEST_F(TransformHierarchyTest, ChildrenFollowTheirParentsAfterTheirCachesWereComputed) {
    GameObject* root = MakeObject();
    GameObject* middle = MakeObject(root);
    GameObject* leaf = MakeObject(middle);
    TransformOf(leaf).SetPosition({5, 0, 0});
    ExpectNear(TransformOf(leaf).GlobalPosition(), {5, 0, 0}, "before");

    TransformOf(root).SetPosition({100, 0, 0});
    ExpectNear(TransformOf(leaf).GlobalPosition(), {105, 0, 0}, "grandparent moved");
    EXPECT_NEAR(TransformOf(leaf).GlobalMatrix()(0, 3), 105.0f, 1e-4f);

    TransformOf(middle) += Vector3(0, 7, 0);
    ExpectNear(TransformOf(leaf).GlobalPosition(), {105, 7, 0}, "parent moved");
}

TEST_F(TransformHierarchyTest, AChildFollowsWhenItIsReparented) {
    GameObject* first = MakeObject();
    GameObject* second = MakeObject();
    TransformOf(first).SetPosition({10, 0, 0});
    TransformOf(second).SetPosition({0, 20, 0});
    GameObject* child = MakeObject(first);
    TransformOf(child).SetPosition({1, 1, 0});
    ExpectNear(TransformOf(child).GlobalPosition(), {11, 1, 0}, "under first");

    first->DetachChild(child);
    ExpectNear(TransformOf(child).GlobalPosition(), {1, 1, 0}, "top level");
    roots.push_back(child);

    child->SetParent(second);
    ExpectNear(TransformOf(child).GlobalPosition(), {1, 21, 0}, "under second");
    child->SetParent(nullptr);
}

TEST_F(TransformHierarchyTest, AParentWithoutATransformLeavesTheGlobalsEqualToTheLocals) {
    GameObject* parent = MakeObject();
    Transform* own = parent->components.GetComponent<Transform>();
    ASSERT_TRUE(parent->components.Remove(own));
    GameObject* child = MakeObject(parent);
    TransformOf(child).SetPosition({3, 4, 5});
    ExpectNear(TransformOf(child).GlobalPosition(), {3, 4, 5}, "child");
    Engine::GetComponentRegister().RemoveComponent(own);
    Engine::GetScrubber().Add(static_cast<Component*>(own));
}

TEST(TransformFile, SaveWritesTheLocalValuesAndLoadReadsThemBack) {
    const std::string path = ScratchPath("transform_roundtrip.json");
    {
        Serializer writer(path);
        Transform({100, 250.5f, 0}, {2, 3, 4}, {0.1f, 0.2f, 1000001}).Save(writer);
        writer.Finalize();
    }
    Deserializer reader(path);
    EXPECT_EQ(reader.GetProperties(),
              (std::vector<std::string>{"localPosition", "localRotation", "localScale"}));
    EXPECT_EQ(reader.GetStringProperty("localPosition"), "100;250.5;0");
    Transform loaded;
    loaded.GlobalMatrix();
    loaded.Load(reader);
    EXPECT_EQ(loaded.LocalPosition(), Vector3(100, 250.5f, 0));
    EXPECT_EQ(loaded.LocalScale(), Vector3(2, 3, 4));
    EXPECT_EQ(loaded.LocalRotation(), Vector3(0.1f, 0.2f, 1000000));
    EXPECT_EQ(loaded.GlobalPosition(), Vector3(100, 250.5f, 0)) << "Load marks the caches stale";
    std::filesystem::remove(path);
}

TEST(TransformFile, MissingMembersReadAsZeroVectors) {
    const std::string path = ScratchPath("transform_missing.json");
    {
        Serializer writer(path);
        writer.AddProperty("localPosition", Vector3(1, 2, 3));
        writer.Finalize();
    }
    Deserializer reader(path);
    Transform loaded;
    loaded.Load(reader);
    EXPECT_EQ(loaded.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(loaded.LocalRotation(), Vector3());
    EXPECT_EQ(loaded.LocalScale(), Vector3());
    std::filesystem::remove(path);
}

} // namespace
