/*
 * Checks the identity component: its type names, its type and subtype pair, cloning, and its saved
 * form. The record tests write an identity through a Serializer to a scratch file and read it back
 * through a Deserializer into an object that starts with different values, so a member that was
 * not loaded would show.
 */
#include "engine/objects/GameObjectID.h"

#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The named values run from 0 to 5. The cases just outside, -2 and 6, show that both ends of the
// range are checked before a name is chosen.
TEST(ObjectTypeStringTest, NamesEveryTypeAndCallsAnythingElseNoType) {
    struct Case {
        int value;
        const char* expected;
    };
    const Case cases[] = {
        {-1, "No Type"},
        {0, "Player"},
        {1, "Puzzle Plant"},
        {2, "Lantern Plant"},
        {3, "Static Environment"},
        {4, "Kinetic Environment"},
        {5, "Mouse"},
        {6, "No Type"},
        {100, "No Type"},
        {-2, "No Type"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ObjectTypeString(static_cast<ObjectType>(c.value)), c.expected) << "value " << c.value;
    }
}

TEST(GameObjectIDTest, SetIDAndGetIDAgree) {
    GameObjectID id("Ysel", NoType, -1);
    id.SetID(Player, 7);
    // Neither -5 is a value that was set, so an output left unwritten would fail the comparison.
    int type = -5;
    int subtype = -5;
    id.GetID(type, subtype);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(subtype, 7);
}

class GameObjectIDRecordTest : public ObjectModelTest {};

TEST_F(GameObjectIDRecordTest, CloneKeepsOwnerFlagAndValues) {
    GameObjectID id("Berry", KineticEnvironment, 3);
    auto* owner = new GameObject("Owner", nullptr, false);
    id.SetGameObject(owner);
    id.active = true;

    // Clone returns a raw pointer owned by the caller. The copy still points at the first
    // identity's object, so whoever attaches it elsewhere has to set the owner anew.
    std::unique_ptr<Component> clone(id.Clone());
    auto* copy = dynamic_cast<GameObjectID*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject, owner);
    EXPECT_TRUE(copy->active);
    EXPECT_EQ(copy->GetName(), "Berry");
    EXPECT_EQ(copy->GetObjectType(), KineticEnvironment);
    EXPECT_EQ(copy->GetSubType(), 3);
    EXPECT_EQ(copy->Type(), GameObjectID::GetType());
}

TEST_F(GameObjectIDRecordTest, SavedIdentitiesLoadBackUnchanged) {
    struct Case {
        const char* name;
        ObjectType type;
        int subtype;
    };
    // Covers an empty name, quotes that need escaping in JSON, and type 42, which has no
    // enumerator but must survive as a plain number.
    const Case cases[] = {{"Lantern", LanternPlant, 1},
                          {"", NoType, -1},
                          {"Ysel \"the\" walker", Player, 0},
                          {"Odd", static_cast<ObjectType>(42), 123456}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ScratchPath("identity.json");
        {
            // Finalize and the end of this scope both come before the file is opened for reading.
            GameObjectID original(c.name, c.type, c.subtype);
            Serializer serializer(path);
            original.Save(serializer);
            serializer.Finalize();
        }
        GameObjectID loaded("Untitled", Mouse, 9);
        Deserializer deserializer(path);
        loaded.Load(deserializer);
        EXPECT_EQ(deserializer.GetProperties(), (std::vector<std::string>{"name", "subtype", "type"}));
        EXPECT_EQ(loaded.GetName(), c.name);
        EXPECT_EQ(loaded.GetObjectType(), c.type);
        EXPECT_EQ(loaded.GetSubType(), c.subtype);
    }
}

// Loading overwrites all three values even when the record lacks them; "Untitled", Mouse and 9 do
// not survive an empty record.
TEST_F(GameObjectIDRecordTest, MissingMembersGiveTheReaderDefaults) {
    GameObjectID loaded("Untitled", Mouse, 9);
    Deserializer deserializer(WriteFile("empty.json", "{}"));
    loaded.Load(deserializer);
    EXPECT_EQ(loaded.GetName(), "");
    EXPECT_EQ(loaded.GetObjectType(), NoType);
    EXPECT_EQ(loaded.GetSubType(), -1);
}

} // namespace
