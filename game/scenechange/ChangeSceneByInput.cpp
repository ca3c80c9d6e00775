/*
 * Waits for one input action and then asks once for a scene change through the loading screen. The
 * trigger is kept twice, as a Flag for the input query and as an integer for validation, saving
 * and the message; SetTriggerKey writes both. OnUpdate checks the integer before it uses the Flag.
 */
#include "game/scenechange/ChangeSceneByInput.h"

#include "common/log/ReportBadData.h"
#include "engine/input/InputEngine.h"
#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "game/scenechange/ChangeSceneByLoadingScreen.h"

#include <utility>

namespace {
// Accepts 0 up to FlagCount - 1; both -1 and FlagCount itself are refused.
bool IsAction(int value) {
    return value >= 0 && value < FlagCount;
}
} // namespace

ChangeSceneByInput::ChangeSceneByInput() = default;

ChangeSceneByInput::ChangeSceneByInput(Flag trigger) {
    SetTriggerKey(trigger);
}

ChangeSceneByInput::ChangeSceneByInput(Flag trigger, std::string nextScene)
    : nextScene(std::move(nextScene)) {
    SetTriggerKey(trigger);
}

// The trigger stays at its default, the interact action.
ChangeSceneByInput::ChangeSceneByInput(std::string nextScene) : nextScene(std::move(nextScene)) {}

void ChangeSceneByInput::SetTriggerKey(Flag key) {
    trigger = key;
    storedTrigger = static_cast<int>(key);
    // A new key gets its own message if it is bad too.
    reported = false;
}

void ChangeSceneByInput::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "ChangeSceneByInput");
    // The integer is written as it was read, so saving keeps a bad trigger unchanged.
    serializer.AddProperty("Trigger", storedTrigger);
    serializer.AddProperty("Next Scene", nextScene);
}

void ChangeSceneByInput::Load(Deserializer& deserializer) {
    // Goes through the setter so that both forms of the trigger match and an earlier report is
    // forgotten. No range check happens here.
    SetTriggerKey(static_cast<Flag>(deserializer.GetIntProperty("Trigger")));
    nextScene = deserializer.GetStringProperty("Next Scene");
}

Component* ChangeSceneByInput::Clone() const {
    return new ChangeSceneByInput(*this);
}

void ChangeSceneByInput::OnUpdate(float /*dt*/) {
    if (!IsAction(storedTrigger)) {
        // Reported here rather than in Load: only now is the owner, and so its name, known.
        if (!reported) {
            const std::string owner = gameObject != nullptr ? gameObject->Name() : std::string("(no object)");
            ReportBadData("ChangeSceneByInput", "",
                          "object \"" + owner + "\": \"Trigger\" " + std::to_string(storedTrigger) +
                              " names no action; the script does nothing");
            reported = true;
        }
        return;
    }
    // requested is not cleared by a new key or scene name, so a script that has asked once stays
    // quiet.
    if (!requested && InputEngineCheckFlag(trigger) == Pressed) {
        ChangeSceneByLoadingScreen(nextScene);
        requested = true;
    }
}
