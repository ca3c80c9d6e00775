/*
 * Captures what OpenAL Soft plays and turns it into numbers a test can assert on. A static object
 * writes the library's configuration file during static initialisation and names it in the
 * environment, so it has to exist before a device is opened. Reading opens the output file afresh
 * on each call, finds the samples behind the RIFF header and returns one channel. The measuring
 * functions work only on that vector and turn seconds into indices with the same rate the
 * configuration requests. WriteTone goes the other way and produces input files at that rate.
 */
#include "tests/support/audio/WaveOutput.h"

#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sndfile.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace audiotest {
namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct Configuration {
    // Declaration order matters: folder is initialised from scratch, and the constructor body
    // builds on folder.
    testsupport::ScratchFolder scratch{"audio"};
    std::string folder = scratch.Path().string();
    std::string file;

    Configuration() {
        file = folder + "/output.wav";
        const std::string conf = folder + "/alsoft.conf";
        std::ofstream out(conf);
        out << "drivers=wave\nfrequency=" << kRate
            << "\nchannels=stereo\nsample-type=float32\n[wave]\nfile=" << file << "\n";
        // Flushes the text to the file before the environment points the library at it.
        out.close();
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::setenv("ALSOFT_LOGLEVEL", "0", 1);
    }
};

// Set up during static initialisation, before any test can open a device.
Configuration configuration;

struct Layout {
    std::size_t dataOffset = 0;
    int channels = 0;
    int bits = 0;
};

// The top byte is widened to unsigned before the shift, since a promoted int shifted by 24 could
// reach the sign bit. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Walks the RIFF chunks until "data". The size field of the data chunk is not consulted, because
// Read takes everything from dataOffset to the end of the file.
bool ReadLayout(const std::vector<unsigned char>& bytes, Layout& layout) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        return false;
    }
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Le32(&bytes[at + 4]);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && at + 8 + 16 <= bytes.size()) {
            layout.channels = bytes[at + 10] | (bytes[at + 11] << 8);
            layout.bits = bytes[at + 22] | (bytes[at + 23] << 8);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            layout.dataOffset = at + 8;
            // The format chunk must have come first; otherwise channels is still 0 and the file is
            // rejected.
            return layout.channels > 0 && layout.bits == 32;
        }
        // RIFF pads odd-sized chunks to an even length: a size of 5 advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    return false;
}

std::vector<unsigned char> ReadBytes() {
    std::ifstream in(configuration.file, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Clamps at both ends, so a time before the start gives 0 and one past the end gives size, which
// is valid only as an exclusive bound.
std::size_t Index(double seconds, std::size_t size) {
    const double frame = std::max(0.0, seconds * kRate);
    return std::min(static_cast<std::size_t>(frame), size);
}

} // namespace

const std::string& WaveOutput::Folder() {
    return configuration.folder;
}

const std::string& WaveOutput::File() {
    return configuration.file;
}

int WaveOutput::Rate() {
    return kRate;
}

std::vector<float> WaveOutput::Read() {
    const std::vector<unsigned char> bytes = ReadBytes();
    Layout layout;
    if (!ReadLayout(bytes, layout)) {
        return {};
    }
    const std::size_t frameBytes = static_cast<std::size_t>(layout.channels) * 4;
    // Integer division drops a frame that is only partly written: 804 bytes of stereo floats give
    // 100 frames.
    const std::size_t frames = (bytes.size() - layout.dataOffset) / frameBytes;
    std::vector<float> left(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        std::memcpy(&left[i], &bytes[layout.dataOffset + i * frameBytes], 4);
    }
    return left;
}

std::size_t WaveOutput::Frames() {
    std::error_code error;
    // With the error_code overload a file that does not exist yet counts as 0 frames instead of
    // throwing, and polling needs no read of the contents.
    const auto size = std::filesystem::file_size(configuration.file, error);
    // The header of the wave writer's stereo float output is 68 bytes.
    return error || size < 68 ? 0 : static_cast<std::size_t>((size - 68) / 8);
}

// Checks the condition before the deadline, so one that already holds succeeds without a step. The
// deadline is looked at only between steps and cannot interrupt a step that blocks.
bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done, double deadlineSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(deadlineSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool PumpUntilFrames(const std::function<void()>& step, std::size_t frames) {
    return PumpUntil(step, [frames] { return WaveOutput::Frames() >= frames; });
}

float Rms(const std::vector<float>& samples, double from, double to) {
    const std::size_t a = Index(from, samples.size());
    const std::size_t b = Index(to, samples.size());
    if (b <= a) {
        return 0.0f;
    }
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)));
}

// Correlates with a cosine and a sine so that the phase of the tone does not matter. A sine of
// amplitude 0.5 over 4410 samples at 440 Hz sums to about 0.5 * 4410 / 2, and the factor 2 with
// the division restores 0.5.
float ToneAmplitude(const std::vector<float>& samples, double from, double to, double hz) {
    const std::size_t a = Index(from, samples.size());
    const std::size_t b = Index(to, samples.size());
    if (b <= a) {
        return 0.0f;
    }
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = a; i < b; ++i) {
        const double phase = 2.0 * kPi * hz * static_cast<double>(i) / kRate;
        re += samples[i] * std::cos(phase);
        im += samples[i] * std::sin(phase);
    }
    return static_cast<float>(2.0 * std::sqrt(re * re + im * im) / static_cast<double>(b - a));
}

// Windows overlap by half and must fit wholly inside the samples. The result is the start of the
// first loud window, so it can lie slightly before the sound itself.
double FirstSound(const std::vector<float>& samples, double from, float threshold) {
    for (double t = from; t + 0.01 <= static_cast<double>(samples.size()) / kRate; t += 0.005) {
        if (Rms(samples, t, t + 0.01) > threshold) {
            return t;
        }
    }
    return -1.0;
}

// Scans to the end because a later window may be loud again, and returns the end of the last loud
// window rather than its start.
double LastSound(const std::vector<float>& samples, double from, float threshold) {
    double last = -1.0;
    for (double t = from; t + 0.01 <= static_cast<double>(samples.size()) / kRate; t += 0.005) {
        if (Rms(samples, t, t + 0.01) > threshold) {
            last = t + 0.01;
        }
    }
    return last;
}

void WriteTone(const std::string& file, double hz, double seconds, double amplitude, double silence) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (out == nullptr) {
        throw std::runtime_error("cannot write " + file);
    }
    const auto toneFrames = static_cast<std::size_t>(seconds * kRate);
    // Zero-filled, so the frames after the tone are already the requested silence.
    std::vector<float> data(toneFrames + static_cast<std::size_t>(silence * kRate), 0.0f);
    for (std::size_t i = 0; i < toneFrames; ++i) {
        data[i] = static_cast<float>(amplitude * std::sin(2.0 * kPi * hz * static_cast<double>(i) / kRate));
    }
    sf_writef_float(out, data.data(), static_cast<sf_count_t>(data.size()));
    sf_close(out);
}

} // namespace audiotest
