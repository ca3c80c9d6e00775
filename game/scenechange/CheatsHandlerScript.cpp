/*
 * Turns a fresh press of the cheat4 flag into a scene request. While the cooldown runs, updates
 * only count it down; after that the up flag selects a restart, and otherwise the current scene's
 * name is looked up in a fixed table to find its neighbour.
 */
#include "game/scenechange/CheatsHandlerScript.h"

#include "engine/input/InputEngine.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/Serializer.h"

#include <array>
#include <string>

namespace {

constexpr double kCooldownSeconds = 3.0;
constexpr std::array<const char*, 3> kCycle{"firstscene", "secondscene", "thirdscene"};

// The scene `step` places away from `current` in the cycle; empty for a scene outside it.
std::string CycleFrom(const std::string& current, int step) {
    for (int i = 0; i < static_cast<int>(kCycle.size()); ++i) {
        if (current == kCycle[i]) {
            const int count = static_cast<int>(kCycle.size());
            // C++ % keeps the dividend's sign, hence the second modulo: index 0 with step -1 gives
            // -1, plus 3 is 2, the last scene.
            return kCycle[((i + step) % count + count) % count];
        }
    }
    return {};
}

bool IsDown(Flag flag) {
    return InputEngineCheckFlag(flag) != Up;
}

} // namespace

void CheatsHandlerScript::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "CheatsHandlerScript");
}

Component* CheatsHandlerScript::Clone() const {
    return new CheatsHandlerScript(*this);
}

void CheatsHandlerScript::OnUpdate(float dt) {
    if (cooldown > 0.0) {
        cooldown -= static_cast<double>(dt);
        // The update that brings the cooldown to zero still returns; keys count from the next one.
        return;
    }
    if (InputEngineCheckFlag(Flag::cheat4) != Pressed) {
        return;
    }
    if (IsDown(Flag::up)) {
        SceneManager::RestartCurrentScene();
    } else {
        const std::string next = CycleFrom(SceneManager::GetCurrentSceneName(), IsDown(Flag::down) ? -1 : 1);
        if (!next.empty()) {
            SceneManager::LoadSceneByName(next);
        }
    }
    cooldown = kCooldownSeconds;
}
