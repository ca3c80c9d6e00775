#pragma once
// A pick-up: a journal page is taken on the player's first contact, a sample when the player presses
// "interact" while touching it. It fills the samples or journal page of the menus, plays its sound and then
// stops reacting for the rest of the object's life; the object itself stays.

#include "engine/scripts/Script.h"

class CollectItemScript : public Script {
public:
    CollectItemScript() = default;
    CollectItemScript(const CollectItemScript& other) = default;

    // "ItemIndex", "Journal" (a missing key reads false).
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    int ItemIndex() const { return itemIndex; }
    void ItemIndex(int index) { itemIndex = index; }
    bool Collected() const { return collected; }

private:
    void Collect();

    int itemIndex = 0;      // sample number or journal page
    bool collected = false; // taken; nothing more to do; not saved
    bool journal = false;   // a journal page, not a sample
};
