#pragma once
// Value types shared by the studio layer's handles.

namespace FMOD::Studio {

// Where an event instance is in its life. The numbers are fixed: callers store and compare them.
enum class PlaybackState : int {
    Playing = 0,
    Sustaining = 1,
    Stopped = 2,
    Starting = 3,
    Stopping = 4,
};

// AllowFadeout lets the event fade out over its bank-given fade time; Immediate silences it at once.
enum class StopMode : int {
    AllowFadeout = 0,
    Immediate = 1,
};

// Flags of Studio::System::loadBankFile.
enum LoadBankFlags : unsigned {
    LoadBankNormal = 0,
};

} // namespace FMOD::Studio

using FMOD_STUDIO_PLAYBACK_STATE = FMOD::Studio::PlaybackState;
using FMOD_STUDIO_STOP_MODE = FMOD::Studio::StopMode;
