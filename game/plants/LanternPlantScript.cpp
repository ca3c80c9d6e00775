/*
 * Keeps a lantern plant's animation in step with the charging state in GameplayData while the
 * player touches it. OnUpdate compares that state with sucking and queues an animation only where
 * they differ, so a long charge adds one entry and not one per frame.
 */
#include "game/plants/LanternPlantScript.h"

#include "engine/objects/GameObject.h"
#include "engine/serialization/Serializer.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "game/state/GameplayData.h"
#include "game/state/PlayerContact.h"

void LanternPlantScript::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "LanternPlantScript");
}

Component* LanternPlantScript::Clone() const {
    return new LanternPlantScript(*this);
}

void LanternPlantScript::OnUpdate(float /*dt*/) {
    auto* skeleton = gameObject == nullptr ? nullptr : gameObject->components.GetComponent<SpineAnimation>();
    if (skeleton == nullptr) {
        return;
    }
    // Stays pending until a skeleton exists, because the return above comes first.
    if (firstUpdate) {
        skeleton->SetAnimation("idle", true);
        firstUpdate = false;
    }
    if (FirstPlayerContact(gameObject) == nullptr) {
        return;
    }
    const bool charging = GameplayData::LanternCharging();
    if (sucking && !charging) {
        skeleton->AddAnimation("idle", true, 0.01f);
        sucking = false;
    } else if (!sucking && charging) {
        skeleton->AddAnimation("lantern_succ", true, 0.01f);
        sucking = true;
    }
}
