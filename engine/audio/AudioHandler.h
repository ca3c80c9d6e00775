#pragma once
// The engine's sound facility: loads the four banks at start, registers every event of the music and
// effects banks (one instance each) and the two mixer groups, and applies the play and change requests
// queued during a frame once per frame, plays before changes. Main thread only; the queues have no locks.
// Requests for paths that are not registered are dropped without a message.

#include "engine/audio/ChangeEvent.h"
#include "engine/audio/PlayEvent.h"
#include "platform/audio/VCA.h"

#include <map>
#include <queue>
#include <string>
#include <vector>

class BankFile;
class SoundEventData;

namespace AudioHandler {

// The four banks (owned by the asset cache); null when a bank failed to load.
extern BankFile* master;
extern BankFile* strings;
extern BankFile* music;
extern BankFile* sfx;
// Every known event by path, owned here.
extern std::map<std::string, SoundEventData*> activeEvents;
extern std::map<std::string, FMOD::Studio::VCA> activeVCAs;
// Paths that may be created on demand: the mixer groups as found, then every event path of the strings
// bank, so an event that exists in a bank but was not registered at start can still be played.
extern std::vector<std::string> pathList;
extern std::queue<PlayEvent> playEvents;
extern std::queue<ChangeEvent> changeEvents;

void Initialize();
void InitBanks();
void GenerateFMODEvents(BankFile* bank);
void GenerateVCAs(BankFile* bank);
void AudioPlay(PlayEvent request);
void AudioChange(ChangeEvent request);
bool AudioExists(std::string path);
void ChangePause(ChangeEvent request);
void ChangeStop(ChangeEvent request);
void ChangeParameter(ChangeEvent request);
void ChangeVolume(ChangeEvent request);
void ProcessPlayEvents();
void ProcessChangeEvents();
void UpdateInstanceStates();
// Once per frame: play requests, then change requests, then states, then one system update.
void OnUpdate(float dt);
void Shutdown();

// Shuts down and empties every static, queues included. For test fixtures only.
void ResetForTesting();

} // namespace AudioHandler
