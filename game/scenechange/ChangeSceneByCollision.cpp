/*
 * Watches the object's collisions and, on the first suitable contact with the player, asks for a
 * scene change or a death, then stays quiet. OnUpdate picks the contact and Act carries out one of
 * three outcomes chosen by the loaded flags. The trigger identity is stored, saved and handed out,
 * but takes no part in that choice.
 */
#include "game/scenechange/ChangeSceneByCollision.h"

#include "engine/audio/AudioHandler.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/objects/GameObjectID.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "game/scenechange/ChangeSceneByLoadingScreen.h"
#include "game/state/GameplayData.h"
#include "game/state/PlayerContact.h"
#include "game/state/RecordFlags.h"

#include <utility>

ChangeSceneByCollision::ChangeSceneByCollision() = default;

ChangeSceneByCollision::ChangeSceneByCollision(std::string nextScene) : nextScene(std::move(nextScene)) {}

ChangeSceneByCollision::ChangeSceneByCollision(const GameObjectID& id) {
    SetTriggerID(id);
}

ChangeSceneByCollision::ChangeSceneByCollision(const GameObjectID& id, std::string nextScene)
    : nextScene(std::move(nextScene)) {
    SetTriggerID(id);
}

// Writes through both pointers without a check, so neither may be null.
void ChangeSceneByCollision::GetTriggerID(ObjectType* type, int* subType) const {
    *type = triggerType;
    *subType = triggerSubType;
}

void ChangeSceneByCollision::SetTriggerID(const GameObjectID& id) {
    triggerType = id.GetObjectType();
    triggerSubType = id.GetSubType();
}

void ChangeSceneByCollision::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "ChangeSceneByCollision");
    serializer.AddProperty("TriggerID: ObjectType", static_cast<int>(triggerType));
    serializer.AddProperty("TriggerID: SubType", triggerSubType);
    serializer.AddProperty("Next Scene", nextScene);
    // This flag and the three after it are written as 1 or 0, because Load reads integers to give
    // a missing key its default.
    serializer.AddProperty("Ignore Radiant", ignoreRadiant ? 1 : 0);
    serializer.AddProperty("Loading Screen", loadingScreen ? 1 : 0);
    serializer.AddProperty("Kill Ysel", killYsel ? 1 : 0);
    serializer.AddProperty("Falling Death", fallingDeath ? 1 : 0);
}

void ChangeSceneByCollision::Load(Deserializer& deserializer) {
    triggerType = static_cast<ObjectType>(deserializer.GetIntProperty("TriggerID: ObjectType"));
    triggerSubType = deserializer.GetIntProperty("TriggerID: SubType");
    nextScene = deserializer.GetStringProperty("Next Scene");
    ignoreRadiant = FlagOnUnlessCleared(deserializer.GetIntProperty("Ignore Radiant"));
    loadingScreen = FlagOffUnlessSet(deserializer.GetIntProperty("Loading Screen"));
    killYsel = FlagOffUnlessSet(deserializer.GetIntProperty("Kill Ysel"));
    fallingDeath = FlagOffUnlessSet(deserializer.GetIntProperty("Falling Death"));
}

// The copy is memberwise and takes triggered along, so a clone of a script that has acted does not
// act either.
Component* ChangeSceneByCollision::Clone() const {
    return new ChangeSceneByCollision(*this);
}

void ChangeSceneByCollision::OnUpdate(float /*dt*/) {
    if (triggered) {
        return;
    }
    for (Event* event : CollisionsOf(gameObject)) {
        const auto* collision = static_cast<CollisionEvent*>(event);
        // With ignoreRadiant set, a radiant contact is passed over without ending the search: a
        // later plain contact with the player in the same update still acts.
        if (IsPlayer(collision->otherObject) && !(ignoreRadiant && collision->otherRadiant)) {
            Act();
            // Leaving here keeps it to one action when several contacts qualify; triggered is only
            // tested at the start of an update.
            return;
        }
    }
}

// The flags rank: loadingScreen wins over killYsel, and with neither set the scene is loaded
// directly. fallingDeath counts only on the killing branch.
void ChangeSceneByCollision::Act() {
    if (loadingScreen) {
        ChangeSceneByLoadingScreen(nextScene);
    } else if (killYsel) {
        // No scene is loaded on this branch; the name is only handed to GameplayData along with
        // the death.
        GameplayData::LoadingScene(nextScene);
        GameplayData::YselDeath(true);
        AudioHandler::AudioPlay(PlayEvent("event:/SFX/Plants/Brample_eat", -1, -1.0f, 1.0f));
        if (fallingDeath) {
            GameplayData::YselFallingDeath(true);
        }
    } else {
        SceneManager::LoadSceneByName(nextScene);
    }
    // Set after whichever branch ran, so the scene calls above must return with this script still
    // alive.
    triggered = true;
}
