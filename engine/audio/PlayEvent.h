#pragma once
// A request to play a sound event, queued with AudioHandler::AudioPlay and applied in the frame update.

#include <cstdint>
#include <string>

struct PlayEvent {
    PlayEvent(std::string path, int paramIndex, float paramValue, float volume);

    std::string path;        // event path, e.g. "event:/SFX/Misc/Menu_select"
    std::int32_t paramIndex; // parameter set before playing; -1 sets none
    float paramValue;
    float volume; // instance volume set before playing; 1 is full
};
