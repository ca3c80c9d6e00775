#pragma once
// The script of the run-time "Load Object": it waits a tenth of a second inside the loading scene, then
// requests the scene remembered in GameplayData::LoadingScene, once. Never read from or written to a file.

#include "engine/scripts/Script.h"

class LoadingScript : public Script {
public:
    LoadingScript() = default;

    void Save(Serializer&) override {}
    void Load(Deserializer&) override {}
    // A fresh script: nothing is copied.
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    bool Done() const { return done; }

private:
    float total = 0.0f; // seconds since the first update
    bool done = false;  // the scene has been requested
};
