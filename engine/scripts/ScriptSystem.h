#pragma once
// Updates every registered ScriptController once per frame. Controllers join and leave only between
// passes (ProcessComponentChanges): one registered during a frame is first updated in the next frame's
// pass, and one removed is freed by this system at the next processing.

#include "engine/registry/IComponentSystem.h"

#include <vector>

class Component;
class ScriptController;

class ScriptSystem : public IComponentSystem {
public:
    ScriptSystem() = default;
    ScriptSystem(const ScriptSystem&) = delete;
    ScriptSystem& operator=(const ScriptSystem&) = delete;
    // Forgets the lists; frees no controller.
    ~ScriptSystem();

    // Registers for the ScriptController type.
    void Initialize();
    // Withdraws from every type.
    void Shutdown();

    // Queues a controller to join at the next processing.
    void Add(Component* component) override;
    // Queues a controller this system knows (listed or waiting to join) to be freed at the next
    // processing; any other component is ignored, so its freeing stays with the scrubber.
    void Remove(Component* component) override;

    // Updates every active controller in order, then processes the queued changes. The engine calls it
    // only while the game runs and dt is not 0.
    void OnUpdate(float dt);
    // Appends the waiting controllers, then clears, frees and drops the removed ones.
    void ProcessComponentChanges();

    const std::vector<ScriptController*>& Controllers() const { return controllers; }

private:
    bool Knows(const ScriptController* controller) const;

    std::vector<ScriptController*> controllers;   // updated each pass, in order; owned once removed
    std::vector<ScriptController*> pendingAdd;    // waiting to join
    std::vector<ScriptController*> pendingRemove; // waiting to be freed
};
