// Object records read through GameObject::Load, whole and cut short.
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"
#include "tests/engine/serialization/ScratchFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Keeps the root objects a test makes in `objects`, so that TearDown can destroy them however the
// test ended. The engine is reset before and after, which keeps one test's state from reaching the
// next.
class ObjectRecordTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTesting(); }
    void TearDown() override {
        // Objects go first, then the scrubber gets its update, and only then is the engine reset,
        // because both earlier steps still work on the engine the objects were made in.
        for (GameObject* object : objects) {
            GameObject::Destroy(object);
        }
        Engine::GetScrubber().OnUpdate();
        Engine::ResetForTesting();
    }

    // Only objects made here are listed for destruction. The children in WriteRecord are handed to
    // their parent with SetChild instead and must not be added to the list as well.
    GameObject* MakeObject(const char* name) {
        objects.push_back(new GameObject(name, nullptr, false));
        return objects.back();
    }

    // Writes a parent at (100, 250.5, 0) with two children to the scratch file and returns its text.
    std::string WriteRecord() {
        GameObject* parent = MakeObject("parent");
        parent->components.GetComponent<Transform>()->SetPosition({100, 250.5f, 0});
        for (const char* name : {"first", "second"}) {
            auto* child = new GameObject(name, parent, false);
            child->components.GetComponent<Transform>()->SetScale(2.0f);
            parent->SetChild(child);
        }
        Serializer writer(file.Path());
        // Save only fills the writer's document. Finalize puts it in the file, so it has to come
        // before Read.
        parent->Save(writer);
        writer.Finalize();
        return file.Read();
    }

    ScratchFile file{"record.json"};
    std::vector<GameObject*> objects;
};

TEST_F(ObjectRecordTest, ARecordReadsBackWithItsComponentsAndChildren) {
    WriteRecord();
    Deserializer reader(file.Path());
    // The starting name differs from the recorded one, so finding "parent" later shows that Load
    // replaced it.
    GameObject* loaded = MakeObject("Untitled");
    loaded->Load(reader);

    EXPECT_EQ(loaded->Name(), "parent");
    Transform* transform = loaded->components.GetComponent<Transform>();
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->LocalPosition(), Vector3(100, 250.5f, 0));
    ASSERT_EQ(loaded->Children().size(), 2u);
    EXPECT_EQ(loaded->Children()[0]->Name(), "first");
    EXPECT_EQ(loaded->Children()[1]->Name(), "second");
    Transform* childTransform = loaded->Children()[1]->components.GetComponent<Transform>();
    ASSERT_NE(childTransform, nullptr);
    EXPECT_EQ(childTransform->LocalScale(), Vector3(2, 2, 2));
    // The child was only scaled, never moved, so its global position is that of its parent.
    EXPECT_EQ(childTransform->GlobalPosition(), Vector3(100, 250.5f, 0));
}

TEST_F(ObjectRecordTest, ATruncatedRecordLoadsAsAnEmptyObjectWithAMessage) {
    const std::string text = WriteRecord();
    for (const double fraction : {0.0, 0.1, 0.5, 0.9}) {
        // Fraction 0 keeps one character instead of none. For a text of 200 characters the four
        // cuts keep 1, 20, 100 and 180, and each lacks at least the closing brace.
        file.Write(text.substr(0, static_cast<std::size_t>(text.size() * fraction) + (fraction > 0 ? 0 : 1)));
        ::testing::internal::CaptureStderr();
        Deserializer reader(file.Path());
        GameObject* loaded = MakeObject("Untitled");
        loaded->Load(reader);
        const std::string message = ::testing::internal::GetCapturedStderr();

        EXPECT_FALSE(reader.IsValid()) << fraction;
        EXPECT_NE(message.find(file.Path()), std::string::npos) << message;
        // WriteRecord uses the Transform of a newly made object, so an empty list means that the
        // failed Load also dropped what the object had from construction.
        EXPECT_TRUE(loaded->GetAllComponents().empty()) << fraction;
        EXPECT_TRUE(loaded->Children().empty()) << fraction;
        // The name is cleared too and does not stay "Untitled".
        EXPECT_EQ(loaded->Name(), "") << fraction;
    }
}

} // namespace
