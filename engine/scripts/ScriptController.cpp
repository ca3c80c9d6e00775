/*
 * Owns an object's scripts and passes updates, saving and loading on to them. Scripts enter the
 * list through AddScript, whether they come from a caller, from cloning or from Load, so the owner
 * and the active flag are set in one place. They leave through Clear, which the destructor and the
 * scrubber rule share, so clearing twice is harmless.
 */
#include "engine/scripts/ScriptController.h"

#include "common/log/ReportBadData.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/objects/GameObject.h"
#include "engine/scripts/Script.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

#include <string>

namespace {

std::string OwnerName(const Component& component) {
    return component.gameObject == nullptr ? std::string("(no object)") : component.gameObject->Name();
}

} // namespace

ScriptController::ScriptController(const ScriptController& other) : Component(other) {
    // The copy starts inactive and AddScript turns it on, so a copy that received no script is not
    // updated. freedBySystem is not copied either: it starts false, because no system has queued
    // the copy for freeing.
    active = false;
    for (Script* script : other.scripts) {
        Component* copy = script->Clone();
        if (auto* copiedScript = dynamic_cast<Script*>(copy)) {
            AddScript(copiedScript);
        } else {
            // Reached when Clone gave null, where delete does nothing, or a component that is not
            // a script.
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
    // The index and the repeated size check allow OnUpdate to append a script: push_back may move
    // the vector's storage, which would invalidate an iterator.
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
        // Checked inside the loop so that each skipped element is counted and reported with its
        // number, starting at 1.
        if (builder == nullptr) {
            ReportBadData("ScriptController", "",
                          "scripts of \"" + OwnerName(*this) + "\": no script builder is installed; script " +
                              std::to_string(element) + " is skipped",
                          LogLevel::Warn);
            continue;
        }
        Component* component = builder->BuildComponent("Script", deserializer);
        auto* script = dynamic_cast<Script*>(component);
        if (script == nullptr) {
            ReportBadData("ScriptController", "",
                          "scripts of \"" + OwnerName(*this) + "\": script " + std::to_string(element) +
                              " (\"" + deserializer.GetStringProperty("Script Type") +
                              "\") is not a known script; skipped");
            delete component;
            continue;
        }
        // The owner is set before Load so that a script can reach its object while reading its
        // properties. AddScript comes last, so only a loaded script enters the list.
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

ReleaseOutcome ScriptController::ReleaseAtScrubber(ScrubberSystem& /*scrubber*/, Component& component) {
    // The cast is unchecked, so the component passed in must be a ScriptController.
    auto& controller = static_cast<ScriptController&>(component);
    controller.Clear();
    // Keep leaves the deletion to ProcessComponentChanges; freeing the controller here as well
    // would delete it twice.
    return controller.freedBySystem ? ReleaseOutcome::Keep : ReleaseOutcome::Free;
}
