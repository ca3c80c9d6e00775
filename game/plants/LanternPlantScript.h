#pragma once
// The animation of a lantern plant: it plays "lantern_succ" while the player touching it charges the
// lantern, and idles otherwise. The charging itself is the player controller's. The animation changes only
// in frames in which the player touches the plant.

#include "common/log/Log.h"
#include "engine/scripts/Script.h"

class LanternPlantScript : public Script {
public:
    LanternPlantScript() = default;
    LanternPlantScript(const LanternPlantScript& other) = default;

    // Only "Script Type"; nothing is read.
    void Save(Serializer& serializer) override;
    void Load(Deserializer& /*deserializer*/) override {}
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    bool Sucking() const { return sucking; }

private:
    Log log{"Lantern Plant Script"};
    bool sucking = false; // playing "lantern_succ"
    bool firstUpdate = true;
};
