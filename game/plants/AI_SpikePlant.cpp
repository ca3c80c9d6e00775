/*
 * Launches the player off the plant at the start of a matching contact. OnUpdate asks
 * QualifyingContact for the player's body and compares the answer with touching from the previous
 * frame. On a new contact Update_Positive sets the velocity, switches movement input off and
 * starts the animations, and FaceTheLaunch brings the player's scale and movement script in line
 * with xSpeed.
 */
#include "game/plants/AI_SpikePlant.h"

#include "engine/audio/AudioHandler.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/scripts/ScriptController.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"
#include "game/plants/MatchingLantern.h"
#include "game/plants/PlantParts.h"
#include "game/player/SimpleMovementScript.h"
#include "game/state/GameplayData.h"
#include "game/state/PlayerContact.h"

void AI_SpikePlant::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "AI_SpikePlant");
    serializer.AddProperty("X Speed", xSpeed);
    serializer.AddProperty("Y Speed", ySpeed);
    serializer.AddProperty("Positive Type", positiveType);
}

void AI_SpikePlant::Load(Deserializer& deserializer) {
    xSpeed = static_cast<float>(deserializer.GetDoubleProperty("X Speed"));
    ySpeed = static_cast<float>(deserializer.GetDoubleProperty("Y Speed"));
    positiveType = deserializer.GetIntProperty("Positive Type");
}

Component* AI_SpikePlant::Clone() const {
    return new AI_SpikePlant(*this);
}

// The colour is not tested here; OnUpdate adds that. Null also comes back when the player has no
// body, so such a player is not launched.
Physics* AI_SpikePlant::QualifyingContact() const {
    if (!GameplayData::LanternOn()) {
        return nullptr;
    }
    for (Event* event : CollisionsOf(gameObject)) {
        const auto* collision = static_cast<CollisionEvent*>(event);
        if (IsPlayer(collision->otherObject) && !collision->otherRadiant) {
            return collision->otherObject->components.GetComponent<Physics>();
        }
    }
    return nullptr;
}

void AI_SpikePlant::OnUpdate(float dt) {
    if (firstUpdate) {
        plant_parts::SetAnimation(gameObject, "idle", true);
        plant_parts::SetAnimation(plant_parts::OnlyChild(gameObject), "idle", true);
        firstUpdate = false;
    }
    state = 0;
    Physics* player = QualifyingContact();
    // Worked out before touching is overwritten, since it compares this frame with the last. A
    // contact under the wrong colour leaves touching false, so changing to the right colour while
    // on the plant also counts as a start.
    const bool contactStarts = player != nullptr && !touching && LanternMatches(positiveType);
    touching = player != nullptr && LanternMatches(positiveType);
    if (contactStarts) {
        AudioHandler::AudioPlay(PlayEvent("event:/SFX/Plants/Bounce_plant", -1, -1.0f, 1.0f));
        state = 1;
        Update_Positive(player, dt);
    }
}

void AI_SpikePlant::Update_Positive(Physics* player, float /*dt*/) {
    if (player == nullptr) {
        return;
    }
    player->SetVelocity(Vector3(xSpeed, ySpeed, 0.0f));
    GameplayData::PlayerInputState(false);
    if (GameObject* owner = player->gameObject; owner != nullptr) {
        plant_parts::SetAnimation(owner, "spring", false);
        FaceTheLaunch(owner);
    }
    plant_parts::SetAnimation(gameObject, "bounce", false);
    plant_parts::AddAnimation(gameObject, "idle", true, 0.66f);
    // May be null; the plant_parts calls below then do nothing.
    GameObject* child = plant_parts::OnlyChild(gameObject);
    plant_parts::SetAnimation(child, "bounce", false);
    plant_parts::AddAnimation(child, "idle", true, 0.6f);
}

void AI_SpikePlant::FaceTheLaunch(GameObject* player) const {
    auto* scripts = player->components.GetComponent<ScriptController>();
    SimpleMovementScript* controller = nullptr;
    // Without a ScriptController the loop runs over an empty list. Each failed cast sets
    // controller back to null, so it ends null when no script matches.
    for (Script* script : scripts != nullptr ? scripts->Scripts() : std::vector<Script*>{}) {
        controller = dynamic_cast<SimpleMovementScript*>(script);
        if (controller != nullptr) {
            break;
        }
    }
    auto* transform = player->components.GetComponent<Transform>();
    if (transform == nullptr) {
        if (controller != nullptr) {
            // With no transform to turn, the launch keeps the facing the controller already has.
            controller->Launch(controller->IsFacingRight());
        }
        return;
    }
    Vector3 scale = transform->LocalScale();
    // Only the sign changes, so the size is kept: an xSpeed of -5 turns a scale of 1.5 into -1.5,
    // and Launch gets false. An xSpeed of 0 leaves the facing alone.
    if ((xSpeed > 0.0f && scale.x < 0.0f) || (xSpeed < 0.0f && scale.x > 0.0f)) {
        scale.x = -scale.x;
    }
    if (controller != nullptr) {
        controller->Launch(scale.x > 0.0f);
    }
    transform->SetScale(scale);
}
