#pragma once
// Requests the next scene directly once its lifetime has passed (title cards, cut scenes). The request is
// made once: repeating it while the scene is read would gain nothing.

#include "common/log/Log.h"
#include "engine/scripts/Script.h"

#include <string>

class ChangeSceneByLifetime : public Script {
public:
    ChangeSceneByLifetime();
    explicit ChangeSceneByLifetime(float lifetime);
    ChangeSceneByLifetime(float lifetime, std::string nextScene);
    explicit ChangeSceneByLifetime(std::string nextScene);
    ChangeSceneByLifetime(const ChangeSceneByLifetime& other) = default;

    // "Lifetime", "Timer", "Next Scene".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    float Lifetime() const { return lifetime; }
    void SetLifetime(float seconds) { lifetime = seconds; }
    float LifePassed() const { return timer; }
    float LifeRemaining() const { return lifetime - timer; }
    void ResetLife() { timer = 0.0f; }
    std::string NextScene() const { return nextScene; }
    void SetNextScene(std::string name) { nextScene = std::move(name); }
    bool Requested() const { return requested; }

private:
    Log log{"ChangeSceneByLifetime"};
    float lifetime = 2.0f; // seconds before the request
    float timer = 0.0f;    // seconds so far
    std::string nextScene;
    bool requested = false; // the scene has been asked for; not saved
};
