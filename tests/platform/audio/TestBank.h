#pragma once
// The bank most layer tests play: plain tones whose level and frequency are easy to measure.

#include "tests/platform/audio/StudioFixture.h"

namespace audiotest {

// One-shot "event:/OneShot": 1 s of 440 Hz. Loop "event:/Loop": 441 Hz through "vca:/Music", fading out over
// 0.6 s, parameter 0 "Level" (volume 0.2 .. 1, default 1) and 1 "Speed" (pitch 1 .. 2, default 1).
// Loop "event:/Other": 1000 Hz through "vca:/SFX". Loop "event:/Burst": 0.2 s of 600 Hz every 3 s.
// "event:/StreamedTone" and "event:/StreamedBurst": the one-shot and the burst loop, streamed.
inline void WriteTestBank(const StudioFixture& fixture, const std::string& folder) {
    WriteTone(folder + "/tone440.wav", 440.0, 1.0, 0.5);
    WriteTone(folder + "/loop441.wav", 441.0, 1.0, 0.5);
    WriteTone(folder + "/loop1000.wav", 1000.0, 1.0, 0.5);
    WriteTone(folder + "/burst.wav", 600.0, 0.2, 0.5, 2.8);
    (void)fixture;
    std::ofstream(folder + "/Test.bank") << R"({
  "format": 1,
  "vcas": ["vca:/Music", "vca:/SFX"],
  "strings": ["event:/OneShot", "event:/Loop", "event:/Other", "event:/Burst", "vca:/Music", "vca:/SFX",
              "event:/StreamedTone", "event:/StreamedBurst"],
  "events": [
    {"path": "event:/OneShot", "layers": [{"samples": ["tone440.wav"]}]},
    {"path": "event:/Loop", "loop": true, "fadeOut": 0.6, "vca": "vca:/Music",
     "layers": [{"samples": ["loop441.wav"]}],
     "parameters": [
       {"name": "Level", "min": 0, "max": 1, "default": 1, "drives": "volume", "from": 0.2, "to": 1.0},
       {"name": "Speed", "min": 0, "max": 1, "default": 0, "drives": "pitch", "from": 1.0, "to": 2.0}]},
    {"path": "event:/Other", "loop": true, "vca": "vca:/SFX", "layers": [{"samples": ["loop1000.wav"]}]},
    {"path": "event:/Burst", "loop": true, "layers": [{"samples": ["burst.wav"]}]},
    {"path": "event:/StreamedTone", "layers": [{"samples": ["tone440.wav"], "stream": true}]},
    {"path": "event:/StreamedBurst", "loop": true, "layers": [{"samples": ["burst.wav"], "stream": true}]}
  ]
})";
}

} // namespace audiotest
