#pragma once
// A request to change a playing sound or a mixer group, queued with AudioHandler::AudioChange and applied
// in the frame update after that frame's play requests.

#include <string>

struct ChangeEvent {
    enum ChangeAction { Pause = 0, Stop = 1, Parameter = 2, Volume = 3 };

    ChangeEvent(std::string path, ChangeAction action, float value, float paramValue);

    std::string path; // event path; a mixer-group path for Volume
    ChangeAction action;
    // Pause: non-zero pauses, zero resumes. Parameter: the index, truncated toward zero. Volume: the volume.
    float value;
    float paramValue; // Parameter: the new value; ignored otherwise
};
