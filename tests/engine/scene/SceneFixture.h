#pragma once
// Starts every scene test from empty object lists, register, scrubber, scene manager and asset cache, with
// the asset base path on a scratch project folder, and frees whatever the test left alive.

#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/IComponentSystem.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "tests/engine/core/EngineTestAccess.h"
#include "tests/platform/filesystem/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Records the names of the objects whose transforms it receives and loses, and both in one sequence
// ("+name", "-name").
class TransformRecorder : public IComponentSystem {
public:
    void Add(Component* component) override {
        added.push_back(OwnerName(component));
        events.push_back("+" + added.back());
    }
    void Remove(Component* component) override {
        removed.push_back(OwnerName(component));
        events.push_back("-" + removed.back());
    }

    std::vector<std::string> added;
    std::vector<std::string> removed;
    std::vector<std::string> events;

private:
    static std::string OwnerName(Component* component) {
        return component->gameObject != nullptr ? component->gameObject->Name() : std::string("?");
    }
};

// One top-level object record: an identity with the name and a transform, with optional children records.
inline std::string ObjectRecord(const std::string& name, const std::vector<std::string>& children = {}) {
    std::string record = "{\"class GameObjectID\": {\"name\": \"" + name +
                         "\", \"type\": -1, \"subtype\": -1}, \"class Transform\": {\"localPosition\": "
                         "\"1;2;0\", \"localRotation\": \"0;0;0\", \"localScale\": \"1;1;1\"}";
    if (!children.empty()) {
        record += ", \"children\": [";
        for (std::size_t i = 0; i < children.size(); ++i) {
            record += (i == 0 ? "" : ", ") + children[i];
        }
        record += "]";
    }
    return record + "}";
}

inline std::string SceneDocument(const std::vector<std::string>& records) {
    std::string text = "{\"Top Objects\": [";
    for (std::size_t i = 0; i < records.size(); ++i) {
        text += (i == 0 ? "" : ", ") + records[i];
    }
    return text + "]}";
}

// A scene document of top objects named prefix + "1" ... prefix + count.
inline std::string NumberedScene(const std::string& prefix, int count) {
    std::vector<std::string> records;
    for (int i = 1; i <= count; ++i) {
        records.push_back(ObjectRecord(prefix + std::to_string(i)));
    }
    return SceneDocument(records);
}

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        AssetLoader::Instance().SetBasePath(project.path);
        Engine::GetSystemRegister().AddSystem(&recorder, Transform::GetType());
    }

    void TearDown() override {
        Engine::GetCompRegister().ResetForTesting();
        Scene::AddBufferedGameObjects();
        for (GameObject* object : Scene::TopObjects()) {
            GameObject::Destroy(object);
        }
        Engine::GetScrubber().OnUpdate();
        ResetAll();
    }

    static void ResetAll() { Engine::ResetForTesting(); }

    void WriteScene(const std::string& name, const std::string& document) {
        project.Write("Scenes/" + name + ".scene", document);
    }

    static std::vector<std::string> NamesOf(const std::vector<GameObject*>& objects) {
        std::vector<std::string> names;
        for (const GameObject* object : objects) {
            names.push_back(object->Name());
        }
        return names;
    }
    static std::vector<std::string> TopNames() { return NamesOf(Scene::TopObjects()); }

    // The real end of an engine frame after the picture (scrub, then the scene-change step), on an engine
    // without a window; a switch is counted by the engine's scene-change handler.
    void EndOfFrame() { EndOfFrame(headless); }
    void EndOfFrame(Engine& frameEngine) {
        frameEngine.SetSceneChangeEventHandler([this] { ++switches; });
        EngineTestAccess::FinishFrame(frameEngine);
    }

    // Requests the scene and runs frames until it is switched in; returns the number of frames.
    int SwitchTo(const std::string& name) {
        SceneManager::LoadSceneByName(name);
        const int before = switches;
        int frames = 0;
        while (switches == before && frames < 100) {
            EndOfFrame();
            ++frames;
        }
        return frames;
    }

    int switches = 0;
    Engine headless; // never initialized: no window, no systems

    ScratchDirectory project;
    TransformRecorder recorder;
};
