#pragma once
// Loads the next scene through the loading screen when its action is pressed. A trigger that names no
// action (a missing key reads -1) is refused with one message naming the object; the script then does
// nothing. The change is asked for once: a second press while the loading scene is read asks nothing more.

#include "common/log/Log.h"
#include "engine/scripts/Script.h"
#include "graphics/input/Flag.h"

#include <string>

class ChangeSceneByInput : public Script {
public:
    ChangeSceneByInput();
    explicit ChangeSceneByInput(Flag trigger);
    ChangeSceneByInput(Flag trigger, std::string nextScene);
    explicit ChangeSceneByInput(std::string nextScene);
    ChangeSceneByInput(const ChangeSceneByInput& other) = default;

    // "Trigger" (the action's integer), "Next Scene".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    Flag triggerKey() const { return trigger; }
    void SetTriggerKey(Flag key);
    std::string NextScene() const { return nextScene; }
    void SetNextScene(std::string name) { nextScene = std::move(name); }
    bool Requested() const { return requested; }

private:
    Log log{"ChangeSceneByInput"};
    Flag trigger = Flag::interact;
    std::string nextScene;
    // The record's trigger as read, kept to name it in the one message; valid while it is an action.
    int storedTrigger = static_cast<int>(Flag::interact);
    bool reported = false;  // the bad trigger has been reported
    bool requested = false; // the change has been asked for; not saved
};
