#pragma once
// One sound event with exactly one instance, created with it: the same event never sounds twice at once.
// With a path no loaded bank knows, the handles stay null and every operation does nothing.

#include "platform/audio/EventDescription.h"
#include "platform/audio/EventInstance.h"
#include "platform/audio/StudioTypes.h"

#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

class SoundEventData {
public:
    SoundEventData(std::string path, bool looping);
    SoundEventData(const SoundEventData&) = delete;
    SoundEventData& operator=(const SoundEventData&) = delete;
    // Releases the instance and the event's sample data.
    ~SoundEventData();

    static std::type_index GetType();

    // Starts the instance unless it is playing already; a one-shot is restarted every time.
    void Play();
    void Stop(FMOD_STUDIO_STOP_MODE mode);
    void SetPaused(bool paused);
    void SetVolume(float volume);
    // Ignored unless 0 <= index < the parameter count.
    void SetParamValue(int index, float value);
    void UpdatePlaybackState();

    FMOD::Studio::EventDescription* Description() { return &description; }
    FMOD::Studio::EventInstance* Instance() { return &instance; }
    std::int32_t* ParamCount() { return &paramCount; }
    FMOD_STUDIO_PLAYBACK_STATE* PlaybackState() { return &playbackState; }
    // The cached value of parameter i, or null when i is out of range.
    float* ParamValue(int i);
    std::vector<float>& ParamValueList() { return parameterValues; }
    bool Looping() const { return looping; }
    std::string Name() const { return name; }

private:
    void CreateDescription();
    void CreateInstance();

    std::string name;
    FMOD::Studio::EventDescription description;
    FMOD::Studio::EventInstance instance;
    std::vector<float> parameterValues;
    FMOD_STUDIO_PLAYBACK_STATE playbackState = FMOD::Studio::PlaybackState::Stopped;
    std::int32_t instanceCount = 0;
    std::int32_t paramCount = 0;
    bool looping; // kept for callers; the engine always passes false
};
