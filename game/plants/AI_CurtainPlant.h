#pragma once
// A curtain that curls up and turns its box into a sensor (passable) while the player touches it with a
// lit lantern of its colour, and uncurls and blocks again in the first frame without one. A curled curtain
// still reports the player, so it stays open while the player walks through with the lantern lit.

#include "common/log/Log.h"
#include "engine/scripts/Script.h"

class AI_CurtainPlant : public Script {
public:
    AI_CurtainPlant() = default;

    void OnUpdate(float dt) override;

    bool Curled() const { return curled; }

private:
    AI_CurtainPlant(const AI_CurtainPlant& other) = default;

    // "Positive Type".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    Component* Clone() const override;

    void Update_Neutral();
    void Update_Positive();
    // Switches the box and the animations and sounds; nothing without a box.
    void Curl(bool up);

    Log log{"AI_CurtainPlant Script"};
    int state = -1;        // this frame: 0 neutral, 1 positive
    int positiveType = -1; // colour type that makes the plant positive
    bool firstUpdate = true;
    bool curled = false; // curled up: a sensor
};
