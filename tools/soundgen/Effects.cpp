/*
 * Builds each effect as a mono list of float samples and returns them all as named buffers. A
 * builder layers tones and filtered noise, shapes them with decays or Envelope, and ends in Mono,
 * which sets the final loudness. Gains inside a builder therefore only balance its layers against
 * each other. Builders that use noise own a Noise with a fixed seed, so reordering MakeEffects
 * changes no sound.
 */
#include "tools/soundgen/Effects.h"

#include <cmath>

namespace soundgen {
namespace {

// Dividing the sample count by kRate gives a duration that the Buffer rounds back to the same
// number of frames, so nothing is cut. Normalize then scales the loudest sample to peak.
Buffer Mono(const std::vector<float>& signal, float peak) {
    Buffer out(1, static_cast<double>(signal.size()) / kRate);
    out.Mix(signal, 0.0, 1.0f);
    out.Normalize(peak);
    return out;
}

// Mixes from into to without ever lengthening it: samples that would land past the end are
// dropped. Callers must make the target long enough, and atSeconds must not be negative because it
// becomes an unsigned index.
void AddInto(std::vector<float>& to, const std::vector<float>& from, double atSeconds, float gain) {
    const std::size_t first = static_cast<std::size_t>(std::lround(atSeconds * kRate));
    for (std::size_t i = 0; i < from.size() && first + i < to.size(); ++i) {
        to[first + i] += gain * from[i];
    }
}

// The lantern drawing light in: an airy hum with a slow shimmer, made to loop.
Buffer LampSuck() {
    Noise noise(11);
    std::vector<float> out = Silence(2.2);
    BandPass filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The wobble runs from 0 to 1 twice a second. It moves the noise band between 900 and 1400
        // Hz and swells the hum between 0.6 and 1.0 of its level.
        const double wobble = 0.5 + 0.5 * std::sin(2.0 * kPi * 2.0 * t);
        const double hum = std::sin(2.0 * kPi * 220.0 * t) + 0.5 * std::sin(2.0 * kPi * 331.0 * t) +
                           0.25 * std::sin(2.0 * kPi * 441.5 * t);
        const float air = filter.Process(noise.Next(), 900.0 + 500.0 * wobble, 3.0);
        out[i] = static_cast<float>(0.25 * hum * (0.6 + 0.4 * wobble) + 0.9 * air);
    }
    // Folding 0.2 s away leaves a 2.0 s loop, in which 220, 331 and 441.5 Hz make 440, 662 and 883
    // whole cycles and the wobble makes 4. The tones thus meet in phase at the join and only the
    // noise is really blended. Changing a frequency or the length should keep these counts whole.
    MakeSeamless(out, 0.2);
    return Mono(out, 0.7f);
}

Buffer LampStop() {
    std::vector<float> out = Bell(MidiToHz(84), 0.9, 0.3);
    // The lower bell starts 0.09 s later and lasts 0.8 s, so it ends at 0.89 s, just inside the
    // 0.9 s of the first.
    AddInto(out, Bell(MidiToHz(79), 0.8, 0.3), 0.09, 0.8f);
    return Mono(out, 0.7f);
}

Buffer LampRelease() {
    Noise noise(12);
    std::vector<float> out = Swish(noise, 2500.0, 300.0, 0.8, 2.5);
    // The swish is faded before the glide is added, because Glide has already applied its own
    // envelope and would otherwise be faded twice.
    Envelope(out, 0.05, 0.6);
    AddInto(out, Glide(520.0, 260.0, 0.7, 0.02), 0.0, 0.25f);
    return Mono(out, 0.75f);
}

Buffer ReleaseParticles() {
    Noise noise(13);
    std::vector<float> out = Silence(1.4);
    for (int i = 0; i < 10; ++i) {
        // The draws for time and note stand in separate statements, which fixes their order; as
        // arguments of one call their order would be up to the compiler. A start before 0.9 s plus
        // a 0.45 s bell ends by 1.35 s, inside the 1.4 s buffer.
        const double at = 0.9 * noise.Unit();
        const double note = 88 + std::floor(noise.Unit() * 10.0);
        AddInto(out, Bell(MidiToHz(note), 0.45, 0.2), at, 0.4f + 0.4f * noise.Unit());
    }
    return Mono(out, 0.6f);
}

// A step in grass: a soft thud with a crunch of blades; `seed` makes each variant different.
Buffer GrassStep(std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> out = Silence(0.22);
    // Seeds 101 to 104 give cutoffs of 2600, 1800, 2200 and 2600 Hz. The first and last share a
    // filter setting and differ only in their noise.
    LowPass low(1800.0 + 400.0 * (seed % 3));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float n = noise.Next();
        // Most samples are held to a fifth of their level; the few that pass at full strength make
        // the crackle. Each frame uses two draws, one for the value and one for this choice.
        const float crunch = noise.Unit() > 0.97f ? n : 0.2f * n;
        out[i] = static_cast<float>(low.Process(crunch) * std::exp(-t * 22.0) +
                                    0.4 * std::sin(2.0 * kPi * 90.0 * t) * std::exp(-t * 40.0));
    }
    Envelope(out, 0.004, 0.05);
    return Mono(out, 0.6f);
}

// The platform plant stretching: a creaking, rising groan with a leafy rustle.
Buffer PlatformPlant() {
    Noise noise(14);
    std::vector<float> out = Silence(1.3);
    double phase = 0.0;
    BandPass rustle;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 110.0 + 60.0 * t + 8.0 * std::sin(2.0 * kPi * 7.0 * t);
        // The phase is summed step by step because the pitch changes. Using sin(2 pi hz t) with hz
        // = 110 + 60 t would sound at 110 + 120 t, rising twice as fast as intended.
        phase += 2.0 * kPi * hz / kRate;
        const double creak = std::sin(phase) + 0.5 * std::sin(2.0 * phase) + 0.3 * std::sin(3.0 * phase);
        out[i] = static_cast<float>(0.35 * creak * (0.6 + 0.4 * std::sin(2.0 * kPi * 13.0 * t)) +
                                    rustle.Process(noise.Next(), 2500.0, 2.0));
    }
    Envelope(out, 0.08, 0.4);
    return Mono(out, 0.6f);
}

// The noise band and the tone both sweep upwards; CurtainDown uses the same layering with falling
// sweeps.
Buffer CurtainUp() {
    Noise noise(15);
    std::vector<float> out = Swish(noise, 400.0, 2200.0, 0.9, 1.8);
    Envelope(out, 0.1, 0.5);
    AddInto(out, Glide(180.0, 360.0, 0.8, 0.1), 0.05, 0.3f);
    return Mono(out, 0.6f);
}

Buffer CurtainDown() {
    Noise noise(16);
    std::vector<float> out = Swish(noise, 2200.0, 350.0, 0.9, 1.8);
    Envelope(out, 0.05, 0.5);
    AddInto(out, Glide(360.0, 170.0, 0.8, 0.05), 0.05, 0.3f);
    return Mono(out, 0.6f);
}

Buffer BouncePlant() {
    std::vector<float> out = Silence(0.7);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Leaving out the 11 Hz wobble, the pitch springs from 180 Hz to about 400 Hz near 0.13 s,
        // then sags to about 260 Hz by the end.
        const double hz = 180.0 + 320.0 * (1.0 - std::exp(-t * 18.0)) * std::exp(-t * 2.0) +
                          25.0 * std::sin(2.0 * kPi * 11.0 * t) * std::exp(-t * 3.0);
        phase += 2.0 * kPi * hz / kRate;
        out[i] = static_cast<float>((std::sin(phase) + 0.3 * std::sin(2.0 * phase)) * std::exp(-t * 5.0));
    }
    Envelope(out, 0.005, 0.2);
    return Mono(out, 0.7f);
}

Buffer BrambleEat() {
    Noise noise(17);
    std::vector<float> out = Silence(0.7);
    // Each bite lasts 0.25 s, so the second overlaps the last 0.03 s of the first. The filter
    // starts fresh for each bite while the noise runs on, so the two have the same shape but
    // different grain.
    for (const double at : {0.0, 0.22}) {
        std::vector<float> bite = Silence(0.25);
        LowPass low(1200.0);
        for (std::size_t i = 0; i < bite.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            bite[i] = static_cast<float>(low.Process(noise.Next()) * 2.0 * std::exp(-t * 14.0) +
                                         0.8 * std::sin(2.0 * kPi * (70.0 + 60.0 * std::exp(-t * 30.0)) * t) *
                                             std::exp(-t * 12.0));
        }
        AddInto(out, bite, at, 1.0f);
    }
    Envelope(out, 0.003, 0.15);
    return Mono(out, 0.75f);
}

Buffer MenuSwitch() {
    std::vector<float> out = Bell(MidiToHz(81), 0.12, 0.2);
    Envelope(out, 0.002, 0.05);
    return Mono(out, 0.5f);
}

Buffer MenuSelect() {
    std::vector<float> out = Bell(MidiToHz(76), 0.3, 0.25);
    // This bell would end at 0.32 s and loses its last 0.02 s to the 0.3 s buffer. The Envelope
    // that follows fades both bells together and hides the cut.
    AddInto(out, Bell(MidiToHz(83), 0.25, 0.25), 0.07, 0.9f);
    Envelope(out, 0.002, 0.08);
    return Mono(out, 0.55f);
}

Buffer JournalEntry() {
    Noise noise(18);
    std::vector<float> out = Swish(noise, 3000.0, 1200.0, 0.35, 1.2);
    Envelope(out, 0.03, 0.25);
    // AddInto cannot lengthen its target, so the 0.35 s swish is copied into a longer buffer that
    // has room for the bells, the later of which ends at 1.02 s.
    std::vector<float> whole = Silence(1.1);
    AddInto(whole, out, 0.0, 0.6f);
    AddInto(whole, Bell(MidiToHz(79), 0.8, 0.3), 0.2, 0.5f);
    AddInto(whole, Bell(MidiToHz(86), 0.7, 0.3), 0.32, 0.4f);
    return Mono(whole, 0.6f);
}

Buffer CollectSample() {
    std::vector<float> out = Silence(1.0);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        // The notes start 0.08 s apart and ring over each other; the last runs from 0.24 to 0.84
        // s.
        AddInto(out, Bell(MidiToHz(notes[i]), 0.6, 0.25), 0.08 * i, 0.6f);
    }
    return Mono(out, 0.6f);
}

} // namespace

std::vector<NamedSound> MakeEffects() {
    std::vector<NamedSound> effects;
    effects.push_back({"lamp_suck", LampSuck()});
    effects.push_back({"lamp_stop", LampStop()});
    effects.push_back({"lamp_release", LampRelease()});
    effects.push_back({"release_particles", ReleaseParticles()});
    // The loop number names the file and also picks the seed, so footstep_grass_1 is made from
    // seed 101.
    for (std::uint32_t i = 1; i <= 4; ++i) {
        effects.push_back({"footstep_grass_" + std::to_string(i), GrassStep(100 + i)});
    }
    effects.push_back({"platform_plant", PlatformPlant()});
    effects.push_back({"curtain_up", CurtainUp()});
    effects.push_back({"curtain_down", CurtainDown()});
    effects.push_back({"bounce_plant", BouncePlant()});
    effects.push_back({"bramble_eat", BrambleEat()});
    effects.push_back({"menu_switch", MenuSwitch()});
    effects.push_back({"menu_select", MenuSelect()});
    effects.push_back({"journal_entry", JournalEntry()});
    effects.push_back({"collect_sample", CollectSample()});
    return effects;
}

} // namespace soundgen
