#pragma once
// Owns the studio sound system of the engine. Every call into the sound layer reports its result through
// ErrorCheck, which prints failures and lets the program go on.

#include "platform/audio/LowLevelSystem.h"
#include "platform/audio/Result.h"
#include "platform/audio/StudioSystem.h"

#include <string>

class FMODCommon {
public:
    // Creates and initializes the system (1024 voices asked for). Without an audio output one message is
    // printed and sound is silent; everything else works.
    static void Initialize();
    // One update of the system: fades, finished sounds, a lost output.
    static void Update();
    // Releases the system and everything loaded into it.
    static void Shutdown();
    // Prints "FMOD error! (<code>) <text>" on the standard output when the result is not success.
    static void ErrorCheck(FMOD_RESULT result);
    // The same line, then "  path: <path>" on a line of its own: for calls that name an event, a mixer group
    // or a bank file, so that a failure says which one.
    static void ErrorCheck(FMOD_RESULT result, const std::string& path);

    static FMOD::Studio::System system;
    static FMOD::System lowLevelSystem;
    static unsigned version;
    static void* extradriverdata; // passed to initialisation; null
};
