// Behaviour Transform and UI_Transform share, checked for each of them.

#include "engine/objects/ComponentBuilder.h"
#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"
#include "engine/transform/UI_Transform.h"
#include "graphics/math/Matrix4x4.h"
#include "tests/engine/transform/TransformTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using transform_test::Apply;
using transform_test::ExpectNear;
using transform_test::halfPi;

// What differs between the kinds only in name.
template <class T> struct Kind;
// The member names are in the order in which Save writes them, position, rotation, scale, which
// the round trip test compares as a list.
template <> struct Kind<Transform> {
    static constexpr const char* factoryName = "Transform";
    static constexpr std::array<const char*, 3> members{"localPosition", "localRotation", "localScale"};
};
template <> struct Kind<UI_Transform> {
    static constexpr const char* factoryName = "UI_Transform";
    static constexpr std::array<const char*, 3> members{"UI_localPosition", "UI_localRotation",
                                                        "UI_localScale"};
};

// The base fixture supplies MakeObject, TransformOf and the list of root objects used by the
// hierarchy tests below.
template <class T> class EitherTransform : public transform_test::HierarchyTest<T> {};

struct KindNames {
    // Gives the suites readable names, such as EitherTransform/UI_Transform, in place of the type
    // index that is ignored here.
    template <class T> static std::string GetName(int) { return Kind<T>::factoryName; }
};

using TransformKinds = ::testing::Types<Transform, UI_Transform>;
// Each test below is compiled and run once for each kind, so its body may only use what both have
// in common, unless it branches on the type.
TYPED_TEST_SUITE(EitherTransform, TransformKinds, KindNames);

TYPED_TEST(EitherTransform, DefaultsToTheIdentity) {
    TypeParam t;
    EXPECT_EQ(t.LocalPosition(), Vector3());
    EXPECT_EQ(t.LocalRotation(), Vector3());
    EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(t.GlobalMatrix().isIdentity());
    EXPECT_TRUE(t.LocalMatrix().isIdentity());
    EXPECT_EQ(t.GlobalScale(), Vector3(1, 1, 1));
}

TYPED_TEST(EitherTransform, TheConstructorTakesPositionThenScaleThenRotation) {
    struct Case {
        // The constructor takes scale before rotation, while CreateFullTransform takes rotation
        // before scale. The three are of one type, so a swap compiles without a word; the cases
        // use different values for each to expose it.
        Vector3 position, scale, rotation;
    };
    const Case cases[] = {
        {{1, 2, 0}, {2, 2, 1}, {0, 0, 1}},
        {{640, 360, 1}, {200, 50, 1}, {0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        TypeParam t(c.position, c.scale, c.rotation);
        EXPECT_EQ(t.LocalPosition(), c.position);
        EXPECT_EQ(t.LocalScale(), c.scale);
        EXPECT_EQ(t.LocalRotation(), c.rotation);
        EXPECT_EQ(t.GlobalPosition(), c.position);
        EXPECT_TRUE(
            t.GlobalMatrix().isApprox(Matrix4x4::CreateFullTransform(c.position, c.rotation, c.scale)));
    }
}

TYPED_TEST(EitherTransform, TheGlobalMatrixTranslatesARotatedAndScaledPoint) {
    TypeParam t({10, 20, 0}, {2, 2, 1}, {0, 0, halfPi});
    // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), a quarter
    // turn about z makes it (0, 2, 0), and the position moves it to (10, 22, 0).
    const Eigen::Vector4f p = Apply(t.GlobalMatrix(), 1, 0, 0);
    EXPECT_NEAR(p.x(), 10.0f, 1e-5f);
    EXPECT_NEAR(p.y(), 22.0f, 1e-5f);
    EXPECT_NEAR(p.z(), 0.0f, 1e-5f);
    // Without a parent the local and the global matrix are the same.
    EXPECT_TRUE(t.LocalMatrix().isApprox(t.GlobalMatrix()));
}

TYPED_TEST(EitherTransform, OperationsChangeTheLocalValuesAndTheCachesFollow) {
    using T = TypeParam;
    struct Case {
        const char* name;
        // The change under test, applied to a fresh transform in the start state.
        std::function<void(T&)> apply;
        // The full state expected afterwards, so a case also proves that the values it does not
        // touch stay as they were. The order here is position, rotation, scale, unlike that of the
        // constructor.
        Vector3 position, rotation, scale;
    };
    // Start: position (0, 0, 5), rotation (0.1, 0.2, 0.3), scale (1, 2, 3).
    const Case cases[] = {
        {"+= moves x and y only",
         [](T& t) { t += Vector3(1, 2, 3); },
         {1, 2, 5},
         {0.1f, 0.2f, 0.3f},
         {1, 2, 3}},
        {"SetPosition",
         [](T& t) {
             // In contrast to +=, this replaces z as well, which goes from 5 to 9.
             t.SetPosition({7, 8, 9});
         },
         {7, 8, 9},
         {0.1f, 0.2f, 0.3f},
         {1, 2, 3}},
        {"SetRotation(float) sets z",
         [](T& t) { t.SetRotation(2.0f); },
         {0, 0, 5},
         {0.1f, 0.2f, 2},
         {1, 2, 3}},
        {"SetRotation(Vector3)",
         [](T& t) { t.SetRotation(Vector3(1, 1, 1)); },
         {0, 0, 5},
         {1, 1, 1},
         {1, 2, 3}},
        {"RotateBy(float) adds to z",
         [](T& t) { t.RotateBy(1.0f); },
         {0, 0, 5},
         {0.1f, 0.2f, 1.3f},
         {1, 2, 3}},
        {"RotateBy(Vector3)",
         [](T& t) { t.RotateBy(Vector3(1, 1, 1)); },
         {0, 0, 5},
         {1.1f, 1.2f, 1.3f},
         {1, 2, 3}},
        {"RotateBy(Vector3) with a zero y",
         [](T& t) { t.RotateBy(Vector3(1, 0, 1)); },
         {0, 0, 5},
         {1.1f, 0.2f, 1.3f},
         {1, 2, 3}},
        {"SetScale(float)", [](T& t) { t.SetScale(3.0f); }, {0, 0, 5}, {0.1f, 0.2f, 0.3f}, {3, 3, 3}},
        {"SetScale(Vector3)",
         [](T& t) { t.SetScale(Vector3(4, 5, 6)); },
         {0, 0, 5},
         {0.1f, 0.2f, 0.3f},
         {4, 5, 6}},
        {"*= float", [](T& t) { t *= 2.0f; }, {0, 0, 5}, {0.1f, 0.2f, 0.3f}, {2, 4, 6}},
        {"*= Vector3", [](T& t) { t *= Vector3(2, 0.5f, -1); }, {0, 0, 5}, {0.1f, 0.2f, 0.3f}, {2, 1, -3}},
        {"*= Vector3 keeping z",
         [](T& t) { t *= Vector3(2, 0.5f, 1); },
         {0, 0, 5},
         {0.1f, 0.2f, 0.3f},
         {2, 1, 3}},
        {"+", [](T& t) { t = t + Vector3(1, 1, 1); }, {1, 1, 5}, {0.1f, 0.2f, 0.3f}, {1, 2, 3}},
        {"+ by (4, 4, 4)", [](T& t) { t = t + Vector3(4, 4, 4); }, {4, 4, 5}, {0.1f, 0.2f, 0.3f}, {1, 2, 3}},
        {"* float", [](T& t) { t = t * 2.0f; }, {0, 0, 5}, {0.1f, 0.2f, 0.3f}, {2, 4, 6}},
        {"* Vector3", [](T& t) { t = t * Vector3(1, 2, 3); }, {0, 0, 5}, {0.1f, 0.2f, 0.3f}, {1, 4, 9}},
    };
    for (const Case& c : cases) {
        // A new transform for each case, so no change carries over to the next.
        T t({0, 0, 5}, {1, 2, 3}, {0.1f, 0.2f, 0.3f});
        t.GlobalMatrix(); // the caches are clean before the change
        // Scaling by a vector works per component: the start scale (1, 2, 3) times (2, 0.5, -1)
        // gives (2, 1, -3).
        c.apply(t);
        ExpectNear(t.LocalPosition(), c.position, c.name);
        ExpectNear(t.LocalRotation(), c.rotation, c.name);
        ExpectNear(t.LocalScale(), c.scale, c.name);
        // The object has no parent, so the global values must equal the new local ones. A cache
        // that missed the change would still return the start values.
        ExpectNear(t.GlobalPosition(), c.position, c.name);
        ExpectNear(t.GlobalRotation(), c.rotation, c.name);
        ExpectNear(t.GlobalScale(), c.scale, c.name);
        EXPECT_TRUE(
            t.GlobalMatrix().isApprox(Matrix4x4::CreateFullTransform(c.position, c.rotation, c.scale), 1e-5f))
            << c.name;
        // GetScale is only asked of Transform, where it returns the x scale. For UI_Transform the
        // branch is discarded at compile time.
        if constexpr (std::is_same_v<T, Transform>) {
            EXPECT_EQ(t.GetScale(), c.scale.x) << c.name;
        }
    }
}

TYPED_TEST(EitherTransform, TheBinaryOperatorsLeaveTheOriginalUnchanged) {
    const TypeParam t({1, 2, 3}, {1, 1, 1}, {});
    const TypeParam moved = t + Vector3(1, 1, 1);
    const TypeParam scaled = t * 2.0f;
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1));
    // Like +=, the sum moves x and y and keeps z at 3.
    EXPECT_EQ(moved.LocalPosition(), Vector3(2, 3, 3));
    EXPECT_EQ(scaled.LocalScale(), Vector3(2, 2, 2));
}

TYPED_TEST(EitherTransform, IsAllocatedOnSixteenByteBoundaries) {
    // Eigen's vectorised 4 x 4 float matrices may be loaded with instructions that need 16-byte
    // alignment and can crash without it.
    static_assert(alignof(TypeParam) >= 16);
    std::vector<std::unique_ptr<TypeParam>> transforms;
    // The eight objects are kept alive together, so each has its own address and one that is
    // aligned by luck does not decide the test.
    for (int i = 0; i < 8; ++i) {
        transforms.push_back(std::make_unique<TypeParam>());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(transforms.back().get()) % 16, 0u);
    }
}

TYPED_TEST(EitherTransform, TheComponentFactoryBuildsADefaultOneByEitherName) {
    const std::string name = Kind<TypeParam>::factoryName;
    // The path leads into a folder that does not exist, so the reader has no values to offer and
    // the component must come out with its defaults.
    Deserializer unused(::testing::TempDir() + "/no/such/file.json");
    for (const std::string& spelling : {name, "class " + name}) {
        // The factory hands over ownership, so the result goes straight into a unique_ptr.
        std::unique_ptr<Component> built(ComponentBuilder::Instance().BuildComponent(spelling, unused));
        ASSERT_NE(built, nullptr) << spelling;
        EXPECT_EQ(built->Type(), TypeParam::GetType()) << spelling;
        // The factory makes its own allocation, so the alignment is checked here as well.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(built.get()) % 16, 0u) << spelling;
        auto& t = static_cast<TypeParam&>(*built);
        EXPECT_EQ(t.LocalPosition(), Vector3()) << spelling;
        EXPECT_EQ(t.LocalRotation(), Vector3()) << spelling;
        EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1)) << spelling;
        EXPECT_EQ(t.gameObject, nullptr) << spelling;
    }
    std::string lowerCase = name;
    std::transform(lowerCase.begin(), lowerCase.end(), lowerCase.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A name that the factory does not know gives a null pointer, not an exception.
    EXPECT_EQ(ComponentBuilder::Instance().BuildComponent(lowerCase, unused), nullptr)
        << "names are case-sensitive";
}

TYPED_TEST(EitherTransform, CopiesTakeTheLocalValuesButNotTheOwner) {
    using T = TypeParam;
    GameObject* parent = this->MakeObject();
    this->TransformOf(parent).SetPosition({100, 0, 0});
    GameObject* child = this->MakeObject(parent);
    T& source = this->TransformOf(child);
    // Reading the position first fills the caches, so the check after the assignment also shows
    // that they were renewed.
    ExpectNear(source.GlobalPosition(), {100, 0, 0}, "before the assignment");
    // The temporary on the right has no owner. The child keeps its own and with it the parent, so
    // its global x is 100 + 1 = 101.
    source = T({1, 2, 3}, {4, 5, 6}, {0, 0, 1});
    EXPECT_EQ(source.gameObject, child) << "assignment keeps the owner";
    ExpectNear(source.GlobalPosition(), {101, 2, 3}, "assigned");

    const T copy(source);
    EXPECT_EQ(copy.gameObject, nullptr);
    // The caller owns the clone; the unique_ptr frees it at the end of the test.
    std::unique_ptr<Component> clone(source.Clone());
    auto* cloned = dynamic_cast<T*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->gameObject, nullptr);
    EXPECT_EQ(cloned->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(cloned->LocalScale(), Vector3(4, 5, 6));
    EXPECT_EQ(cloned->LocalRotation(), Vector3(0, 0, 1));
    // The source stands at x 101 because of its parent; the clone has only the local values and
    // stands at 1.
    ExpectNear(cloned->GlobalPosition(), {1, 2, 3}, "a clone has no parent");

    T assigned;
    // Fills the caches with the identity, which the assignment below must not leave in place.
    assigned.GlobalMatrix();
    assigned = source;
    EXPECT_EQ(assigned.gameObject, nullptr) << "assignment does not take the owner";
    EXPECT_EQ(assigned.GlobalPosition(), Vector3(1, 2, 3)) << "assignment marks the caches stale";
}

TYPED_TEST(EitherTransform, GlobalPositionsAddUpAlongTheWholeChain) {
    GameObject* root = this->MakeObject();
    GameObject* middle = this->MakeObject(root);
    GameObject* leaf = this->MakeObject(middle);
    // Each level adds its own power of ten, so a level that is left out or counted twice can be
    // read off the sum: 1 + 10 + 100 is 111.
    this->TransformOf(root).SetPosition({1, 2, 3});
    this->TransformOf(middle).SetPosition({10, 20, 30});
    this->TransformOf(leaf).SetPosition({100, 200, 300});
    ExpectNear(this->TransformOf(leaf).GlobalPosition(), {111, 222, 333}, "leaf");
}

TYPED_TEST(EitherTransform, ChildrenFollowTheirParentsAfterTheirCachesWereComputed) {
    GameObject* root = this->MakeObject();
    GameObject* middle = this->MakeObject(root);
    GameObject* leaf = this->MakeObject(middle);
    this->TransformOf(leaf).SetPosition({5, 0, 0});
    // This read computes the caches of the leaf, without which the moves below would prove nothing
    // about refreshing them.
    ExpectNear(this->TransformOf(leaf).GlobalPosition(), {5, 0, 0}, "before");

    // Only the root is touched; the change has to reach the leaf through the middle object, two
    // levels down.
    this->TransformOf(root).SetPosition({100, 0, 0});
    ExpectNear(this->TransformOf(leaf).GlobalPosition(), {105, 0, 0}, "grandparent moved");
    // Element (0, 3) is the x translation, so the matrix is checked along with the position.
    EXPECT_NEAR(this->TransformOf(leaf).GlobalMatrix()(0, 3), 105.0f, 1e-4f);

    // Now the direct parent moves, after the leaf was read again, while the 100 from the root must
    // stay in the sum.
    this->TransformOf(middle) += Vector3(0, 7, 0);
    ExpectNear(this->TransformOf(leaf).GlobalPosition(), {105, 7, 0}, "parent moved");
}

TYPED_TEST(EitherTransform, AChildFollowsWhenItIsReparented) {
    GameObject* first = this->MakeObject();
    GameObject* second = this->MakeObject();
    this->TransformOf(first).SetPosition({10, 0, 0});
    this->TransformOf(second).SetPosition({0, 20, 0});
    GameObject* child = this->MakeObject(first);
    // The local position stays (1, 1, 0) throughout. Changing the parent keeps the local values,
    // so the object's global position jumps.
    this->TransformOf(child).SetPosition({1, 1, 0});
    ExpectNear(this->TransformOf(child).GlobalPosition(), {11, 1, 0}, "under first");

    first->DetachChild(child);
    ExpectNear(this->TransformOf(child).GlobalPosition(), {1, 1, 0}, "top level");
    // The child no longer hangs below the first object, so it is added to the fixture's list of
    // roots.
    this->roots.push_back(child);

    child->SetParent(second);
    ExpectNear(this->TransformOf(child).GlobalPosition(), {1, 21, 0}, "under second");
    // Makes the child top-level again, in keeping with its entry in the list of roots.
    child->SetParent(nullptr);
}

TYPED_TEST(EitherTransform, SaveWritesTheLocalValuesAndLoadReadsThemBack) {
    struct Case {
        Vector3 position, scale, rotation;
        // The text expected in the file: x, y and z separated by semicolons, with no trailing
        // zeros.
        const char* storedPosition;
        // A float is stored with six significant digits.
        Vector3 readRotation;
    };
    const Case cases[] = {
        {{100, 250.5f, 0}, {2, 3, 4}, {0.1f, 0.2f, 1000001}, "100;250.5;0", {0.1f, 0.2f, 1000000}},
        {{640, 360.5f, 2}, {3, 4, 1}, {0, 0, 0.75f}, "640;360.5;2", {0, 0, 0.75f}},
    };
    const auto& members = Kind<TypeParam>::members;
    const testsupport::ScratchFolder scratch;
    // The kind is part of the file name, and each case writes the file anew.
    const std::string path = scratch.File(std::string(Kind<TypeParam>::factoryName) + "_roundtrip.json");
    for (const Case& c : cases) {
        {
            Serializer writer(path);
            TypeParam(c.position, c.scale, c.rotation).Save(writer);
            // The file must be complete, and the writer out of scope, before the reader below
            // opens it.
            writer.Finalize();
        }
        Deserializer reader(path);
        // Compares the whole list, so an extra property, a missing one or a different order fails.
        EXPECT_EQ(reader.GetProperties(), (std::vector<std::string>(members.begin(), members.end())));
        EXPECT_EQ(reader.GetStringProperty(members[0]), c.storedPosition);
        // Starts from values that occur in no case, so a member that Load skips stays at 9 and is
        // noticed.
        TypeParam loaded({9, 9, 9}, {9, 9, 9}, {9, 9, 9});
        // Computes the caches from the nines, so that the global position checked at the end can
        // only be right if Load had it computed again.
        loaded.GlobalMatrix();
        loaded.Load(reader);
        EXPECT_EQ(loaded.LocalPosition(), c.position);
        EXPECT_EQ(loaded.LocalScale(), c.scale);
        EXPECT_EQ(loaded.LocalRotation(), c.readRotation);
        EXPECT_EQ(loaded.GlobalPosition(), c.position) << "Load marks the caches stale";
    }
}

} // namespace
