#pragma once
// OpenAL Soft's wave-file output for sound tests. Linking this file configures the process, before main,
// with a private configuration (drivers=wave) whose output file lies in a scratch folder of the working
// directory; every output device opened afterwards writes its mix there, from its first frame, in real
// time. Reading the file back gives what would have been heard.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace audiotest {

class WaveOutput {
public:
    static const std::string& Folder(); // the scratch folder, removed at exit
    static const std::string& File();
    // The left channel of everything written so far (the layer plays nothing off centre), as floats.
    static std::vector<float> Read();
    static std::size_t Frames();
    static int Rate();
};

// Calls `step` (one frame of the code under test) until `done` holds. The deadline only turns a hang into
// a failure; tests never rely on it passing.
bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done,
               double deadlineSeconds = 30.0);

// Calls `step` until the output holds at least `frames` frames.
bool PumpUntilFrames(const std::function<void()>& step, std::size_t frames);

// Measurements over [from, to) seconds of the captured output.
float Rms(const std::vector<float>& samples, double from, double to);
// The amplitude of the component at `hz` (a pure sine of amplitude a gives about a).
float ToneAmplitude(const std::vector<float>& samples, double from, double to, double hz);
// The first and last time the level over 10 ms windows exceeds `threshold`, from `from` on; -1 if never.
double FirstSound(const std::vector<float>& samples, double from, float threshold = 0.02f);
double LastSound(const std::vector<float>& samples, double from, float threshold = 0.02f);

// Writes a 16-bit mono WAV sine at 44100 Hz: `seconds` of tone, then `silence` seconds of nothing.
void WriteTone(const std::string& file, double hz, double seconds, double amplitude, double silence = 0.0);

} // namespace audiotest
