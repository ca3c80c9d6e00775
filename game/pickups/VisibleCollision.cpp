/*
 * Switches the object's sprite and light with the player's contact, polled once per update.
 * OnUpdate passes the result to Show, and revealed ends the polling after a touch under alwaysOn.
 */
#include "game/pickups/VisibleCollision.h"

#include "engine/lighting/LightingComp.h"
#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/sprite/Sprite.h"
#include "game/state/PlayerContact.h"
#include "game/state/RecordFlags.h"

namespace {
constexpr int kSprite = 0;
constexpr int kLight = 1;
constexpr int kBoth = 2;
} // namespace

void VisibleCollision::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "VisibleOnCollision");
    serializer.AddProperty("Always On", alwaysOn ? 1 : 0);
    serializer.AddProperty("Info", info);
}

void VisibleCollision::Load(Deserializer& deserializer) {
    // A file without the key gives true, although the field starts as false in a script that was
    // not loaded.
    alwaysOn = FlagOnUnlessCleared(deserializer.GetIntProperty("Always On"));
    info = deserializer.GetIntProperty("Info");
}

Component* VisibleCollision::Clone() const {
    return new VisibleCollision(*this);
}

void VisibleCollision::OnUpdate(float /*dt*/) {
    if (revealed || gameObject == nullptr) {
        return;
    }
    const bool touched = FirstPlayerContact(gameObject) != nullptr;
    Show(touched);
    if (touched && alwaysOn) {
        // Set after Show(true), so the parts are already on when later updates return early and
        // leave them so.
        revealed = true;
    }
}

void VisibleCollision::Show(bool shown) const {
    // 2 passes this test and the one below; a value such as 3 passes neither.
    if (info == kSprite || info == kBoth) {
        if (auto* sprite = gameObject->components.GetComponent<Sprite>(); sprite != nullptr) {
            sprite->SetDraw(shown);
        }
    }
    if (info == kLight || info == kBoth) {
        if (auto* light = gameObject->components.GetComponent<LightingComp>(); light != nullptr) {
            light->SetActive(shown);
        }
    }
}
