/*
 * Moves a plant between two heights by setting its body's velocity and watching its local y.
 * OnUpdate turns touch, lantern and grace time into positive or neutral, and the matching update
 * method starts, continues or ends the movement. rising and sinking mark a movement under way, so
 * an animation is queued only at its start and its end. Move and Arrive give the single child the
 * reverse of the plant's own change in y.
 */
#include "game/plants/AI_PlatformPlant.h"

#include "engine/audio/AudioHandler.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "engine/transform/Transform.h"
#include "game/plants/MatchingLantern.h"
#include "game/plants/PlantParts.h"
#include "game/state/GameplayData.h"

namespace {
// A rider at rest on the platform touches it only every other frame (resolved out of it, then pulled back
// by gravity); the platform stays positive across such a gap.
constexpr float kContactGraceSeconds = 0.1f;
} // namespace

AI_PlatformPlant::~AI_PlatformPlant() {
    AudioHandler::AudioChange(
        ChangeEvent("event:/SFX/Plants/Platform_Plant_Active", ChangeEvent::Stop, -1.0f, -1.0f));
}

void AI_PlatformPlant::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "AI_PlatformPlant");
    serializer.AddProperty("Rest Height", restHeight);
    serializer.AddProperty("Max Height", maxHeight);
    serializer.AddProperty("Speed", speed);
    serializer.AddProperty("Positive Type", positiveType);
}

void AI_PlatformPlant::Load(Deserializer& deserializer) {
    restHeight = static_cast<float>(deserializer.GetDoubleProperty("Rest Height"));
    maxHeight = static_cast<float>(deserializer.GetDoubleProperty("Max Height"));
    speed = static_cast<float>(deserializer.GetDoubleProperty("Speed"));
    positiveType = deserializer.GetIntProperty("Positive Type");
}

Component* AI_PlatformPlant::Clone() const {
    return new AI_PlatformPlant(*this);
}

GameObject* AI_PlatformPlant::Child() const {
    return plant_parts::OnlyChild(gameObject);
}

void AI_PlatformPlant::OnUpdate(float dt) {
    state = 0;
    if (firstUpdate) {
        // Must come before the update methods below, which do nothing for a plant without a body.
        SetUp();
    }
    if (PlayerTouchesWithMatchingLantern(gameObject, positiveType)) {
        positiveFor = kContactGraceSeconds;
    } else if (!GameplayData::LanternOn()) {
        // Putting the lantern out ends the grace time at once; a lost touch or a changed colour
        // lets it run down.
        positiveFor = 0.0f;
    } else {
        // With dt 0.04 the time left goes 0.1, 0.06, 0.02, -0.02: two more positive frames after
        // the last touch, then neutral.
        positiveFor -= dt;
    }
    if (positiveFor > 0.0f) {
        state = 1;
        Update_Positive();
    } else {
        Update_Neutral();
    }
}

void AI_PlatformPlant::SetUp() {
    plant_parts::SetAnimation(gameObject, "idle", true);
    plant_parts::EnsureBody(gameObject);
    if (GameObject* child = Child(); child != nullptr) {
        plant_parts::SetAnimation(child, "idle", true);
        plant_parts::EnsureBody(child);
    }
    firstUpdate = false;
}

void AI_PlatformPlant::Move(float vy, const char* animation) {
    plant_parts::SetVelocityY(gameObject, vy);
    // Null leaves the running animation alone; queueing one in each frame of the movement would
    // pile up entries.
    if (animation != nullptr) {
        plant_parts::AddAnimation(gameObject, animation, true, 0.01f);
    }
    if (GameObject* child = Child(); child != nullptr) {
        if (animation != nullptr) {
            plant_parts::AddAnimation(child, animation, true, 0.01f);
        }
        plant_parts::SetVelocityY(child, -vy);
    }
}

void AI_PlatformPlant::Arrive(float height) {
    // Not tested for null here: both update methods have passed HasBodyAndPlace before they call
    // this.
    auto* transform = gameObject->components.GetComponent<Transform>();
    // The old position is kept because the child's correction needs the overshoot: arriving at 5
    // from 5.2, the plant drops by 0.2 and the child's local y rises by 0.2.
    const Vector3 position = transform->LocalPosition();
    transform->SetPosition(Vector3(position.x, height, position.z));
    // The last step carried the plant past its stop and the child the same distance the other way: the
    // child takes back what the plant gives back, so it ends where it stood in the world.
    if (GameObject* child = Child(); child != nullptr) {
        if (auto* childPlace = child->components.GetComponent<Transform>(); childPlace != nullptr) {
            const Vector3 local = childPlace->LocalPosition();
            childPlace->SetPosition(Vector3(local.x, local.y + (position.y - height), local.z));
        }
    }
    Move(0.0f, "idle");
}

void AI_PlatformPlant::Update_Neutral() {
    if (!plant_parts::HasBodyAndPlace(gameObject)) {
        return;
    }
    const float y = gameObject->components.GetComponent<Transform>()->LocalPosition().y;
    if (!sinking) {
        if (y <= restHeight) {
            return;
        }
        Move(-speed, "shrink");
        // Clearing rising lets a touch during the descent start a new rise, with its animation.
        rising = false;
        sinking = true;
    }
    if (y > restHeight) {
        Move(-speed, nullptr);
    } else {
        Arrive(restHeight);
        sinking = false;
    }
}

void AI_PlatformPlant::Update_Positive() {
    if (!plant_parts::HasBodyAndPlace(gameObject)) {
        return;
    }
    // maxHeight is a distance, not a height: rest 2 and max 3 give a top of 5.
    const float top = restHeight + maxHeight;
    const float y = gameObject->components.GetComponent<Transform>()->LocalPosition().y;
    if (!rising) {
        if (y >= top) {
            return;
        }
        Move(speed, "grow");
        rising = true;
        sinking = false;
    }
    if (y < top) {
        Move(speed, nullptr);
    } else {
        // Reached in the first update that finds the plant at or past the top; Arrive takes back
        // what the last step went too far.
        Arrive(top);
        rising = false;
    }
}
