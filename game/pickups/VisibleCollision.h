#pragma once
// Shows its object's sprite and/or light only in frames in which the player touches it, and for good
// from the first touch when "Always On" is set. "Info": 0 the sprite, 1 the light, 2 both, else nothing.

#include "engine/scripts/Script.h"

class VisibleCollision : public Script {
public:
    VisibleCollision() = default;
    VisibleCollision(const VisibleCollision& other) = default;

    // "Always On" (a missing key reads true), "Info".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    bool Revealed() const { return revealed; }

private:
    void Show(bool shown) const;

    bool revealed = false; // shown for good; nothing more to do
    bool alwaysOn = false; // the first touch reveals for good
    int info = 0;          // what is switched
};
