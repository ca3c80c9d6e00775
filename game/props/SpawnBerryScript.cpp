/*
 * Polls three input flags in each update and, for one just pressed, charges and lights the lantern
 * through GameplayData and changes the object's skin. The charge types come from the record
 * through Load, while the skin names are fixed here.
 */
#include "game/props/SpawnBerryScript.h"

#include "engine/input/InputEngine.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "game/plants/PlantParts.h"
#include "game/state/GameplayData.h"

void SpawnBerryScript::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "SpawnBerryScript");
    serializer.AddProperty("Pink Type", pinkType);
    serializer.AddProperty("Blue Type", blueType);
    serializer.AddProperty("Green Type", greenType);
}

void SpawnBerryScript::Load(Deserializer& deserializer) {
    pinkType = deserializer.GetIntProperty("Pink Type");
    blueType = deserializer.GetIntProperty("Blue Type");
    greenType = deserializer.GetIntProperty("Green Type");
}

Component* SpawnBerryScript::Clone() const {
    return new SpawnBerryScript(*this);
}

void SpawnBerryScript::OnUpdate(float dt) {
    // A dt of exactly zero is taken as the pause.
    if (dt == 0.0f || !GameplayData::PlayerInputState()) {
        return;
    }
    // Built anew in each update because the types are members that Load can change.
    const struct {
        Flag key;
        int type;
        const char* skin;
    } charges[] = {{Flag::cheat1, pinkType, "Ysel_Pink"},
                   {Flag::cheat2, blueType, "Ysel_Blue"},
                   {Flag::cheat3, greenType, "Ysel_Green"}};
    // The loop does not stop at the first hit: if two keys go down in the same update, both rows
    // are applied in table order and the later skin is set last.
    for (const auto& charge : charges) {
        if (InputEngineCheckFlag(charge.key) == Pressed) {
            GameplayData::LanternCharged(true, charge.type);
            GameplayData::LanternOn(true);
            plant_parts::SetSkin(gameObject, charge.skin);
        }
    }
}
