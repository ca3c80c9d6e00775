#pragma once
// Feeds one voice from a sample file a chunk at a time, so long music is never decoded whole: a few
// buffers are queued on the source and refilled as it finishes them. A loop wraps inside the decoder.

#include "platform/audio/SampleDecoder.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace FMOD::detail {

class Stream {
public:
    Stream(std::string file, bool loop);
    // Deletes the buffers: the source must have been stopped and its queue detached first.
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Opens the file `seconds` in and queues the first chunks on the source. False when the file cannot be
    // read; `problem` says why.
    bool Start(unsigned source, double seconds, std::string& problem);
    // Gives the source new chunks for those it has played; a source that ran dry is started again.
    void Refill(unsigned source);
    // A one-shot stream has been played to its end.
    bool Finished(unsigned source) const;
    // Seconds into the sample of what the source plays now.
    double Position(unsigned source) const;

private:
    static constexpr int kBuffers = 4;
    bool Fill(unsigned buffer);

    std::string file;
    bool loop;
    void* sound = nullptr; // SNDFILE
    SampleInfo info;
    std::int64_t readFrame = 0;
    bool atEnd = false;
    std::array<unsigned, kBuffers> buffers{};
    std::vector<unsigned> spare;
    std::deque<std::int64_t> queuedStarts; // the sample frame each queued buffer starts at
    std::vector<std::int16_t> chunk;
};

} // namespace FMOD::detail
