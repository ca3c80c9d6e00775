#pragma once
// Developer keys for moving between the levels. F1 to F3 give the lantern its charges and F5 takes the
// player to the cliff, so the scene keys share F4 (one action per key combination):
//   F4                 the next level of the cycle firstscene -> secondscene -> thirdscene -> firstscene;
//   F4 with down held  the previous level of the cycle;
//   F4 with up held    the current scene again.
// Each use (also in a scene outside the cycle, where the cycle requests nothing) starts a three-second
// cooldown during which the keys are ignored.

#include "common/log/Log.h"
#include "engine/scripts/Script.h"

class CheatsHandlerScript : public Script {
public:
    CheatsHandlerScript() = default;
    CheatsHandlerScript(const CheatsHandlerScript& other) = default;

    // Only "Script Type"; nothing is read.
    void Save(Serializer& serializer) override;
    void Load(Deserializer& /*deserializer*/) override {}
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    double Cooldown() const { return cooldown; }

private:
    Log log{"CheatsHandlerScript"};
    double cooldown = 0.0; // seconds during which the keys are ignored
};
