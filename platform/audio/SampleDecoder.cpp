/*
 * Opens sound files through libsndfile, checks their headers and decodes them to interleaved
 * 16-bit samples. Probing and decoding share the same checks, so a header that fails one fails the
 * other with the same result. SoundFile holds the libsndfile handle for the length of one call and
 * closes it on every return path.
 */
#include "platform/audio/SampleDecoder.h"

#include <filesystem>
#include <sndfile.h>

namespace FMOD::detail {
namespace {

// Counted in frames, so the time depends on the rate: 28,800,000 frames are ten minutes at 48 kHz
// and five at 96 kHz.
constexpr std::int64_t kMaxFrames =
    std::int64_t{48000} * 60 * 10; // ten minutes: anything longer is a bad file

class SoundFile {
public:
    explicit SoundFile(const std::string& file) { handle = sf_open(file.c_str(), SFM_READ, &info); }
    ~SoundFile() {
        if (handle != nullptr) {
            sf_close(handle);
        }
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    SNDFILE* handle = nullptr;
    SF_INFO info{};
};

Result Open(const std::string& file, SoundFile& sound, SampleInfo& info, std::string& problem) {
    std::error_code error;
    // Tested before the handle so that a missing file answers FileNotFound; its open has already
    // failed by then and would read as BadSample.
    if (!std::filesystem::is_regular_file(file, error)) {
        problem = "the sample file does not exist";
        return Result::FileNotFound;
    }
    if (sound.handle == nullptr) {
        problem = std::string("not a sound file libsndfile can read (") + sf_strerror(nullptr) + ")";
        return Result::BadSample;
    }
    const int major = sound.info.format & SF_FORMAT_TYPEMASK;
    const int minor = sound.info.format & SF_FORMAT_SUBMASK;
    const bool container = major == SF_FORMAT_WAV || major == SF_FORMAT_FLAC || major == SF_FORMAT_OGG;
    // Ogg is the one container whose codec is checked, since it can carry others than Vorbis.
    if (!container || (major == SF_FORMAT_OGG && minor != SF_FORMAT_VORBIS)) {
        problem = "unsupported format: samples are WAV, FLAC or Ogg Vorbis";
        return Result::UnsupportedFormat;
    }
    if (sound.info.channels < 1 || sound.info.channels > 2) {
        problem = "unsupported format: samples are mono or stereo";
        return Result::UnsupportedFormat;
    }
    if (sound.info.frames <= 0 || sound.info.frames > kMaxFrames || sound.info.samplerate < 8000 ||
        sound.info.samplerate > 192000) {
        problem = "the sample is empty, too long or has an implausible rate";
        return Result::BadSample;
    }
    info.channels = sound.info.channels;
    info.rate = sound.info.samplerate;
    info.frames = sound.info.frames;
    return Result::Ok;
}

} // namespace

Result ProbeSample(const std::string& file, SampleInfo& info, std::string& problem) {
    SoundFile sound(file);
    return Open(file, sound, info, problem);
}

Result DecodeSample(const std::string& file, DecodedSample& sample, std::string& problem) {
    SoundFile sound(file);
    if (const Result opened = Open(file, sound, sample.info, problem); opened != Result::Ok) {
        return opened;
    }
    // One value per frame and channel: 1,000 stereo frames need 2,000.
    sample.pcm.assign(static_cast<std::size_t>(sample.info.frames * sample.info.channels), 0);
    const sf_count_t read = sf_readf_short(sound.handle, sample.pcm.data(), sample.info.frames);
    if (read <= 0) {
        problem = "the sample data cannot be decoded (truncated or corrupt)";
        sample.pcm.clear();
        return Result::BadSample;
    }
    // A file cut short decodes what is there.
    sample.info.frames = read;
    // Drops the zeros past the last decoded frame, keeping pcm.size() equal to frames times
    // channels.
    sample.pcm.resize(static_cast<std::size_t>(read * sample.info.channels));
    return Result::Ok;
}

} // namespace FMOD::detail
