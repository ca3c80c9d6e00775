#pragma once
// Reads sample files (WAV, FLAC, Ogg Vorbis; mono or stereo) through libsndfile.

#include "platform/audio/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FMOD::detail {

struct SampleInfo {
    int channels = 0;
    int rate = 0;
    std::int64_t frames = 0;
    double Seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
};

struct DecodedSample {
    SampleInfo info;
    std::vector<std::int16_t> pcm; // interleaved
};

// Opens the file and reads its header only. On failure `problem` says what is wrong with the file.
Result ProbeSample(const std::string& file, SampleInfo& info, std::string& problem);
// Decodes the whole file into 16-bit samples.
Result DecodeSample(const std::string& file, DecodedSample& sample, std::string& problem);

} // namespace FMOD::detail
