/*
 * Hands the player a journal page or a sample when the object is touched. OnUpdate polls the
 * contact each frame and calls Collect, which picks the menu and sound by journal and then sets
 * collected, the latch that OnUpdate tests first.
 */
#include "game/pickups/CollectItemScript.h"

#include "engine/audio/AudioHandler.h"
#include "engine/input/InputEngine.h"
#include "engine/menus/JournalMenu.h"
#include "engine/menus/SamplesMenu.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "game/state/PlayerContact.h"
#include "game/state/RecordFlags.h"

void CollectItemScript::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "CollectItem");
    serializer.AddProperty("ItemIndex", itemIndex);
    serializer.AddProperty("Journal", journal ? 1 : 0);
}

void CollectItemScript::Load(Deserializer& deserializer) {
    itemIndex = deserializer.GetIntProperty("ItemIndex");
    journal = FlagOffUnlessSet(deserializer.GetIntProperty("Journal"));
}

Component* CollectItemScript::Clone() const {
    // Copies collected too, so a clone of a taken item does not react either.
    return new CollectItemScript(*this);
}

void CollectItemScript::OnUpdate(float /*dt*/) {
    if (collected || gameObject == nullptr || FirstPlayerContact(gameObject) == nullptr) {
        return;
    }
    if (journal || InputEngineCheckFlag(Flag::interact) == Pressed) {
        Collect();
    }
}

void CollectItemScript::Collect() {
    if (journal) {
        JournalMenu::SetPage(itemIndex);
        AudioHandler::AudioPlay(PlayEvent("event:/SFX/Misc/Journal_entry", -1, -1.0f, 1.0f));
    } else {
        SamplesMenu::CollectSample(itemIndex);
        AudioHandler::AudioPlay(PlayEvent("event:/SFX/Misc/Collect_sample", -1, -1.0f, 1.0f));
    }
    // Without this latch a journal page would be set and its sound played again in each frame of
    // the touch.
    collected = true;
}
