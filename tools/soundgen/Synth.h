#pragma once
// Small deterministic synthesis kit: every sound of the demo project is computed from these, with a seeded
// noise source, so two runs give the same samples bit for bit.

#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Interleaved float samples in [-1, 1].
struct Buffer {
    int channels = 1;
    std::vector<float> data;

    Buffer(int channels, double seconds);
    std::size_t Frames() const { return data.size() / static_cast<std::size_t>(channels); }
    float& At(std::size_t frame, int channel) {
        return data[frame * static_cast<std::size_t>(channels) + channel];
    }
    // Adds a mono signal at `start` seconds, panned (-1 left .. 1 right); frames past the end are dropped.
    void Mix(const std::vector<float>& mono, double start, float gain, float pan = 0.0f);
    // Scales so the loudest sample reaches `peak`.
    void Normalize(float peak);
};

// xorshift32: the same sequence for the same seed everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed != 0 ? seed : 1u) {}
    float Next(); // in [-1, 1)
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    std::uint32_t state;
};

// One-pole low-pass; `cutoff` in hertz.
class LowPass {
public:
    explicit LowPass(double cutoff) { Set(cutoff); }
    void Set(double cutoff);
    float Process(float x) {
        y += a * (x - y);
        return y;
    }

private:
    float a = 0.0f;
    float y = 0.0f;
};

// State-variable band-pass; `q` above 0.5.
class BandPass {
public:
    float Process(float x, double centre, double q);

private:
    float low = 0.0f;
    float band = 0.0f;
};

double MidiToHz(double note);
std::vector<float> Silence(double seconds);

// A bell-like tone of a few decaying partials.
std::vector<float> Bell(double hz, double seconds, double brightness);
// A plucked string: partials with faster decays the higher they are.
std::vector<float> Pluck(double hz, double seconds);
// A soft pad: detuned partials under a slow attack and release.
std::vector<float> Pad(double hz, double seconds, double attack, double release);
// A round bass note.
std::vector<float> Bass(double hz, double seconds);
std::vector<float> Kick();
std::vector<float> Hat(Noise& noise, double seconds);
std::vector<float> Snare(Noise& noise);
// A sine gliding from `fromHz` to `toHz` (exponentially), with an attack-decay envelope.
std::vector<float> Glide(double fromHz, double toHz, double seconds, double attack);
// Band-passed noise whose centre moves from `fromHz` to `toHz`.
std::vector<float> Swish(Noise& noise, double fromHz, double toHz, double seconds, double q);

// Applies a linear attack and an exponential-looking release to a signal in place.
void Envelope(std::vector<float>& signal, double attack, double release);
// Makes the end flow into the start: the last `overlap` seconds are crossfaded into the beginning and cut.
void MakeSeamless(std::vector<float>& signal, double overlap);

} // namespace soundgen
