#pragma once
// Writes a buffer as Ogg Vorbis through libsndfile. The Ogg stream's serial number, which the encoder
// picks at random, is set to a fixed value afterwards so the file is the same on every run.

#include "tools/soundgen/Synth.h"

#include <string>

namespace soundgen {

// False (with a message on stderr) when the file cannot be written.
bool WriteOgg(const std::string& file, const Buffer& sound, double quality);

} // namespace soundgen
