/*
 * Adds up update time and, once the sum exceeds the lifetime, hands the stored scene name to
 * SceneManager. Save and Load carry lifetime, timer and scene name, so a loaded script resumes its
 * count where it was saved; the requested flag is in neither.
 */
#include "game/scenechange/ChangeSceneByLifetime.h"

#include "engine/scene/SceneManager.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

#include <utility>

ChangeSceneByLifetime::ChangeSceneByLifetime() = default;

ChangeSceneByLifetime::ChangeSceneByLifetime(float lifetime) : lifetime(lifetime) {}

ChangeSceneByLifetime::ChangeSceneByLifetime(float lifetime, std::string nextScene)
    : lifetime(lifetime), nextScene(std::move(nextScene)) {}

ChangeSceneByLifetime::ChangeSceneByLifetime(std::string nextScene) : nextScene(std::move(nextScene)) {}

void ChangeSceneByLifetime::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "ChangeSceneByLifetime");
    serializer.AddProperty("Lifetime", lifetime);
    serializer.AddProperty("Timer", timer);
    serializer.AddProperty("Next Scene", nextScene);
}

void ChangeSceneByLifetime::Load(Deserializer& deserializer) {
    lifetime = static_cast<float>(deserializer.GetDoubleProperty("Lifetime"));
    timer = static_cast<float>(deserializer.GetDoubleProperty("Timer"));
    nextScene = deserializer.GetStringProperty("Next Scene");
}

Component* ChangeSceneByLifetime::Clone() const {
    return new ChangeSceneByLifetime(*this);
}

void ChangeSceneByLifetime::OnUpdate(float dt) {
    timer += dt;
    // Strictly greater: with a lifetime of 2, a timer of exactly 2.0 still waits. ResetLife clears
    // only the timer, so a script that has already made its request stays silent.
    if (timer > lifetime && !requested) {
        SceneManager::LoadSceneByName(nextScene);
        requested = true;
    }
}
