#pragma once
// The two looping music pieces of the demo project.

#include "tools/soundgen/Synth.h"

namespace soundgen {

// A slow, dreamy piece in D minor: bell melody over pads and a soft bass, 16 bars at 90 beats a minute.
Buffer ComposeOpia();
// A livelier piece in A minor: plucked melody, bass and light drums, 16 bars at 112 beats a minute.
Buffer ComposeDoug();

} // namespace soundgen
