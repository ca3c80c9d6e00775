/*
 * Wraps one sound event: the constructor looks up its description by path, creates the single
 * instance and caches its parameter values. The other operations act on that instance and return
 * early when its handle is not valid. Failures go through FMODCommon, so the studio system has to
 * be initialized before an object is made.
 */
#include "engine/audio/SoundEventData.h"

#include "engine/audio/FMODCommon.h"

#include <utility>

namespace {

void ErrorCheck(FMOD_RESULT result) {
    FMODCommon::ErrorCheck(result);
}

} // namespace

SoundEventData::SoundEventData(std::string path, bool looping) : name(std::move(path)), looping(looping) {
    CreateDescription();
    if (description.isValid()) {
        CreateInstance();
    }
}

SoundEventData::~SoundEventData() {
    // The system may already be released; then the event is gone with it.
    if (description.isValid()) {
        // Instances go first, then the sample data they play from.
        ErrorCheck(description.releaseAllInstances());
        ErrorCheck(description.unloadSampleData());
    }
}

std::type_index SoundEventData::GetType() {
    static const std::type_index type(typeid(SoundEventData));
    return type;
}

void SoundEventData::CreateDescription() {
    FMODCommon::ErrorCheck(FMODCommon::system.getEvent(name.c_str(), &description), name);
}

void SoundEventData::CreateInstance() {
    ErrorCheck(description.createInstance(&instance));
    ErrorCheck(instance.getParameterCount(&paramCount));
    for (int i = 0; i < paramCount; ++i) {
        float value = 0.0f;
        // A failed read is printed and a value is still pushed, so position i in the list stays
        // parameter i.
        ErrorCheck(instance.getParameterValueByIndex(i, &value, nullptr));
        parameterValues.push_back(value);
    }
    ErrorCheck(description.getInstanceCount(&instanceCount));
}

void SoundEventData::Play() {
    if (!instance.isValid()) {
        return;
    }
    // The state is asked for afresh, because the cached one is only as recent as the last Play or
    // UpdatePlaybackState.
    ErrorCheck(instance.getPlaybackState(&playbackState));
    bool oneshot = false;
    ErrorCheck(description.isOneshot(&oneshot));
    // A sustained event in state Playing is left alone, while one in another state, such as
    // Stopped, is started. A one-shot is started in either case.
    if (playbackState != FMOD::Studio::PlaybackState::Playing || oneshot) {
        ErrorCheck(instance.start());
    }
}

void SoundEventData::Stop(FMOD_STUDIO_STOP_MODE mode) {
    if (instance.isValid()) {
        ErrorCheck(instance.stop(mode));
    }
}

void SoundEventData::SetPaused(bool paused) {
    if (instance.isValid()) {
        ErrorCheck(instance.setPaused(paused));
    }
}

void SoundEventData::SetVolume(float volume) {
    if (instance.isValid()) {
        ErrorCheck(instance.setVolume(volume));
    }
}

void SoundEventData::SetParamValue(int index, float value) {
    if (!instance.isValid() || index < 0 || index >= paramCount) {
        return;
    }
    ErrorCheck(instance.setParameterValueByIndex(index, value));
    // The cache takes the new value even when the call above reported an error.
    parameterValues[static_cast<std::size_t>(index)] = value;
}

void SoundEventData::UpdatePlaybackState() {
    if (instance.isValid()) {
        ErrorCheck(instance.getPlaybackState(&playbackState));
    }
}

float* SoundEventData::ParamValue(int i) {
    // The list's size is tested too, because ParamValueList and ParamCount give callers write
    // access and the two can drift apart.
    if (i < 0 || i >= paramCount || static_cast<std::size_t>(i) >= parameterValues.size()) {
        return nullptr;
    }
    return &parameterValues[static_cast<std::size_t>(i)];
}
