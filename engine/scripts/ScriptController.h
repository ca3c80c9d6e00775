#pragma once
// The component that holds an object's scripts, in update order, and owns them. It is active (updated by
// the ScriptSystem) from the moment it receives its first script.
//
// Lifetime: a controller that reached a ScriptSystem is freed by that system after its removal; the
// scrubber only clears its scripts (ReleaseAtScrubber). One that never reached a system is freed by the
// scrubber like any other component.

#include "engine/objects/Component.h"
#include "engine/registry/ReleaseRule.h"

#include <typeindex>
#include <vector>

class Script;

class ScriptController : public Component {
public:
    ScriptController() = default;
    // Holds a Clone() of each script of other that can be cloned, in order; the copy has other's owner.
    ScriptController(const ScriptController& other);
    ScriptController& operator=(const ScriptController&) = delete;
    // Frees the scripts still held.
    ~ScriptController() override;

    // Takes ownership; the script's owner becomes this controller's owner. Null is ignored.
    void AddScript(Script* script);
    // Frees every script, in order, and empties the list.
    void Clear();
    // OnUpdate on each script in order; a script appended during the pass is updated in the same pass.
    void Update(float dt);

    // "Scripts": one object per script, each written by the script's own Save.
    void Save(Serializer& serializer) override;
    // Builds each element of "Scripts" with the installed script builder; without one, or for an element
    // it cannot build, the element is skipped (and reported).
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();
    Component* Clone() const override;

    const std::vector<Script*>& Scripts() const { return scripts; }

    // The scrubber's rule for a discarded controller: its scripts are freed at once; the scrubber frees the
    // controller itself only when no ScriptSystem has taken it for freeing (Keep otherwise).
    static ReleaseOutcome ReleaseAtScrubber(ScrubberSystem& scrubber, Component& controller);

private:
    friend class ScriptSystem;

    std::vector<Script*> scripts; // owned, in update order
    // A ScriptSystem received its removal and will free it.
    bool freedBySystem = false;
};
