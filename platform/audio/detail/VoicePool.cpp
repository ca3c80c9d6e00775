#include "platform/audio/detail/VoicePool.h"

#include <AL/al.h>

namespace FMOD::detail {

void VoicePool::Reset(int newCapacity) {
    free.clear();
    all.clear();
    created = 0;
    capacity = newCapacity;
}

unsigned VoicePool::Acquire() {
    if (!free.empty()) {
        const unsigned source = free.back();
        free.pop_back();
        return source;
    }
    if (created >= capacity) {
        return 0;
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
        capacity = created; // the device offers no more
        return 0;
    }
    // Every voice plays at the listener: the game's sound is not positioned.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // A source's gain stops at 1 unless its maximum is raised: volumes are linear factors up to 16.
    alSourcef(source, AL_MAX_GAIN, kMaxGain);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    all.push_back(source);
    ++created;
    return source;
}

void VoicePool::Release(unsigned source) {
    if (source == 0) {
        return;
    }
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    free.push_back(source);
}

void VoicePool::DestroyAll() {
    for (const unsigned source : all) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    if (!all.empty()) {
        alDeleteSources(static_cast<ALsizei>(all.size()), all.data());
    }
    Reset(capacity);
}

} // namespace FMOD::detail
