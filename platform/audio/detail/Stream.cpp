/*
 * Decodes a sample file into half-second pieces and keeps up to four of them queued on an OpenAL
 * source. Start() opens the file and queues the first pieces, then repeated Refill() calls take
 * back played buffers and fill them again through Fill(). readFrame follows the decoder, while
 * queuedStarts mirrors the source's queue so that Position() can turn the source's offset into
 * file time. Finished() relies on Refill() having emptied that mirror.
 */
#include "platform/audio/detail/Stream.h"

#include <AL/al.h>
#include <sndfile.h>
#include <utility>

namespace FMOD::detail {
namespace {

// Half a second per buffer: four of them carry the music over frames up to two seconds long.
constexpr double kChunkSeconds = 0.5;

SNDFILE* Handle(void* sound) {
    return static_cast<SNDFILE*>(sound);
}

} // namespace

Stream::Stream(std::string file, bool loop) : file(std::move(file)), loop(loop) {}

Stream::~Stream() {
    if (buffers[0] != 0) {
        alDeleteBuffers(kBuffers, buffers.data());
    }
    if (sound != nullptr) {
        sf_close(Handle(sound));
    }
}

bool Stream::Start(unsigned source, double seconds, std::string& problem) {
    if (ProbeSample(file, info, problem) != Result::Ok) {
        return false;
    }
    SF_INFO header{};
    sound = sf_open(file.c_str(), SFM_READ, &header);
    if (sound == nullptr) {
        problem = "the sample file cannot be opened for streaming";
        return false;
    }
    // An offset past the end wraps: 10 s into a 4 s sample starts at 2 s.
    readFrame = static_cast<std::int64_t>(seconds * info.rate) % info.frames;
    if (readFrame > 0 && sf_seek(Handle(sound), readFrame, SEEK_SET) < 0) {
        readFrame = 0;
        sf_seek(Handle(sound), 0, SEEK_SET);
    }
    chunk.resize(static_cast<std::size_t>(kChunkSeconds * info.rate) *
                 static_cast<std::size_t>(info.channels));
    // Clears any older error, so the check below sees only what alGenBuffers raised.
    alGetError();
    alGenBuffers(kBuffers, buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        buffers.fill(0);
        problem = "the output has no buffers left for streaming";
        return false;
    }
    // A looping source would repeat its queue and never report buffers as processed; loops are
    // made in Fill().
    alSourcei(source, AL_LOOPING, AL_FALSE);
    for (const unsigned buffer : buffers) {
        if (Fill(buffer)) {
            alSourceQueueBuffers(source, 1, &buffer);
        } else {
            spare.push_back(buffer);
        }
    }
    return !queuedStarts.empty();
}

bool Stream::Fill(unsigned buffer) {
    const std::int64_t wanted = static_cast<std::int64_t>(chunk.size()) / info.channels;
    const std::int64_t start = readFrame;
    std::int64_t got = 0;
    while (got < wanted && !atEnd) {
        const sf_count_t read =
            sf_readf_short(Handle(sound), chunk.data() + got * info.channels, wanted - got);
        got += read;
        readFrame += read;
        if (got < wanted) {
            // The end of the file (or of what decodes): a loop starts over, a one-shot is done.
            if (!loop || (read == 0 && readFrame == 0) || sf_seek(Handle(sound), 0, SEEK_SET) < 0) {
                // Reading nothing from frame 0 means the file yields no audio, so a loop ends here
                // instead of spinning forever.
                atEnd = true;
            }
            readFrame = 0;
        }
    }
    if (got == 0) {
        return false;
    }
    const ALenum format = info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, chunk.data(),
                 static_cast<ALsizei>(got * info.channels * static_cast<std::int64_t>(sizeof(std::int16_t))),
                 info.rate);
    queuedStarts.push_back(start);
    return true;
}

void Stream::Refill(unsigned source) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (!queuedStarts.empty()) {
            // Kept in step with the source's queue, oldest first, or Position() would add the
            // offset to the wrong start.
            queuedStarts.pop_front();
        }
        spare.push_back(buffer);
    }
    while (!spare.empty() && !atEnd) {
        const unsigned buffer = spare.back();
        if (!Fill(buffer)) {
            break;
        }
        // Taken out only after a successful fill, so a failed one leaves the buffer in spare.
        spare.pop_back();
        alSourceQueueBuffers(source, 1, &buffer);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED && !queuedStarts.empty()) {
        alSourcePlay(source); // ran dry during a long frame: go on with what is queued
    }
}

bool Stream::Finished(unsigned source) const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return atEnd && queuedStarts.empty() && state != AL_PLAYING && state != AL_PAUSED;
}

double Stream::Position(unsigned source) const {
    if (queuedStarts.empty() || info.rate <= 0) {
        return 0.0;
    }
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the front of the queue, played buffers included, and may cross a
    // loop: start 90000 plus offset 20000 in 100000 frames gives frame 10000.
    return static_cast<double>((queuedStarts.front() + offset) % info.frames) / info.rate;
}

} // namespace FMOD::detail
