#pragma once
// Scripts defined for the tests: each records its updates in a shared journal and may run an action
// during its update; a builder creates them by their "Script Type".

#include "engine/core/Engine.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scripts/Script.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace script_testing {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Counts live scripts, so a test can see that freeing happened (and happened once).
inline int& LiveScripts() {
    static int live = 0;
    return live;
}

class RecordingScript : public Script {
public:
    explicit RecordingScript(std::string name = "unnamed", std::function<void()> action = {})
        : name(std::move(name)), action(std::move(action)) {
        ++LiveScripts();
    }
    RecordingScript(const RecordingScript& other) : Script(other), name(other.name + "'") { ++LiveScripts(); }
    ~RecordingScript() override { --LiveScripts(); }

    void Save(Serializer& serializer) override {
        serializer.AddProperty("Script Type", std::string("Recording"));
        serializer.AddProperty("Name", name);
    }
    void Load(Deserializer& deserializer) override { name = deserializer.GetStringProperty("Name"); }
    Component* Clone() const override { return new RecordingScript(*this); }
    void OnUpdate(float /*dt*/) override {
        Journal().push_back(name);
        if (action) {
            action();
        }
    }

    std::string name;
    std::function<void()> action;
};

// Builds a RecordingScript for "Script Type" "Recording"; null for anything else.
class TestScriptBuilder : public ComponentBuilder {
public:
    Component* BuildComponent(std::string /*typeName*/, Deserializer& deserializer) override {
        if (deserializer.GetStringProperty("Script Type") == "Recording") {
            return new RecordingScript();
        }
        return nullptr;
    }
};

inline void ResetWorld() {
    Engine::ResetForTesting();
    Journal().clear();
}

// Destroys every top-level object and frees it with its components.
inline void FreeWorld() {
    Scene::AddBufferedGameObjects();
    for (GameObject* object : Scene::TopObjects()) {
        GameObject::Destroy(object);
    }
    Engine::GetScrubber().OnUpdate();
    Scene::ResetForTesting();
}

} // namespace script_testing
