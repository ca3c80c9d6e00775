#include "game/bootstrap/ScriptComponentBuilder.h"

#include "engine/objects/Component.h"
#include "engine/scripts/Script.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Every name a scene file may store, as the factory compares them.
constexpr const char* kStoredNames[] = {
    "AI_CurtainPlant",       "AI_PlatformPlant",     "AI_SpikePlant",          "BackgroundMusicScript",
    "BerryCollisionScript",  "SimpleMovementScript", "SpawnBerryScript",       "CheatsHandlerScript",
    "ChangeSceneByLifetime", "ChangeSceneByInput",   "ChangeSceneByCollision", "TransformOverTimeScript",
    "YselWithoutLantern",    "LanternPlantScript",   "RandomAnimations",       "YselLoading",
    "VisibleOnCollision",    "CollectItem"};

class ScriptComponentBuilderTest : public ::testing::Test {
protected:
    std::unique_ptr<Component> Build(const std::string& typeName, const std::string& recordJson) {
        scratch.Write("record.json", recordJson);
        Deserializer source(scratch / "record.json");
        return std::unique_ptr<Component>(
            ScriptComponentBuilder::Instance().BuildComponent(typeName, source));
    }
    static std::string Record(const std::string& scriptType) {
        return R"({"Script Type": ")" + scriptType + R"("})";
    }
    // What a script writes under "Script Type" when saved.
    std::string SavedType(Component& script) {
        {
            Serializer writer(scratch / "saved.json");
            script.Save(writer);
            writer.Finalize();
        }
        Deserializer reader(scratch / "saved.json");
        return reader.GetStringProperty("Script Type");
    }

    testsupport::ScratchFolder scratch;
};

// A script built by its stored name writes that name back, so a saved scene loads into the same classes.
TEST_F(ScriptComponentBuilderTest, BuiltScriptsSaveTheNameTheyWereBuiltFrom) {
    for (const char* name : kStoredNames) {
        std::unique_ptr<Component> built = Build("Script", Record(name));
        if (built == nullptr) {
            continue; // not part of the game yet
        }
        EXPECT_EQ(built->Type(), Script::GetType()) << name;
        EXPECT_EQ(SavedType(*built), name);
    }
}

// Names a scene file could hold that must build nothing: class names where the stored name differs, other
// spellings, the run-time-only loading script, and a record without the key.
TEST_F(ScriptComponentBuilderTest, BuildsNothingForNamesOutsideTheTable) {
    for (const char* name : {"RandomAnimationsScript", "VisibleCollision", "CollectItemScript",
                             "LoadingScript", "simplemovementscript", "", "Unknown"}) {
        EXPECT_EQ(Build("Script", Record(name)), nullptr) << name;
    }
    EXPECT_EQ(Build("Script", "{}"), nullptr);
}

TEST_F(ScriptComponentBuilderTest, OnlyTheScriptComponentTypeIsBuilt) {
    for (const char* typeName : {"script", "class Script", "Transform", ""}) {
        EXPECT_EQ(Build(typeName, Record("SimpleMovementScript")), nullptr) << typeName;
    }
}

} // namespace
