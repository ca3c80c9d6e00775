/*
 * Opens and closes a curtain on the player's touch with a matching lantern. OnUpdate decides
 * between positive and neutral anew each frame, and the two update methods call Curl only when
 * curled disagrees, so box, animations and sounds switch once per change and not once per frame.
 */
#include "game/plants/AI_CurtainPlant.h"

#include "engine/audio/AudioHandler.h"
#include "engine/collision/ColliderBox.h"
#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "game/plants/MatchingLantern.h"
#include "game/plants/PlantParts.h"

namespace {
// "pant" as the sound bank spells it.
constexpr const char* kDownSound = "event:/SFX/Plants/Curtain_pant_down";
constexpr const char* kUpSound = "event:/SFX/Plants/Curtain_plant_up";
} // namespace

void AI_CurtainPlant::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "AI_CurtainPlant");
    serializer.AddProperty("Positive Type", positiveType);
}

void AI_CurtainPlant::Load(Deserializer& deserializer) {
    positiveType = deserializer.GetIntProperty("Positive Type");
}

Component* AI_CurtainPlant::Clone() const {
    return new AI_CurtainPlant(*this);
}

void AI_CurtainPlant::OnUpdate(float /*dt*/) {
    if (firstUpdate) {
        plant_parts::SetAnimation(gameObject, "uncurled_idle", true);
        firstUpdate = false;
    }
    state = PlayerTouchesWithMatchingLantern(gameObject, positiveType) ? 1 : 0;
    if (state == 1) {
        Update_Positive();
    } else {
        Update_Neutral();
    }
}

void AI_CurtainPlant::Update_Positive() {
    if (!curled) {
        Curl(true);
    }
}

void AI_CurtainPlant::Update_Neutral() {
    if (curled) {
        Curl(false);
    }
}

void AI_CurtainPlant::Curl(bool up) {
    auto* box = gameObject == nullptr ? nullptr : gameObject->components.GetComponent<ColliderBox>();
    // Returning before curled changes makes the next update try again, so a box added later is
    // still switched.
    if (box == nullptr) {
        return;
    }
    box->SetRadiant(up);
    // A curtain without a skeleton still switches its box and curled, but silently.
    if (gameObject->components.GetComponent<SpineAnimation>() != nullptr) {
        const char* stopped = up ? kDownSound : kUpSound;
        const char* started = up ? kUpSound : kDownSound;
        // A quick reversal can catch the opposite movement's sound still playing, so that one is
        // stopped first.
        AudioHandler::AudioChange(ChangeEvent(stopped, ChangeEvent::Stop, -1.0f, -1.0f));
        AudioHandler::AudioPlay(PlayEvent(started, -1, -1.0f, 1.0f));
        plant_parts::AddAnimation(gameObject, up ? "curl" : "uncurl", false, 0.1f);
        // The delay counts from the start of the movement queued above, so the idle loop follows
        // 0.8 seconds into it.
        plant_parts::AddAnimation(gameObject, up ? "curled_idle" : "uncurled_idle", true, 0.8f);
    }
    curled = up;
}
