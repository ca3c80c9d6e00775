/*
 * Runs the scripts of the registered controllers and takes over the freeing of those removed from
 * it. Add and Remove only fill queues, and ProcessComponentChanges applies them after the update
 * loop, so the list being walked does not change and a controller removed by a script stays
 * allocated until the pass ends.
 */
#include "engine/scripts/ScriptSystem.h"

#include "engine/registry/ComponentRegister.h"
#include "engine/scripts/ScriptController.h"

#include <algorithm>
#include <cassert>

namespace {
constexpr std::size_t kInitialCapacity = 5;
} // namespace

ScriptSystem::~ScriptSystem() = default;

void ScriptSystem::Initialize() {
    controllers.reserve(kInitialCapacity);
    ComponentRegister::Instance().AddSystem(this, ScriptController::GetType());
}

void ScriptSystem::Shutdown() {
    ComponentRegister::Instance().RemoveSystem(this);
}

void ScriptSystem::Add(Component* component) {
    assert(dynamic_cast<ScriptController*>(component) != nullptr &&
           "the script system only takes controllers");
    auto* controller = dynamic_cast<ScriptController*>(component);
    if (controller != nullptr) {
        pendingAdd.push_back(controller);
    }
}

void ScriptSystem::Remove(Component* component) {
    auto* controller = dynamic_cast<ScriptController*>(component);
    // The flag also marks a controller as already queued: a second Remove would otherwise put it
    // in pendingRemove twice. It tells the scrubber to leave the controller alone, too.
    if (controller == nullptr || !Knows(controller) || controller->freedBySystem) {
        return;
    }
    controller->freedBySystem = true;
    pendingRemove.push_back(controller);
}

bool ScriptSystem::Knows(const ScriptController* controller) const {
    return std::find(controllers.begin(), controllers.end(), controller) != controllers.end() ||
           std::find(pendingAdd.begin(), pendingAdd.end(), controller) != pendingAdd.end();
}

void ScriptSystem::OnUpdate(float dt) {
    // By index: a script may register a new object, which only queues it.
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        ScriptController* controller = controllers[i];
        if (controller->active) {
            controller->Update(dt);
        }
    }
    ProcessComponentChanges();
}

void ScriptSystem::ProcessComponentChanges() {
    // Joining comes before removal, so a controller added and removed within one frame is found in
    // the list below and freed without being updated.
    controllers.insert(controllers.end(), pendingAdd.begin(), pendingAdd.end());
    pendingAdd.clear();
    std::vector<ScriptController*> removing;
    // Swapped out so that a removal queued by a destructor below lands in a fresh list and waits
    // for the next processing, instead of changing the vector being walked.
    removing.swap(pendingRemove);
    for (ScriptController* controller : removing) {
        auto found = std::find(controllers.begin(), controllers.end(), controller);
        if (found == controllers.end()) {
            continue;
        }
        controllers.erase(found);
        controller->Clear();
        delete controller;
    }
}
