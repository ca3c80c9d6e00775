#pragma once
// Developer keys on the player: F1, F2 and F3 light the lantern with a pink, blue or green charge (the
// colour types of the record) and dress the character in that colour. Ignored while the player has no
// input control and while the game is paused.

#include "engine/scripts/Script.h"

class SpawnBerryScript : public Script {
public:
    SpawnBerryScript() = default;
    SpawnBerryScript(const SpawnBerryScript& other) = default;

    // "Pink Type", "Blue Type", "Green Type".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    Component* Clone() const override;
    void OnUpdate(float dt) override;

private:
    // -1, what a missing key reads: no colour.
    int pinkType = -1;
    int blueType = -1;
    int greenType = -1;
};
