/*
 * Composes two stereo loops by placing synthesised notes on a beat grid. A Score turns beats into
 * seconds and mixes each sound into one long buffer; Finish folds that buffer into the loop and
 * sets its level, so it comes after every Add. Both pieces lay down chords and bass bar by bar,
 * then pass a note list to AddMelody, whose beats must fill the 16 bars.
 */
#include "tools/soundgen/Music.h"

#include <cmath>
#include <vector>

namespace soundgen {
namespace {

// One melody note: its length in beats and its MIDI number (0 is a rest).
struct Note {
    double beats;
    int midi;
};

// A piece is rendered longer than its loop; the tail that rings past the loop's end is folded back onto
// the beginning, so the loop has no seam.
class Score {
public:
    // At 90 beats a minute a beat is 0.667 s, so 16 bars loop after 42.67 s and the render buffer
    // holds 46.67 s. The bar count must be above zero, since Finish takes a remainder by the
    // loop's frame count.
    Score(double bpm, int bars)
        : beat(60.0 / bpm), loopSeconds(bars * 4 * beat), out(2, loopSeconds + kTail) {}

    double Beat() const { return beat; }
    void Add(const std::vector<float>& sound, double atBeat, float gain, float pan) {
        out.Mix(sound, atBeat * beat, gain, pan);
    }

    Buffer Finish() {
        Buffer loop(2, loopSeconds);
        const std::size_t frames = loop.Frames();
        // The remainder does the folding: at 90 beats a minute, sound at 43.0 s is added at about
        // 0.33 s. Levels are set only afterwards, because the folded tail can make the opening
        // louder.
        for (std::size_t i = 0; i < out.Frames(); ++i) {
            for (int c = 0; c < 2; ++c) {
                loop.At(i % frames, c) += out.At(i, c);
            }
        }
        loop.Normalize(0.8f);
        return loop;
    }

private:
    // Seconds of ringing kept past the loop's end. Anything longer is cut off by Mix, so the last
    // notes must die away within it.
    static constexpr double kTail = 4.0;
    // The constructor computes each of these three members from the ones before it, and members
    // are initialised in declaration order, so this order must stay.
    double beat;
    double loopSeconds;
    Buffer out;
};

// Plays the notes one after another, starting at beat 0. Each sound gets extra time to ring into
// the next: a 1.5-beat bell at 90 beats a minute lasts 1.0 + 1.2 = 2.2 s.
void AddMelody(Score& score, const std::vector<Note>& melody, bool bells) {
    double at = 0.0;
    for (const Note& note : melody) {
        if (note.midi > 0) {
            const double hz = MidiToHz(note.midi);
            const double seconds = note.beats * score.Beat();
            if (bells) {
                score.Add(Bell(hz, seconds + 1.2, 0.35), at, 0.32f, 0.15f);
            } else {
                score.Add(Pluck(hz, seconds + 0.4), at, 0.36f, -0.1f);
            }
        }
        // Rests advance the position too, so they leave a gap instead of pulling later notes
        // forward.
        at += note.beats;
    }
}

} // namespace

Buffer ComposeOpia() {
    Score score(90.0, 16);
    // Dm, Bb, F, C: two bars each, twice.
    const int chords[4][3] = {{50, 53, 57}, {46, 50, 53}, {53, 57, 60}, {48, 52, 55}};
    for (int bar = 0; bar < 16; bar += 2) {
        const int* chord = chords[(bar / 2) % 4];
        for (int voice = 0; voice < 3; ++voice) {
            // The pad is held for two bars plus one second, so its release overlaps the next
            // chord's attack. The three voices sit at pans -0.5, 0 and 0.5.
            score.Add(Pad(MidiToHz(chord[voice] + 12), 8 * score.Beat() + 1.0, 1.2, 1.5), bar * 4.0, 0.18f,
                      -0.5f + 0.5f * voice);
        }
        score.Add(Bass(MidiToHz(chord[0] - 12), 3.5 * score.Beat()), bar * 4.0, 0.45f, 0.0f);
        score.Add(Bass(MidiToHz(chord[0] - 12), 3.5 * score.Beat()), bar * 4.0 + 4.0, 0.4f, 0.0f);
        // Five semitones below the root is the fifth above the bass note: for the first chord the
        // bass plays 38 and this note is 45.
        score.Add(Bass(MidiToHz(chord[0] - 5), 1.5 * score.Beat()), bar * 4.0 + 6.0, 0.3f, 0.0f);
    }
    // The lengths add up to 64 beats, 32 for each pass of the chords. An edit must keep that
    // total, or the tune leaves a gap or runs over its own beginning.
    const std::vector<Note> melody = {
        {1.5, 69}, {0.5, 65}, {1, 67}, {1, 69}, {2, 74}, {1, 72},   {1, 69},   {1.5, 70}, {0.5, 69},
        {1, 67},   {1, 65},   {2, 67}, {1, 65}, {1, 62}, {1.5, 72}, {0.5, 69}, {1, 65},   {1, 69},
        {1, 72},   {1, 74},   {2, 72}, {1, 64}, {1, 67}, {1, 72},   {1, 70},   {3, 69},   {1, 0},
        {1.5, 74}, {0.5, 72}, {1, 69}, {1, 65}, {1, 67}, {1, 69},   {2, 74},   {1.5, 77}, {0.5, 74},
        {1, 70},   {1, 74},   {2, 72}, {1, 70}, {1, 69}, {1, 69},   {1, 72},   {1, 77},   {1, 76},
        {1, 74},   {1, 72},   {2, 69}, {1, 67}, {1, 64}, {1, 67},   {1, 72},   {3, 74},   {1, 0},
    };
    AddMelody(score, melody, true);
    return score.Finish();
}

Buffer ComposeDoug() {
    Score score(112.0, 16);
    // One generator serves every snare and hat, so each hit differs. Moving a hit or changing its
    // length alters the noise of those after it.
    Noise noise(0x0D06u);
    // Am, F, C, G: one bar each.
    const int roots[4] = {45, 41, 48, 43};
    // The thirds need their own table because the gap varies: 3 semitones above 45 in the minor
    // chord, 4 above the other roots.
    const int thirds[4] = {48, 45, 52, 47};
    for (int bar = 0; bar < 16; ++bar) {
        const int root = roots[bar % 4];
        const double at = bar * 4.0;
        score.Add(Bass(MidiToHz(root - 12), 1.8 * score.Beat()), at, 0.5f, 0.0f);
        score.Add(Bass(MidiToHz(root - 12), 0.9 * score.Beat()), at + 2.0, 0.45f, 0.0f);
        score.Add(Bass(MidiToHz(root - 5), 0.9 * score.Beat()), at + 3.0, 0.35f, 0.0f);
        score.Add(Pad(MidiToHz(root + 12), 4 * score.Beat(), 0.05, 0.6), at, 0.08f, -0.4f);
        score.Add(Pad(MidiToHz(thirds[bar % 4] + 12), 4 * score.Beat(), 0.05, 0.6), at, 0.08f, 0.4f);
        score.Add(Kick(), at, 0.55f, 0.0f);
        score.Add(Kick(), at + 2.0, 0.5f, 0.0f);
        score.Add(Snare(noise), at + 1.0, 0.22f, 0.1f);
        score.Add(Snare(noise), at + 3.0, 0.22f, 0.1f);
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Hits on the beat are louder than those between beats, which gives the pulse.
            score.Add(Hat(noise, 0.08), at + eighth * 0.5, eighth % 2 == 0 ? 0.12f : 0.07f, 0.35f);
        }
    }
    const std::vector<Note> phrase = {
        {0.5, 76}, {0.5, 69}, {0.5, 72}, {0.5, 76}, {1, 74},   {1, 72},   {0.5, 69}, {0.5, 72},
        {1, 77},   {0.5, 76}, {0.5, 74}, {1, 72},   {0.5, 67}, {0.5, 72}, {1, 76},   {1, 79},
        {1, 76},   {1.5, 74}, {0.5, 71}, {1, 67},   {1, 0},    {0.5, 81}, {0.5, 79}, {0.5, 76},
        {0.5, 72}, {1, 76},   {1, 69},   {1, 77},   {0.5, 76}, {0.5, 77}, {1, 81},   {1, 77},
        {0.5, 76}, {0.5, 74}, {0.5, 72}, {0.5, 76}, {1.5, 79}, {0.5, 76},
    };
    // The 28-beat phrase is played twice with a different 4-beat ending each time: 28 + 4 + 28 + 4
    // = 64 beats, exactly 16 bars.
    std::vector<Note> melody = phrase;
    melody.push_back({2, 74});
    melody.push_back({1, 71});
    melody.push_back({1, 74});
    melody.insert(melody.end(), phrase.begin(), phrase.end());
    melody.push_back({1, 72});
    melody.push_back({1, 71});
    melody.push_back({2, 69});
    AddMelody(score, melody, false);
    return score.Finish();
}

} // namespace soundgen
