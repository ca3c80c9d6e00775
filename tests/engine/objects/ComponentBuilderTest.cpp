/*
 * Checks how components are made from class names, as a stored record names them. The tests ask
 * the shared builder for a component and put the raw pointer straight into a unique_ptr, because
 * the caller owns the result and nothing else holds it yet. One test installs a second builder for
 * script classes and reaches it through the same interface. The last one walks the table of
 * built-in classes and compares it with both the builder and the lookup function. Builder state is
 * shared by the process, so the fixture resets the engine before and after each test.
 */
#include "engine/objects/ComponentBuilder.h"

#include "engine/components/BuiltinComponents.h"
#include "engine/core/Engine.h"
#include "engine/objects/GameObjectID.h"
#include "engine/serialization/Deserializer.h"
#include "engine/sprite/Sprite.h"
#include "engine/transform/Transform.h"
#include "engine/transform/UI_Transform.h"
#include "tests/engine/objects/TestComponents.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>

namespace {
using testing_components::Probe;

class ComponentBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTesting(); }
    void TearDown() override { Engine::ResetForTesting(); }

    // The builder ignores the reader; one that opened nothing is enough.
    Deserializer nothing{""};
};

// At most one leading "class " is removed, then the rest must match exactly, including case and
// spaces. "class class Transform" leaves "class Transform" and "class  Transform" leaves "
// Transform", so both give null, as does "class ", which leaves nothing.
TEST_F(ComponentBuilderTest, BuildsByExactClassNameWithOrWithoutOneClassPrefix) {
    struct Case {
        const char* name;
        std::optional<std::type_index> expected; // empty: null
    };
    const Case cases[] = {
        {"Transform", Transform::GetType()},
        {"class Transform", Transform::GetType()},
        {"class GameObjectID", GameObjectID::GetType()},
        {"UI_Transform", UI_Transform::GetType()},
        {"class Sprite", Sprite::GetType()},
        {"transform", std::nullopt},
        {"class  Transform", std::nullopt},
        {"class class Transform", std::nullopt},
        {" Transform", std::nullopt},
        {"Transform ", std::nullopt},
        {"Collider", std::nullopt},
        {"ParticleComp", std::nullopt},
        {"Script", std::nullopt},
        {"class ", std::nullopt},
        {"clas", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("name \"") + c.name + "\"");
        std::unique_ptr<Component> built(ComponentBuilder::Instance().BuildComponent(c.name, nothing));
        if (!c.expected) {
            EXPECT_EQ(built, nullptr);
            continue;
        }
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->Type(), *c.expected);
        // A built component has no owner; adding it to an object sets this pointer.
        EXPECT_EQ(built->gameObject, nullptr);
    }
}

TEST_F(ComponentBuilderTest, NewComponentsHaveTheirFactoryDefaults) {
    std::unique_ptr<Component> identity(ComponentBuilder::Instance().BuildComponent("GameObjectID", nothing));
    auto* id = static_cast<GameObjectID*>(identity.get());
    EXPECT_EQ(id->GetName(), "Untitled");
    EXPECT_EQ(id->GetObjectType(), NoType);
    EXPECT_EQ(id->GetSubType(), -1);

    std::unique_ptr<Component> transform(ComponentBuilder::Instance().BuildComponent("Transform", nothing));
    auto* t = static_cast<Transform*>(transform.get());
    EXPECT_EQ(t->LocalPosition().x, 0.0f);
    EXPECT_EQ(t->LocalRotation().z, 0.0f);
    EXPECT_EQ(t->LocalScale().y, 1.0f);
}

// A game-side builder: one extra name, otherwise nothing.
class ProbeBuilder : public ComponentBuilder {
public:
    // The name is compared as given, so this builder does not accept a "class " prefix.
    Component* BuildComponent(std::string typeName, Deserializer&) override {
        return typeName == "Script" ? new Probe(5) : nullptr;
    }
};

TEST_F(ComponentBuilderTest, TheInstalledScriptBuilderIsUsedThroughTheBaseInterface) {
    // Static because the builder is installed by address: the pointer must stay valid until the
    // fixture's TearDown, which runs after the locals of the test body are gone.
    static ProbeBuilder scripts;
    EXPECT_EQ(GetScriptBuilder(), nullptr);

    SetScriptBuilder(&scripts);
    ASSERT_EQ(GetScriptBuilder(), &scripts);
    std::unique_ptr<Component> built(GetScriptBuilder()->BuildComponent("Script", nothing));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Type(), Probe::GetType());

    ComponentBuilder::ResetForTesting();
    EXPECT_EQ(GetScriptBuilder(), nullptr);
    EXPECT_NE(std::unique_ptr<Component>(ComponentBuilder::Instance().BuildComponent("Transform", nothing)),
              nullptr)
        << "resetting keeps the engine's own classes";
}

TEST_F(ComponentBuilderTest, EveryEntryOfTheBuiltinTableBuildsItsOwnTypeUnderItsOwnName) {
    // Sets expose duplicates: insert returns false in second when the value is already there.
    std::set<std::string_view> names;
    std::set<std::type_index> types;
    for (const BuiltinComponent& entry : BuiltinComponents()) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_TRUE(names.insert(entry.name).second) << "a name is listed twice";
        EXPECT_TRUE(types.insert(entry.type).second) << "a type is listed twice";
        std::unique_ptr<Component> built(
            ComponentBuilder::Instance().BuildComponent(std::string(entry.name), nothing));
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->Type(), entry.type);
        // Compares addresses, so the lookup has to return the table's own entry and not an equal
        // copy.
        EXPECT_EQ(FindBuiltinComponent(entry.name), &entry);
    }
    // Probe is a component class too, but only a script builder knows it.
    EXPECT_EQ(FindBuiltinComponent("Probe"), nullptr);
}

} // namespace
