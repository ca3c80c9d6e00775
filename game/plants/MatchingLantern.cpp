/*
 * Combines the lantern state in GameplayData with a plant's player contact, so the plant scripts
 * share one test for turning positive.
 */
#include "game/plants/MatchingLantern.h"

#include "game/state/GameplayData.h"
#include "game/state/PlayerContact.h"

bool LanternMatches(int colourType) {
    if (!GameplayData::LanternOn()) {
        return false;
    }
    int type = -1;
    GameplayData::LanternCharged(type);
    return type == colourType;
}

bool PlayerTouchesWithMatchingLantern(GameObject* plant, int colourType) {
    return FirstPlayerContact(plant) != nullptr && LanternMatches(colourType);
}
