#pragma once
// Sounds that follow the skeleton animations: one fixed table binds skeleton events (an animation starting,
// being interrupted or ending, a keyed user event such as "footstep") to sound events. Once per frame, after
// the animations and scripts have run and before the audio queues are drained, every binding that matches
// an event of the frame queues its play or stop request, so the sound starts in the same frame. Events
// carry no object: any skeleton's "charge" plays the lantern's sound. Main thread only.

#include "engine/audio/SoundControl.h"
#include "engine/events/EventType.h"

#include <array>
#include <vector>

class SoundControlSystem {
public:
    // Builds the table. Called by the engine right after the audio facility starts; calling it again
    // rebuilds the same table rather than adding a second copy of every binding.
    static void Init();
    // Queues the requests of this frame's skeleton events.
    static void Update();

    // Empties the table. For the engine's one reset of process-wide state.
    static void ResetForTesting();

private:
    SoundControlSystem() = default;
    static SoundControlSystem& Instance();
    void Clear();

    // For each binding in table order, for each event in the order raised: one request per match.
    void SpineEventSounds();

    // One list per event list of the event store; every binding of the table listens to Animation.
    std::array<std::vector<SoundControl>, kEventTypeCount> controls;
};
