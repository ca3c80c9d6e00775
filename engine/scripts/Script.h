#pragma once
// Base of the game's behaviours. A script is never attached to an object directly: its object's
// ScriptController holds it (and owns it) and updates it once per frame. A script's owner is the object
// that holds its controller. Every script class reports the Script type.

#include "engine/objects/Component.h"

#include <typeindex>

class Script : public Component {
public:
    Script() = default;
    Script(const Script&) = default;
    Script& operator=(const Script&) = delete;
    ~Script() override = default;

    // A script's own properties, inside its element of the controller's "Scripts" array. None by default.
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();

    // Not called by the framework.
    virtual void OnStart() {}
    // Once per updated frame, dt in seconds (never 0).
    virtual void OnUpdate(float /*dt*/) {}
};
