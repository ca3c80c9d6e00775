#include "engine/scripts/ScriptController.h"

#include "common/log/Log.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/objects/GameObject.h"
#include "engine/scripts/Script.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

#include <string>

namespace {

Log& ControllerLog() {
    static Log log("ScriptController");
    return log;
}

std::string OwnerName(const Component& component) {
    return component.gameObject == nullptr ? std::string("(no object)") : component.gameObject->Name();
}

[[maybe_unused]] const bool controllerRegistered = ComponentBuilder::RegisterFactory(
    "ScriptController", []() -> Component* { return new ScriptController(); });

} // namespace

ScriptController::ScriptController(const ScriptController& other) : Component(other) {
    active = false;
    for (Script* script : other.scripts) {
        Component* copy = script->Clone();
        if (auto* copiedScript = dynamic_cast<Script*>(copy)) {
            AddScript(copiedScript);
        } else {
            delete copy;
        }
    }
}

ScriptController::~ScriptController() {
    Clear();
}

void ScriptController::AddScript(Script* script) {
    if (script == nullptr) {
        return;
    }
    active = true;
    script->SetGameObject(gameObject);
    scripts.push_back(script);
}

void ScriptController::Clear() {
    // Moved out first: a script's destructor must not see (or change) a half-freed list.
    std::vector<Script*> freeing;
    freeing.swap(scripts);
    for (Script* script : freeing) {
        delete script;
    }
}

void ScriptController::Update(float dt) {
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        scripts[i]->OnUpdate(dt);
    }
}

void ScriptController::Save(Serializer& serializer) {
    serializer.StartArrayProperty("Scripts");
    for (Script* script : scripts) {
        serializer.NewObjectElement();
        script->Save(serializer);
    }
    serializer.EndArrayProperty();
}

void ScriptController::Load(Deserializer& deserializer) {
    deserializer.StartArrayProperty("Scripts");
    ComponentBuilder* builder = GetScriptBuilder();
    int element = 0;
    while (deserializer.NextObjectElement()) {
        ++element;
        if (builder == nullptr) {
            ControllerLog().Warn("scripts of \"%s\": no script builder is installed; script %d is skipped",
                                 OwnerName(*this).c_str(), element);
            continue;
        }
        Component* component = builder->BuildComponent("Script", deserializer);
        auto* script = dynamic_cast<Script*>(component);
        if (script == nullptr) {
            ControllerLog().Error("scripts of \"%s\": script %d (\"%s\") is not a known script; skipped",
                                  OwnerName(*this).c_str(), element,
                                  deserializer.GetStringProperty("Script Type").c_str());
            delete component;
            continue;
        }
        script->SetGameObject(gameObject);
        script->Load(deserializer);
        AddScript(script);
    }
    deserializer.EndArrayProperty();
}

std::type_index ScriptController::GetType() {
    static const std::type_index type(typeid(ScriptController));
    return type;
}

std::type_index ScriptController::Type() const {
    return GetType();
}

Component* ScriptController::Clone() const {
    return new ScriptController(*this);
}

bool ScriptController::ReleaseAtScrubber(Component* component) {
    auto* controller = static_cast<ScriptController*>(component);
    controller->Clear();
    if (controller->freedBySystem) {
        return false;
    }
    delete controller;
    return true;
}
