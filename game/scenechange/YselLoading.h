#pragma once
// The character of the loading scene: jogs, and every 0.7 seconds turns to the next lantern colour (light
// and skin together), green first, then blue, pink, green, ...

#include "engine/scripts/Script.h"

class YselLoading : public Script {
public:
    YselLoading() = default;

    // Only "Script Type"; nothing is read.
    void Save(Serializer& serializer) override;
    void Load(Deserializer& /*deserializer*/) override {}
    // A fresh script: it starts over from the first colour.
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    // The row of the colour shown: 0 pink, 1 green, 2 blue.
    int ColourIndex() const { return count; }

private:
    float timer = 0.0f;   // seconds until the next colour
    bool started = false; // the jog has been set
    int count = 0;        // row of the colour tables, 0 to 2
};
