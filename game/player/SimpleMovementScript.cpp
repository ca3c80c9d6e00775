/*
 * Drives the player frame by frame from OnUpdate and shares death, lantern state and whether input
 * counts with other code through GameplayData. Contact results feed gravity, the lantern and
 * walking; walking edits a local Motion, which ApplyMotion writes to the body and transform at the
 * end. Death is a latch: once YselDeath is set, RunDeathSequence picks it up and the steps after
 * it are skipped from then on. Charging and releasing share lanternTimer, so RunLantern serves at
 * most one of them in a frame.
 */
#include "game/player/SimpleMovementScript.h"

#include "engine/events/EventSystem.h"
#include "engine/lighting/LightingComp.h"
#include "engine/menus/JournalMenu.h"
#include "engine/menus/SamplesMenu.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "engine/spineintegration/SpineEvent.h"
#include "engine/transform/Transform.h"
#include "game/player/LocomotionAnimation.h"
#include "game/player/PlayerContacts.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerParts.h"
#include "game/player/RecordFlag.h"
#include "game/scenechange/ChangeSceneByLoadingScreen.h"
#include "game/state/GameplayData.h"

#include <string_view>

namespace {

constexpr const char* kScriptType = "SimpleMovementScript";
constexpr const char* kEmptySkin = "Ysel_Empty";
constexpr const char* kFallingDeath = "death02";
constexpr const char* kOtherDeath = "death_02";
constexpr const char* kCheatScene = "Cliff";
// Most animation requests queue this long after the current animation's start: at once, in practice.
constexpr float kSoon = 0.01f;

bool IsDeathAnimation(std::string_view name) {
    return name == kFallingDeath || name == kOtherDeath;
}

// The end or completion of a death animation among this frame's skeleton events, of any skeleton.
bool DeathAnimationEndedThisFrame() {
    for (const Event* raw : EventSystem::Instance().GetEvents(Animation, nullptr)) {
        const auto& event = static_cast<const SpineEvent&>(*raw);
        const bool ended = event.kind == SpineEType::End || event.kind == SpineEType::Complete;
        if (ended && IsDeathAnimation(event.animationName)) {
            return true;
        }
    }
    return false;
}

// Only records the death; RunDeathSequence starts it in the next update and later loads the scene
// named here. The flag makes StartDeath pick kOtherDeath even when a falling death is also on
// record.
void DieCrushed(bool& crushedFlag) {
    GameplayData::YselDeath(true);
    GameplayData::LoadingScene(SceneManager::GetCurrentSceneName());
    crushedFlag = true;
}

} // namespace

// Stores tuning values only; timers, facing and the lantern and death flags are left out.
void SimpleMovementScript::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", kScriptType);
    serializer.AddProperty("X Speed", walk.xSpeed);
    serializer.AddProperty("Y Speed", walk.ySpeed);
    serializer.AddProperty("Charge Time", chargeTime);
    serializer.AddProperty("Release Time", releaseTime);
    serializer.AddProperty("Pink Type", pinkType);
    serializer.AddProperty("Blue Type", blueType);
    serializer.AddProperty("Green Type", greenType);
    serializer.AddProperty("Horizontal Jump Speed", walk.horizontalJumpSpeed);
    serializer.AddProperty("Control Jump", walk.controlJump);
    serializer.AddProperty("Pink Color", pinkColor);
    serializer.AddProperty("Blue Color", blueColor);
    serializer.AddProperty("Green Color", greenColor);
}

// Overwrites these fields whether or not their keys exist, so the class defaults do not survive. A
// missing plant type becomes -1, the integer reader's value for an absent key.
void SimpleMovementScript::Load(Deserializer& deserializer) {
    walk.xSpeed = static_cast<float>(deserializer.GetDoubleProperty("X Speed"));
    walk.ySpeed = static_cast<float>(deserializer.GetDoubleProperty("Y Speed"));
    chargeTime = static_cast<float>(deserializer.GetDoubleProperty("Charge Time"));
    releaseTime = static_cast<float>(deserializer.GetDoubleProperty("Release Time"));
    pinkType = deserializer.GetIntProperty("Pink Type");
    blueType = deserializer.GetIntProperty("Blue Type");
    greenType = deserializer.GetIntProperty("Green Type");
    walk.horizontalJumpSpeed = static_cast<float>(deserializer.GetDoubleProperty("Horizontal Jump Speed"));
    walk.controlJump = ReadRecordFlag(deserializer, "Control Jump");
    pinkColor = deserializer.GetVector3Property("Pink Color");
    blueColor = deserializer.GetVector3Property("Blue Color");
    greenColor = deserializer.GetVector3Property("Green Color");
}

// Because firstUpdate is copied too, a clone taken before the first update still resets
// GameplayData in its own first update, while one taken later does not.
Component* SimpleMovementScript::Clone() const {
    return new SimpleMovementScript(*this);
}

void SimpleMovementScript::OnUpdate(float dt) {
    // The reset comes before RunCheats so that it cannot undo what a cheat key writes to
    // GameplayData in the same frame.
    if (firstUpdate) {
        GameplayData::Reset(); // the scene holding the player has just started running
    }
    RunCheats();
    if (firstUpdate) {
        if (SpineAnimation* spine = Spine()) {
            spine->SetSkin(kEmptySkin);
        }
        firstUpdate = false;
    }
    if (RunDeathSequence(dt)) {
        return;
    }
    auto* body = gameObject == nullptr ? nullptr : gameObject->components.GetComponent<Physics>();
    auto* transform = gameObject == nullptr ? nullptr : gameObject->components.GetComponent<Transform>();
    if (body == nullptr || transform == nullptr) {
        return;
    }

    const Contacts contacts = ResolvePlayerContacts(*gameObject, *body, dt, ContactRules{});
    if (contacts.crushed) {
        DieCrushed(crushed);
        return;
    }
    grounded = contacts.grounded;
    blockedLeft = contacts.blockedLeft;
    blockedRight = contacts.blockedRight;
    ApplyGravity(*body, grounded, dt);

    const Vector3 velocity = body->GetVelocity();
    Motion motion{velocity.x, velocity.y, transform->LocalScale(), facingRight};
    bool charging = false;
    // The lantern goes first because charging and releasing both suppress the walking and jumping
    // below. It sees the speed left by earlier frames, so the player must already be standing
    // still.
    RunLantern(contacts.lanternPlantType, motion.vx, dt, charging);
    if (GameplayData::PlayerInputState() && !charging && !releasing) {
        StepWalkAndJump(walk, blockedLeft, blockedRight, airborne, motion);
        // The contacts predate the jump; without this, Animate would still see the player on the
        // ground in the launch frame.
        grounded = grounded && !motion.jumpStarted;
    }
    const bool wasFacingRight = facingRight;
    facingRight = motion.facingRight;
    Animate(grounded, motion);
    ApplyMotion(motion, wasFacingRight, dt, *gameObject, *body, *transform);
    UpdateLight();
}

// Types are tried in the order pink, blue, green, and the first match wins. With these set to 0, 1
// and 2, type 1 gives "Ysel_Blue" and type 5 falls through to the empty skin.
std::string SimpleMovementScript::GetSkin(int type) const {
    if (type == pinkType) {
        return "Ysel_Pink";
    }
    if (type == blueType) {
        return "Ysel_Blue";
    }
    if (type == greenType) {
        return "Ysel_Green";
    }
    return kEmptySkin;
}

SpineAnimation* SimpleMovementScript::Spine() const {
    return gameObject == nullptr ? nullptr : FindOwnOrChildComponent<SpineAnimation>(*gameObject);
}

// Without a skeleton the request is dropped, so callers need no check of their own.
void SimpleMovementScript::Queue(const char* animation, bool loop, float delay) const {
    if (SpineAnimation* spine = Spine()) {
        spine->AddAnimation(animation, loop, delay);
    }
}

void SimpleMovementScript::RunCheats() {
    if (InputEngineCheckFlag(Flag::debugF7) == Pressed) {
        for (int sample = 0; sample < SamplesMenu::kSampleCount; ++sample) {
            SamplesMenu::CollectSample(sample);
        }
        JournalMenu::SetJournalMax();
    }
    if (InputEngineCheckFlag(Flag::debugF6) == Pressed) {
        GameplayData::YselDeath(true);
        GameplayData::LoadingScene(SceneManager::GetCurrentSceneName());
    }
    if (InputEngineCheckFlag(Flag::cheat5) == Pressed) {
        ChangeSceneByLoadingScreen(kCheatScene);
    }
}

// StartDeath runs once; later updates only count time and wait for the end. With updates of 0.5 s
// and no end seen, the sixth after the start reaches 3.0 s and asks for the restart.
// restartRequested prevents a second request.
bool SimpleMovementScript::RunDeathSequence(float dt) {
    if (GameplayData::YselDeath() && !deathStarted) {
        StartDeath();
        return true;
    }
    if (!deathStarted) {
        return false;
    }
    deathTime += dt;
    const bool ended = DeathAnimationEndedThisFrame() && OwnDeathAnimationEnded();
    if (!restartRequested && (ended || deathTime >= kDeathRestartSeconds)) {
        restartRequested = true;
        ChangeSceneByLoadingScreen(GameplayData::LoadingScene());
    }
    return true;
}

void SimpleMovementScript::StartDeath() {
    if (SpineAnimation* spine = Spine()) {
        const bool falling = !crushed && GameplayData::YselFallingDeath();
        spine->SetAnimation(falling ? kFallingDeath : kOtherDeath, false);
    }
    // A player without a body still dies.
    if (auto* body = gameObject == nullptr ? nullptr : gameObject->components.GetComponent<Physics>()) {
        // The body has to be stopped here, because later updates return before gravity and motion
        // are handled.
        SetAToZero(*body);
        body->SetVelocity(Vector3(0.0f, 0.0f, 0.0f));
    }
    deathStarted = true;
    deathTime = 0.0f;
}

// Skeleton events carry no owner, so an event alone could come from any skeleton: the player's own track 0
// must be showing a death animation that has played to its end.
bool SimpleMovementScript::OwnDeathAnimationEnded() const {
    SpineAnimation* spine = Spine();
    spAnimationState* state = spine == nullptr ? nullptr : spine->getSpine().GetAnimationState();
    spTrackEntry* entry = state == nullptr ? nullptr : spAnimationState_getCurrent(state, 0);
    if (entry == nullptr || entry->animation == nullptr || !IsDeathAnimation(entry->animation->name)) {
        return false;
    }
    // Track time runs on past the end of an animation that does not loop, hence >=. For a clip
    // from 0 to 1 s, 0.9 is still playing and 1.2 has ended.
    return entry->trackTime >= entry->animationEnd - entry->animationStart;
}

// Touching ground gives back the input that a jump without air control took away. Off the ground,
// time counts only while airborne is false: with updates of 0.25 s, 0.5 is still below the limit
// of 0.6 and the third update, at 0.75, starts the fall. Until then this method leaves airborne
// false, the state in which StepWalkAndJump accepts a jump.
void SimpleMovementScript::ApplyGravity(Physics& body, bool onGround, float dt) {
    if (onGround) {
        SetAToZero(body);
        GameplayData::PlayerInputState(true);
        airTime = 0.0f;
        return;
    }
    SetAToGravity(body);
    if (airborne) {
        return;
    }
    airTime += dt;
    if (airTime >= kFallAfterSeconds) {
        airborne = true;
        Queue("fall", true, kSoon);
        airTime = 0.0f;
    }
}

// Charging needs an empty lantern, a plant in contact, input switched on and a player who is at
// rest and not airborne. If one of the last four lapses while the key stays down, no branch runs
// and the time gathered is kept until the key is up.
void SimpleMovementScript::RunLantern(int lanternPlantType, float vx, float dt, bool& charging) {
    const bool mayStart = !GameplayData::LanternCharged() && lanternPlantType != -1 && vx == 0.0f &&
                          GameplayData::PlayerInputState() && !airborne;
    if (mayStart && player_input::WasPressed(Flag::interact)) {
        Queue("charge", true, kSoon);
        GameplayData::LanternCharging(true);
    }
    if (mayStart && player_input::IsDown(Flag::interact)) {
        ChargeAt(lanternPlantType, dt, charging);
    } else if (GameplayData::LanternCharged()) {
        HoldCharge(vx, dt);
    } else if (player_input::IsUp(Flag::interact) && GameplayData::PlayerInputState()) {
        // Letting go before the charge is complete loses the time gathered so far.
        if (GameplayData::LanternCharging()) {
            Queue("idle", true, kSoon);
        }
        GameplayData::LanternCharging(false);
        lanternTimer = 0.0f;
    }
}

// While time is gathered, charging stays true and keeps OnUpdate from walking or jumping. The test
// comes before the addition: with chargeTime 1.0 and updates of 0.25 s, four updates fill the
// timer and the fifth completes the charge.
void SimpleMovementScript::ChargeAt(int lanternPlantType, float dt, bool& charging) {
    charging = true;
    if (lanternTimer < chargeTime) {
        GameplayData::LanternCharging(true);
        lanternTimer += dt;
        return;
    }
    GameplayData::LanternCharging(false);
    lanternTimer = 0.0f;
    GameplayData::LanternCharged(true, lanternPlantType);
    GameplayData::LanternOn(true);
    charging = false;
    if (SpineAnimation* spine = Spine()) {
        spine->SetSkin(GetSkin(lanternPlantType));
    }
    Queue("idle", true, kSoon);
}

void SimpleMovementScript::HoldCharge(float vx, float dt) {
    // The timer is shared with charging, so it is held at zero until a release begins; a release
    // abandoned after 0.5 s starts again from nothing.
    if (!releasing) {
        lanternTimer = 0.0f;
    }
    const bool mayRelease = GameplayData::PlayerInputState() && vx == 0.0f && !airborne;
    if (mayRelease && player_input::IsDown(Flag::credits)) {
        Release(dt);
    } else if (player_input::IsUp(Flag::credits) && releasing) {
        // Letting go keeps the charge.
        Queue("idle", true, kSoon);
        releasing = false;
    } else if (player_input::WasPressed(Flag::interact)) {
        GameplayData::LanternOn(!GameplayData::LanternOn());
    }
}

// The first update only marks the release and queues its animation. With releaseTime 1.0 and
// updates of 0.25 s, updates two to five fill the timer and the sixth empties the lantern and lets
// the player walk again.
void SimpleMovementScript::Release(float dt) {
    if (!releasing) {
        releasing = true;
        Queue("uncharge", true, kSoon);
        return;
    }
    if (lanternTimer < releaseTime) {
        lanternTimer += dt;
        return;
    }
    lanternTimer = 0.0f;
    GameplayData::LanternCharged(false, -1);
    GameplayData::LanternOn(false);
    releasing = false;
    if (SpineAnimation* spine = Spine()) {
        spine->SetSkin(kEmptySkin);
    }
    Queue("jog", true, kSoon);
    Queue("idle", true, 0.015f);
}

void SimpleMovementScript::Animate(bool onGround, Motion& motion) {
    static constexpr LocomotionAnimations kNames{.jump = "jump",
                                                 .jumpDelay = 0.5f,
                                                 .land = "land",
                                                 .walk = "jog",
                                                 .idle = "idle",
                                                 .walkOnAfterLanding = true};
    // AnimateLocomotion works on this copy, so both fields have to be written back afterwards.
    Locomotion state{airborne, walkAnimation};
    if (AnimateLocomotion(kNames, Spine(), onGround, motion, state)) {
        airTime = 0.0f;
    }
    airborne = state.airborne;
    walkAnimation = state.walkAnimation;
}

// Needs a gameObject, which OnUpdate has checked before calling. The colour follows the charged
// type kept in GameplayData; a type that matches none of the three leaves the light's colour as it
// was.
void SimpleMovementScript::UpdateLight() const {
    auto* light = FindOwnOrChildComponent<LightingComp>(*gameObject);
    if (light == nullptr) {
        return;
    }
    light->SetActive(GameplayData::LanternOn());
    int type = -1;
    GameplayData::LanternCharged(type);
    const Vector3* color = type == pinkType    ? &pinkColor
                           : type == blueType  ? &blueColor
                           : type == greenType ? &greenColor
                                               : nullptr;
    if (color != nullptr) {
        light->SetColor(color->x, color->y, color->z);
    }
}
