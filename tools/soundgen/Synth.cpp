/*
 * Makes the raw sounds: noise, filters, instruments and the stereo or mono Buffer they are mixed
 * into. Instruments start from Silence, compute one sample per frame from its time, and return a
 * mono vector that the caller places with Buffer::Mix. Noise and filters carry state from sample
 * to sample, so the order of calls shapes the result. Nothing here limits levels while mixing;
 * Normalize does that at the end.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Rounding to the nearest frame lets a duration computed as frames / kRate return the same count,
// where truncation could lose one. Seconds must not be negative.
std::size_t FramesOf(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

} // namespace

Buffer::Buffer(int channelCount, double seconds)
    : channels(channelCount), data(FramesOf(seconds) * static_cast<std::size_t>(channelCount), 0.0f) {}

// Adds to what is already there and drops whatever runs past the end. Pan goes from -1 (left) to 1
// (right) along a quarter circle, so the total power stays constant: at 0 both sides get 0.707 of
// the gain. A one-channel buffer ignores pan and takes the full gain.
void Buffer::Mix(const std::vector<float>& mono, double start, float gain, float pan) {
    const std::size_t first = FramesOf(start);
    const float left = gain * static_cast<float>(std::cos((pan + 1.0) * kPi / 4.0));
    const float right = gain * static_cast<float>(std::sin((pan + 1.0) * kPi / 4.0));
    for (std::size_t i = 0; i < mono.size() && first + i < Frames(); ++i) {
        if (channels == 1) {
            At(first + i, 0) += gain * mono[i];
        } else {
            At(first + i, 0) += left * mono[i];
            At(first + i, 1) += right * mono[i];
        }
    }
}

void Buffer::Normalize(float peak) {
    float loudest = 0.0f;
    for (const float s : data) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // A silent buffer stays as it is, which avoids dividing by zero. One factor serves all
    // channels, so the stereo balance is kept: a loudest sample of 1.6 and a peak of 0.8 halve
    // everything.
    if (loudest > 0.0f) {
        for (float& s : data) {
            s *= peak / loudest;
        }
    }
}

// A xorshift generator: the same seed gives the same sequence. The state must never be zero,
// because the shifts would keep it there. Dividing by 2 to the 31st maps a 32-bit state onto -1 to
// 1.
float Noise::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

void LowPass::Set(double cutoff) {
    a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoff / kRate));
}

float BandPass::Process(float x, double centre, double q) {
    // The cap at a sixth of the sample rate keeps f at or below 2 sin(pi / 6) = 1, since this kind
    // of filter becomes unstable when f grows too large. The centre may change on every call,
    // which is how sweeps are made.
    const float f = static_cast<float>(2.0 * std::sin(kPi * std::min(centre, kRate / 6.0) / kRate));
    // A higher q means less damping and a narrower, more ringing band; q must not be zero.
    const float damping = static_cast<float>(1.0 / q);
    const float high = x - low - damping * band;
    band += f * high;
    low += f * band;
    return band;
}

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz. Fractional notes work too.
double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::vector<float> Silence(double seconds) {
    return std::vector<float>(FramesOf(seconds), 0.0f);
}

std::vector<float> Bell(double hz, double seconds, double brightness) {
    // The upper ratios are slightly off whole multiples, which gives the metallic colour of a
    // bell.
    static constexpr double kRatios[] = {1.0, 2.0, 3.01, 4.17, 5.43};
    std::vector<float> out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        double amplitude = 1.0;
        for (const double ratio : kRatios) {
            // The decay is scaled by the length, so a bell of any duration fades alike: the lowest
            // partial ends at exp(-4.5), about 1 percent. Higher partials die sooner, and each
            // starts at brightness times the one before.
            v += amplitude * std::sin(2.0 * kPi * hz * ratio * t) *
                 std::exp(-t * (2.5 + 2.0 * ratio) / seconds);
            amplitude *= brightness;
        }
        // A 2.5 ms ramp softens the start, which would otherwise click.
        out[i] = static_cast<float>(v * std::min(1.0, t * 400.0));
    }
    return out;
}

std::vector<float> Pluck(double hz, double seconds) {
    std::vector<float> out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (int k = 1; k <= 6; ++k) {
            v += std::sin(2.0 * kPi * hz * k * t) * std::exp(-t * (3.0 + 2.2 * k)) / k;
        }
        out[i] = static_cast<float>(v * std::min(1.0, t * 600.0));
    }
    // Decay here runs in real seconds, so a short note is still audible at its end and needs a
    // fade. The fade is at most a quarter of the note: 0.1 s gets 0.025 s.
    Envelope(out, 0.0, std::min(0.05, seconds / 4.0));
    return out;
}

std::vector<float> Pad(double hz, double seconds, double attack, double release) {
    // These offsets are in semitones, as the division by 12 below shows. Three copies this close
    // in pitch beat slowly against each other and thicken the sound.
    static constexpr double kDetune[] = {-0.07, 0.0, 0.06};
    std::vector<float> out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (const double cents : kDetune) {
            const double f = hz * std::pow(2.0, cents / 12.0);
            v += std::sin(2.0 * kPi * f * t) + 0.3 * std::sin(4.0 * kPi * f * t) +
                 0.12 * std::sin(6.0 * kPi * f * t);
        }
        out[i] = static_cast<float>(v / 4.0);
    }
    Envelope(out, attack, release);
    return out;
}

std::vector<float> Bass(double hz, double seconds) {
    std::vector<float> out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v = std::sin(2.0 * kPi * hz * t) + 0.35 * std::sin(4.0 * kPi * hz * t);
        out[i] = static_cast<float>(v * std::exp(-t * 2.5));
    }
    // A half-second note has decayed only to about 0.3 by its end, so the release is needed to
    // avoid a click.
    Envelope(out, 0.005, 0.08);
    return out;
}

std::vector<float> Kick() {
    std::vector<float> out = Silence(0.35);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch drops from 155 Hz towards 45 Hz, and summing the phase keeps the wave
        // continuous while it does.
        phase += 2.0 * kPi * (45.0 + 110.0 * std::exp(-t * 30.0)) / kRate;
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t * 9.0));
    }
    return out;
}

std::vector<float> Hat(Noise& noise, double seconds) {
    std::vector<float> out = Silence(seconds);
    LowPass low(6000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float n = noise.Next();
        // Subtracting the low-passed noise from the noise itself leaves only the high part.
        out[i] = static_cast<float>((n - low.Process(n)) * std::exp(-t * 60.0));
    }
    return out;
}

std::vector<float> Snare(Noise& noise) {
    std::vector<float> out = Silence(0.25);
    LowPass low(3500.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double body = 0.5 * std::sin(2.0 * kPi * 190.0 * t) * std::exp(-t * 25.0);
        out[i] = static_cast<float>(low.Process(noise.Next()) * std::exp(-t * 18.0) + body);
    }
    return out;
}

std::vector<float> Glide(double fromHz, double toHz, double seconds, double attack) {
    std::vector<float> out = Silence(seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        // The pitch moves by equal ratios in equal times: from 520 to 260 Hz the halfway point is
        // about 368 Hz, not 390. Both frequencies must be above zero.
        phase += 2.0 * kPi * fromHz * std::pow(toHz / fromHz, u) / kRate;
        out[i] = static_cast<float>(std::sin(phase) + 0.2 * std::sin(2.0 * phase));
    }
    // The release takes all the time after the attack, so the tone never holds at full level. The
    // attack must not be longer than the sound.
    Envelope(out, attack, seconds - attack);
    return out;
}

// Sweeps the filter's centre in the same way as Glide sweeps its pitch. It applies no fade, so
// callers shape the result with Envelope.
std::vector<float> Swish(Noise& noise, double fromHz, double toHz, double seconds, double q) {
    std::vector<float> out = Silence(seconds);
    BandPass filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        out[i] = filter.Process(noise.Next(), fromHz * std::pow(toHz / fromHz, u), q);
    }
    return out;
}

// Fades in along a straight line and out along a square: halfway through the release the gain is
// 0.25. Where the two overlap in a short signal their gains multiply. A time of zero skips that
// fade, so neither division can meet a zero.
void Envelope(std::vector<float>& signal, double attack, double release) {
    const std::size_t attackFrames = FramesOf(attack);
    const std::size_t releaseFrames = std::min(FramesOf(release), signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        double gain = 1.0;
        if (i < attackFrames) {
            gain *= static_cast<double>(i) / static_cast<double>(attackFrames);
        }
        const std::size_t fromEnd = signal.size() - i;
        if (fromEnd <= releaseFrames) {
            const double u = static_cast<double>(fromEnd) / static_cast<double>(releaseFrames);
            gain *= u * u;
        }
        signal[i] = static_cast<float>(signal[i] * gain);
    }
}

void MakeSeamless(std::vector<float>& signal, double overlap) {
    // At most half the signal is used, so the head and the tail being blended never overlap.
    const std::size_t n = std::min(FramesOf(overlap), signal.size() / 2);
    const std::size_t body = signal.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        // The first sample becomes the one at body, which directly followed the sample that is
        // last after the cut, so the wave runs on smoothly when it repeats. From there the tail
        // fades into the original opening.
        signal[i] = signal[i] * u + signal[body + i] * (1.0f - u);
    }
    signal.resize(body);
}

} // namespace soundgen
