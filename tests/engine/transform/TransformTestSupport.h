#pragma once
// Helpers the Transform and UI_Transform tests share: vector comparison and a fixture that
// builds object hierarchies carrying either kind of transform.

#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "graphics/math/Matrix4x4.h"
#include "graphics/math/Vector3.h"

#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

namespace transform_test {

constexpr float halfPi = std::numbers::pi_v<float> / 2;

inline Eigen::Vector4f Apply(const Matrix4x4& m, float x, float y, float z) {
    return m * Eigen::Vector4f(x, y, z, 1.0f);
}

inline void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Objects made here carry a default T (a Transform comes with every object; any other kind is attached)
// and are destroyed and freed after each test.
template <class T> class HierarchyTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTesting(); }
    void TearDown() override {
        for (GameObject* root : roots) {
            GameObject::Destroy(root);
        }
        Engine::GetScrubber().OnUpdate();
        Engine::ResetForTesting();
    }

    // A new object, optionally the child of parent.
    GameObject* MakeObject(GameObject* parent = nullptr) {
        auto* object = new GameObject("object", parent, false);
        if (parent != nullptr) {
            parent->SetChild(object);
        } else {
            roots.push_back(object);
        }
        if constexpr (!std::is_same_v<T, Transform>) {
            object->AddComponent(new T(), false);
        }
        return object;
    }

    // The T of a new object, optionally the child of parent.
    T& MakeTransform(GameObject* parent = nullptr) { return TransformOf(MakeObject(parent)); }

    static T& TransformOf(GameObject* object) {
        T* transform = object->components.GetComponent<T>();
        EXPECT_NE(transform, nullptr);
        return *transform;
    }

    std::vector<GameObject*> roots;
};

} // namespace transform_test
