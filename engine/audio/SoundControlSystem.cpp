/*
 * Turns the skeleton events of a frame into queued play and stop requests by way of a table of
 * bindings. Init files the bindings by event list; Update then reads the frame's events, compares
 * them with the Animation bindings and hands each match to AudioHandler. One shared instance holds
 * the lists, and until Init has filled them Update queues nothing.
 */
#include "engine/audio/SoundControlSystem.h"

#include "engine/audio/AudioHandler.h"
#include "engine/spineintegration/FrameSpineEvents.h"

#include <cstddef>
#include <utility>

namespace {

constexpr int kStart = static_cast<int>(SpineEType::Start);
constexpr int kInterrupt = static_cast<int>(SpineEType::Interrupt);
constexpr int kEnd = static_cast<int>(SpineEType::End);
constexpr int kUserEvent = static_cast<int>(SpineEType::UserEvent);

constexpr const char* kLampSuck = "event:/SFX/Lamp/Lamp_suck";
constexpr const char* kPlatformPlant = "event:/SFX/Plants/Platform_Plant_Active";

std::vector<SoundControl> Table() {
    return {
        SoundControl(Animation, true, kLampSuck, kStart, "charge"),
        SoundControl(Animation, false, kLampSuck, kInterrupt, "charge"),
        SoundControl(Animation, true, "event:/SFX/Lamp/Lamp_stop", kEnd, "charge"),
        SoundControl(Animation, true, "event:/SFX/Lamp/Lamp_release", kStart, "uncharge"),
        SoundControl(Animation, true, "event:/SFX/Ysel/Footsteps/Grass", kUserEvent, "footstep"),
        SoundControl(Animation, true, kPlatformPlant, kStart, "grow"),
        SoundControl(Animation, false, kPlatformPlant, kInterrupt, "grow"),
        SoundControl(Animation, true, kPlatformPlant, kStart, "shrink"),
        SoundControl(Animation, false, kPlatformPlant, kInterrupt, "shrink"),
        SoundControl(Animation, true, "event:/SFX/Lamp/Release_particles", kStart, "lantern_succ"),
    };
}

bool Matches(const SoundControl& control, const SpineEvent& event) {
    const int kind = static_cast<int>(event.kind);
    if (kind != control.spineType) {
        return false;
    }
    // The kind decides which name counts: a user event is compared by its own name, such as
    // "footstep", the other kinds by the animation's name, such as "grow".
    const std::string& name = kind == kUserEvent ? event.eventName : event.animationName;
    return name == control.spineName;
}

void Request(const SoundControl& control) {
    if (control.play) {
        // Index -1 sets no parameter, so the value after it has no effect; the sound plays at full
        // volume.
        AudioHandler::AudioPlay(PlayEvent(control.eventPath, -1, -1.0f, 1.0f));
    } else {
        AudioHandler::AudioChange(ChangeEvent(control.eventPath, ChangeEvent::Stop, -1.0f, -1.0f));
    }
}

} // namespace

SoundControlSystem& SoundControlSystem::Instance() {
    static SoundControlSystem instance;
    return instance;
}

void SoundControlSystem::Init() {
    SoundControlSystem& system = Instance();
    system.Clear();
    // The temporary vector lives until the loop ends, so its bindings can be moved out instead of
    // copied.
    for (SoundControl& control : Table()) {
        const auto list = static_cast<std::size_t>(control.eventType);
        // A type beyond the array is dropped silently instead of indexing past its end.
        if (list < system.controls.size()) {
            system.controls[list].push_back(std::move(control));
        }
    }
}

void SoundControlSystem::Update() {
    Instance().SpineEventSounds();
}

void SoundControlSystem::ResetForTesting() {
    Instance().Clear();
}

void SoundControlSystem::Clear() {
    for (std::vector<SoundControl>& list : controls) {
        list.clear();
    }
}

void SoundControlSystem::SpineEventSounds() {
    // Read once before the loops, so every binding is compared with the same set of events.
    const std::vector<SpineEvent> events = ReadFrameSpineEvents();
    for (const SoundControl& control : controls[static_cast<std::size_t>(Animation)]) {
        for (const SpineEvent& event : events) {
            if (Matches(control, event)) {
                Request(control);
            }
        }
    }
}
