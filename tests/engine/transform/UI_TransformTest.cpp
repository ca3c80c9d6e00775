#include "transform/UI_Transform.h"

#include "core/Engine.h"
#include "math/Matrix4x4.h"
#include "objects/ComponentBuilder.h"
#include "objects/GameObject.h"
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

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Screen-space objects made here are destroyed and freed after each test.
class UI_TransformHierarchyTest : public ::testing::Test {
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

    // An object carrying the given UI_Transform, optionally the child of parent.
    UI_Transform& MakeObject(UI_Transform* transform, GameObject* parent = nullptr) {
        auto* object = new GameObject("panel", parent, false);
        if (parent != nullptr) {
            parent->SetChild(object);
        } else {
            roots.push_back(object);
        }
        object->AddComponent(transform, false);
        return *transform;
    }

    std::vector<GameObject*> roots;
};

TEST(UI_Transform, DefaultsToTheIdentity) {
    UI_Transform t;
    EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(t.GlobalMatrix().isIdentity());
    EXPECT_EQ(t.GlobalScale(), Vector3(1, 1, 1));
    static_assert(alignof(UI_Transform) >= 16);
}

TEST(UI_Transform, TheConstructorTakesPositionThenScaleThenRotation) {
    UI_Transform t({640, 360, 1}, {200, 50, 1}, {0, 0, 0.5f});
    EXPECT_EQ(t.LocalPosition(), Vector3(640, 360, 1));
    EXPECT_EQ(t.LocalScale(), Vector3(200, 50, 1));
    EXPECT_EQ(t.LocalRotation(), Vector3(0, 0, 0.5f));
    EXPECT_EQ(t.GlobalPosition(), Vector3(640, 360, 1));
    EXPECT_TRUE(
        t.GlobalMatrix().isApprox(Matrix4x4::CreateFullTransform({640, 360, 1}, {0, 0, 0.5f}, {200, 50, 1})));
}

TEST(UI_Transform, OperationsChangeTheLocalValuesAndTheCachesFollow) {
    struct Case {
        const char* name;
        std::function<void(UI_Transform&)> apply;
        Vector3 position, rotation, scale;
    };
    const Case cases[] = {
        {"+= moves x and y only",
         [](UI_Transform& t) { t += Vector3(1, 2, 3); },
         {1, 2, 5},
         {0, 0, 0.3f},
         {1, 2, 3}},
        {"SetRotation(float) sets z",
         [](UI_Transform& t) { t.SetRotation(2.0f); },
         {0, 0, 5},
         {0, 0, 2},
         {1, 2, 3}},
        {"RotateBy(Vector3)",
         [](UI_Transform& t) { t.RotateBy(Vector3(1, 0, 1)); },
         {0, 0, 5},
         {1, 0, 1.3f},
         {1, 2, 3}},
        {"SetScale(float)", [](UI_Transform& t) { t.SetScale(3.0f); }, {0, 0, 5}, {0, 0, 0.3f}, {3, 3, 3}},
        {"*= Vector3", [](UI_Transform& t) { t *= Vector3(2, 0.5f, 1); }, {0, 0, 5}, {0, 0, 0.3f}, {2, 1, 3}},
        {"* float", [](UI_Transform& t) { t = t * 2.0f; }, {0, 0, 5}, {0, 0, 0.3f}, {2, 4, 6}},
        {"+", [](UI_Transform& t) { t = t + Vector3(4, 4, 4); }, {4, 4, 5}, {0, 0, 0.3f}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        UI_Transform t({0, 0, 5}, {1, 2, 3}, {0, 0, 0.3f});
        c.apply(t);
        ExpectNear(t.LocalPosition(), c.position, c.name);
        ExpectNear(t.GlobalRotation(), c.rotation, c.name);
        ExpectNear(t.GlobalScale(), c.scale, c.name);
        EXPECT_TRUE(
            t.GlobalMatrix().isApprox(Matrix4x4::CreateFullTransform(c.position, c.rotation, c.scale), 1e-5f))
            << c.name;
    }
}

TEST_F(UI_TransformHierarchyTest, AChildComposesWithItsParentsMatrix) {
    UI_Transform& parent = MakeObject(new UI_Transform({100, 50, 0}, {2, 2, 1}, {0, 0, halfPi}));
    UI_Transform& child =
        MakeObject(new UI_Transform({10, 0, 1}, {3, 1, 1}, {0, 0, 0.25f}), parent.gameObject);

    ExpectNear(child.GlobalPosition(), {110, 50, 1}, "positions add");
    ExpectNear(child.GlobalRotation(), {0, 0, halfPi + 0.25f}, "rotations add");
    ExpectNear(child.GlobalScale(), {6, 2, 1}, "scales multiply");
    const Matrix4x4 expected = parent.GlobalMatrix() * child.LocalMatrix();
    EXPECT_TRUE(child.GlobalMatrix().isApprox(expected));
    // The child's own origin lands where the parent's matrix puts (10, 0, 1): rotated and scaled.
    const Eigen::Vector4f origin = child.GlobalMatrix() * Eigen::Vector4f(0, 0, 0, 1);
    EXPECT_NEAR(origin.x(), 100.0f, 1e-3f);
    EXPECT_NEAR(origin.y(), 70.0f, 1e-3f);
}

TEST_F(UI_TransformHierarchyTest, AUnitChildOfAUnitParentKeepsAUnitScale) {
    UI_Transform& parent = MakeObject(new UI_Transform());
    UI_Transform& child = MakeObject(new UI_Transform(), parent.gameObject);
    EXPECT_EQ(child.GlobalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(child.GlobalMatrix().isIdentity());
}

TEST_F(UI_TransformHierarchyTest, ChildrenFollowTheirParentsAfterTheirCachesWereComputed) {
    UI_Transform& root = MakeObject(new UI_Transform());
    UI_Transform& middle = MakeObject(new UI_Transform({1, 0, 0}, {1, 1, 1}, {}), root.gameObject);
    UI_Transform& leaf = MakeObject(new UI_Transform({0, 1, 0}, {1, 1, 1}, {}), middle.gameObject);
    ExpectNear(leaf.GlobalPosition(), {1, 1, 0}, "before");

    root.SetPosition({100, 100, 0});
    root.SetScale(2.0f);
    ExpectNear(leaf.GlobalPosition(), {101, 101, 0}, "after the root moved");
    ExpectNear(leaf.GlobalScale(), {2, 2, 2}, "after the root grew");
    const Eigen::Vector4f origin = leaf.GlobalMatrix() * Eigen::Vector4f(0, 0, 0, 1);
    EXPECT_NEAR(origin.x(), 102.0f, 1e-3f);
    EXPECT_NEAR(origin.y(), 102.0f, 1e-3f);
}

TEST_F(UI_TransformHierarchyTest, AParentWithOnlyAWorldTransformDoesNotCompose) {
    auto* parent = new GameObject("world", nullptr, false);
    roots.push_back(parent);
    UI_Transform& child = MakeObject(new UI_Transform({5, 6, 0}, {1, 1, 1}, {}), parent);
    EXPECT_EQ(child.GlobalPosition(), Vector3(5, 6, 0));
}

TEST(UI_Transform, CopiesTakeTheLocalValuesButNotTheOwner) {
    UI_Transform source({1, 2, 3}, {4, 5, 6}, {0, 0, 1});
    source.gameObject = reinterpret_cast<GameObject*>(&source);
    std::unique_ptr<Component> clone(source.Clone());
    auto& copy = dynamic_cast<UI_Transform&>(*clone);
    EXPECT_EQ(copy.gameObject, nullptr);
    EXPECT_EQ(copy.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy.LocalScale(), Vector3(4, 5, 6));
    EXPECT_EQ(copy.LocalRotation(), Vector3(0, 0, 1));
    source.gameObject = nullptr;

    UI_Transform assigned;
    assigned = source;
    EXPECT_EQ(assigned.GlobalPosition(), Vector3(1, 2, 3));
}

TEST(UI_Transform, TheComponentFactoryBuildsADefaultOneByEitherName) {
    Deserializer unused(::testing::TempDir() + "/no/such/file.json");
    for (const char* name : {"UI_Transform", "class UI_Transform"}) {
        std::unique_ptr<Component> built(ComponentBuilder::Instance().BuildComponent(name, unused));
        ASSERT_NE(built, nullptr) << name;
        EXPECT_EQ(built->Type(), UI_Transform::GetType()) << name;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(built.get()) % 16, 0u) << name;
        EXPECT_EQ(static_cast<UI_Transform&>(*built).LocalScale(), Vector3(1, 1, 1)) << name;
    }
}

TEST(UI_TransformFile, LoadReadsBackWhatSaveWrote) {
    const std::string path = ScratchPath("ui_transform_roundtrip.json");
    {
        Serializer writer(path);
        UI_Transform({640, 360.5f, 2}, {3, 4, 1}, {0, 0, 0.75f}).Save(writer);
        writer.Finalize();
    }
    Deserializer reader(path);
    EXPECT_EQ(reader.GetProperties(),
              (std::vector<std::string>{"UI_localPosition", "UI_localRotation", "UI_localScale"}));
    UI_Transform loaded({9, 9, 9}, {9, 9, 9}, {9, 9, 9});
    loaded.Load(reader);
    EXPECT_EQ(loaded.LocalPosition(), Vector3(640, 360.5f, 2));
    EXPECT_EQ(loaded.LocalScale(), Vector3(3, 4, 1));
    EXPECT_EQ(loaded.LocalRotation(), Vector3(0, 0, 0.75f));
    EXPECT_EQ(loaded.GlobalPosition(), Vector3(640, 360.5f, 2)) << "Load marks the caches stale";
    std::filesystem::remove(path);
}

TEST(UI_TransformFile, MissingMembersKeepTheirDefaults) {
    const std::string path = ScratchPath("ui_transform_missing.json");
    {
        Serializer writer(path);
        writer.AddProperty("UI_localPosition", Vector3(1, 2, 3));
        writer.AddProperty("UI_localScale", 5);
        writer.Finalize();
    }
    Deserializer reader(path);
    UI_Transform loaded({9, 9, 9}, {9, 9, 9}, {9, 9, 9});
    loaded.Load(reader);
    EXPECT_EQ(loaded.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(loaded.LocalRotation(), Vector3());
    EXPECT_EQ(loaded.LocalScale(), Vector3(1, 1, 1)) << "a member of another type counts as missing";
    std::filesystem::remove(path);
}

} // namespace
