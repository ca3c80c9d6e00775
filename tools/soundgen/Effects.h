#pragma once
// The sound effects of the demo project, one function per sound file.

#include "tools/soundgen/Synth.h"

#include <string>
#include <vector>

namespace soundgen {

struct NamedSound {
    std::string file; // written as <file>.ogg
    Buffer sound;
};

// Every effect, in a fixed order.
std::vector<NamedSound> MakeEffects();

} // namespace soundgen
