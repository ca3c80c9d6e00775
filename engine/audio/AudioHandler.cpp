/*
 * Turns queued requests into calls on sound events and mixer groups. Initialize starts FMOD, loads
 * the banks and fills activeEvents, activeVCAs and pathList, the last naming what may be created
 * later. AudioPlay and AudioChange only push onto queues; OnUpdate drains them, refreshes the
 * events and then updates FMOD. Events are freed in Shutdown before FMOD itself goes, while the
 * bank pointers are merely dropped.
 */
#include "engine/audio/AudioHandler.h"

#include "engine/assets/AssetLoader.h"
#include "engine/audio/BankFile.h"
#include "engine/audio/FMODCommon.h"
#include "engine/audio/SoundEventData.h"
#include "platform/audio/EventDescription.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace AudioHandler {

BankFile* master = nullptr;
BankFile* strings = nullptr;
BankFile* music = nullptr;
BankFile* sfx = nullptr;
std::map<std::string, SoundEventData*> activeEvents;
std::map<std::string, FMOD::Studio::VCA> activeVCAs;
std::vector<std::string> pathList;
std::queue<PlayEvent> playEvents;
std::queue<ChangeEvent> changeEvents;

namespace {

constexpr int kMaxEventsPerBank = 128;
constexpr int kPathCharacters = 512;
constexpr const char* kSoundFolder = "Sound";
constexpr FMOD_STUDIO_STOP_MODE kFadeOut = FMOD::Studio::StopMode::AllowFadeout;

void ErrorCheck(FMOD_RESULT result) {
    FMODCommon::ErrorCheck(result);
}

// A bank that did not load is null to everything here, as if it had never been asked for.
BankFile* LoadBank(const char* name) {
    BankFile* bank = AssetLoader::Load<BankFile>(name, kSoundFolder);
    // The cache hands back an object even when its file failed to load, so a null test alone would
    // not catch the failure.
    return bank != nullptr && bank->IsLoaded() ? bank : nullptr;
}

void Register(const std::string& path) {
    // For a new path operator[] inserts a null entry, which makes the delete below harmless; the
    // reference then receives the new event without a second lookup.
    SoundEventData*& entry = activeEvents[path];
    // The map owns its events: a replaced one is freed rather than lost.
    delete entry;
    entry = new SoundEventData(path, false);
}

void AddPath(const std::string& path) {
    if (std::find(pathList.begin(), pathList.end(), path) == pathList.end()) {
        pathList.push_back(path);
    }
}

// Every path of the strings bank may be created on demand.
void AddStringsPaths(BankFile* bank) {
    int count = 0;
    ErrorCheck(bank->GetBank().getStringCount(&count));
    for (int i = 0; i < count; ++i) {
        std::array<char, kPathCharacters> path{};
        ErrorCheck(bank->GetBank().getStringInfo(i, path.data(), kPathCharacters, nullptr));
        AddPath(path.data());
    }
}

// Uses find because operator[] would leave a null entry for an unknown path, and
// UpdateInstanceStates dereferences every entry.
SoundEventData* Find(const std::string& path) {
    const auto found = activeEvents.find(path);
    return found == activeEvents.end() ? nullptr : found->second;
}

void Apply(SoundEventData& event, const PlayEvent& request) {
    // An index of -1 means the request sets no parameter. Parameter and volume are set before Play
    // so the sound starts with them.
    if (request.paramIndex != -1) {
        event.SetParamValue(request.paramIndex, request.paramValue);
    }
    event.SetVolume(request.volume);
    event.Play();
}

} // namespace

void Initialize() {
    FMODCommon::Initialize();
    InitBanks();
    // FMOD needs the strings bank to translate between paths and objects. Without it nothing is
    // registered, and later requests find no event and are dropped.
    if (strings != nullptr) {
        GenerateFMODEvents(music);
        GenerateFMODEvents(sfx);
        GenerateVCAs(master);
        AddStringsPaths(strings);
    }
}

void InitBanks() {
    master = LoadBank("Master Bank.bank");
    strings = LoadBank("Master Bank.strings.bank");
    music = LoadBank("Music.bank");
    sfx = LoadBank("SFX.bank");
}

void GenerateFMODEvents(BankFile* bank) {
    if (bank == nullptr) {
        return;
    }
    int count = 0;
    ErrorCheck(bank->GetBank().getEventCount(&count));
    if (count == 0) {
        return;
    }
    std::array<FMOD::Studio::EventDescription, kMaxEventsPerBank> list;
    int listed = 0;
    ErrorCheck(bank->GetBank().getEventList(list.data(), kMaxEventsPerBank, &listed));
    // The smallest of the three keeps the loop within the array and the entries FMOD filled. A
    // bank of 200 events registers at most 128; the others wait until a play request finds their
    // path in pathList.
    const int registered = std::min({count, kMaxEventsPerBank, listed});
    for (int i = 0; i < registered; ++i) {
        std::array<char, kPathCharacters> path{};
        ErrorCheck(list[static_cast<std::size_t>(i)].getPath(path.data(), kPathCharacters, nullptr));
        Register(path.data());
    }
    bank->IncrementEventCount(registered);
}

void GenerateVCAs(BankFile* /*bank*/) {
    for (const char* wanted : {"vca:/Music", "vca:/SFX"}) {
        FMOD::Studio::VCA vca;
        FMODCommon::ErrorCheck(FMODCommon::system.getVCA(wanted, &vca), wanted);
        // A group the system does not know is skipped, so ChangeVolume meets only handles that
        // were valid here.
        if (!vca.isValid()) {
            continue;
        }
        std::array<char, kPathCharacters> path{};
        ErrorCheck(vca.getPath(path.data(), kPathCharacters, nullptr));
        AddPath(path.data());
        activeVCAs[path.data()] = vca;
    }
}

void AudioPlay(PlayEvent request) {
    playEvents.push(std::move(request));
}

void AudioChange(ChangeEvent request) {
    changeEvents.push(std::move(request));
}

bool AudioExists(std::string path) {
    // Counts registered events only: a path known just to pathList gives false until its first
    // play request has been processed.
    return activeEvents.count(path) != 0;
}

void ChangePause(ChangeEvent request) {
    if (SoundEventData* event = Find(request.path)) {
        // Zero resumes the event, any other value pauses it.
        event->SetPaused(request.value != 0.0f);
    }
}

void ChangeStop(ChangeEvent request) {
    if (SoundEventData* event = Find(request.path)) {
        event->Stop(kFadeOut);
    }
}

void ChangeParameter(ChangeEvent request) {
    SoundEventData* event = Find(request.path);
    // Truncated toward zero; a value no int can hold names no parameter.
    if (event != nullptr && std::isfinite(request.value) && std::fabs(request.value) < 2147483647.0f) {
        event->SetParamValue(static_cast<int>(request.value), request.paramValue);
    }
}

void ChangeVolume(ChangeEvent request) {
    // Looks among the mixer groups, not the events, so a volume request naming an event's path
    // does nothing.
    const auto found = activeVCAs.find(request.path);
    if (found != activeVCAs.end()) {
        FMODCommon::ErrorCheck(found->second.setVolume(request.value), request.path);
    }
}

void ProcessPlayEvents() {
    while (!playEvents.empty()) {
        // This refers to the element inside the queue, so the pop must stay after its last use.
        const PlayEvent& request = playEvents.front();
        if (SoundEventData* event = Find(request.path)) {
            Apply(*event, request);
        } else if (std::find(pathList.begin(), pathList.end(), request.path) != pathList.end()) {
            // The event created here stays in activeEvents, so the next request for the path takes
            // the first branch.
            Register(request.path);
            Apply(*activeEvents[request.path], request);
        }
        playEvents.pop();
    }
}

void ProcessChangeEvents() {
    while (!changeEvents.empty()) {
        const ChangeEvent& request = changeEvents.front();
        // An action outside these four does nothing but is still popped, so the loop always ends.
        switch (request.action) {
        case ChangeEvent::Pause:
            ChangePause(request);
            break;
        case ChangeEvent::Stop:
            ChangeStop(request);
            break;
        case ChangeEvent::Parameter:
            ChangeParameter(request);
            break;
        case ChangeEvent::Volume:
            ChangeVolume(request);
            break;
        }
        changeEvents.pop();
    }
}

void UpdateInstanceStates() {
    for (auto& [path, event] : activeEvents) {
        event->UpdatePlaybackState();
    }
}

void OnUpdate(float /*dt*/) {
    // Plays go first whatever the queueing order: a stop and a play for the same path in one frame
    // end with the sound started, then told to stop.
    if (!playEvents.empty()) {
        ProcessPlayEvents();
    }
    if (!changeEvents.empty()) {
        ProcessChangeEvents();
    }
    UpdateInstanceStates();
    FMODCommon::Update();
}

void Shutdown() {
    // Events are deleted while FMOD is still running, since its Shutdown comes last.
    for (auto& [path, event] : activeEvents) {
        delete event;
    }
    activeEvents.clear();
    activeVCAs.clear();
    pathList.clear();
    master = strings = music = sfx = nullptr;
    FMODCommon::Shutdown();
}

void ResetForTesting() {
    Shutdown();
    // Shutdown leaves both queues as they are; without these lines requests from one test would be
    // carried into the next.
    playEvents = {};
    changeEvents = {};
}

} // namespace AudioHandler
