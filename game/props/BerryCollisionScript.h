#pragma once
// Makes its object a falling body that lands on anything but the player: contacts with other objects
// push it out, and gravity is off while it rests on top of something. Nothing without a body.

#include "common/log/Log.h"
#include "engine/scripts/Script.h"

class BerryCollisionScript : public Script {
public:
    BerryCollisionScript() = default;
    BerryCollisionScript(const BerryCollisionScript& other) = default;

    // Only "Script Type"; nothing is read.
    void Save(Serializer& serializer) override;
    void Load(Deserializer& /*deserializer*/) override {}
    Component* Clone() const override;
    void OnUpdate(float dt) override;

private:
    Log log{"Berry Collision Script"};
};
