#pragma once
// Acts once when the player touches its object: loads the next scene (directly or through the loading
// screen), or kills the player, who then restarts in the named scene. Only the player triggers it,
// whatever the stored trigger identity holds; the first qualifying contact of a frame acts, once.

#include "common/log/Log.h"
#include "engine/objects/ObjectType.h"
#include "engine/scripts/Script.h"

#include <string>

class GameObjectID;

class ChangeSceneByCollision : public Script {
public:
    ChangeSceneByCollision();
    explicit ChangeSceneByCollision(std::string nextScene);
    explicit ChangeSceneByCollision(const GameObjectID& id);
    ChangeSceneByCollision(const GameObjectID& id, std::string nextScene);
    ChangeSceneByCollision(const ChangeSceneByCollision& other) = default;

    // "TriggerID: ObjectType", "TriggerID: SubType", "Next Scene", "Ignore Radiant", "Loading Screen",
    // "Kill Ysel", "Falling Death". A missing "Ignore Radiant" reads true, the other three missing read
    // false.
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    void GetTriggerID(ObjectType* type, int* subType) const;
    void SetTriggerID(const GameObjectID& id);
    bool isTriggeredByPlayer() const { return triggerType == Player; }
    std::string NextScene() const { return nextScene; }
    void SetNextScene(std::string name) { nextScene = std::move(name); }
    bool Triggered() const { return triggered; }

private:
    void Act();

    Log log{"ChangeSceneByCollision"};
    ObjectType triggerType = Player;
    int triggerSubType = -1;
    std::string nextScene;
    bool ignoreRadiant = true; // contacts through the player's sensor colliders do not count
    bool triggered = false;    // has acted; never acts again; not saved
    bool loadingScreen = false;
    bool killYsel = false;     // the contact kills the player, who restarts in nextScene
    bool fallingDeath = false; // the death is a fall
};
