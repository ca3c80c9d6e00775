#pragma once
// The objects behind the studio layer's handles, and the system that owns them. Private to the layer.

#include "platform/audio/AudioDevice.h"
#include "platform/audio/BankDefinition.h"
#include "platform/audio/Result.h"
#include "platform/audio/SampleDecoder.h"
#include "platform/audio/SamplePath.h"
#include "platform/audio/StudioTypes.h"
#include "platform/audio/detail/Handles.h"
#include "platform/audio/detail/ReopenSchedule.h"
#include "platform/audio/detail/Stream.h"
#include "platform/audio/detail/VoicePool.h"

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace FMOD::detail {

using Studio::PlaybackState;
using Studio::StopMode;

class Core;
struct BankObject;
struct Description;

// One sample file, shared by every event that names it; in the output while some event needs it.
struct Sample {
    std::string file;
    SampleInfo info;
    unsigned buffer = 0;    // OpenAL buffer; 0 while silent
    std::int64_t bytes = 0; // decoded size held by the output
    int users = 0;          // descriptions whose sample data holds it
    bool usable = false;    // probed (and decoded, with an output) without a problem
    bool streamed = false;  // played through a Stream; never decoded whole
};

struct Vca {
    Id id = 0;
    Core* core = nullptr;
    std::string path;
    float volume = 1.0f;
    int banks = 0; // loaded banks that define it
};

struct Voice {
    unsigned source = 0; // 0: silent (no output or no usable sample)
    Sample* sample = nullptr;
    std::unique_ptr<Stream> stream; // for a streamed sample while the voice sounds
};

struct Instance {
    Id id = 0;
    Description* description = nullptr;
    PlaybackState state = PlaybackState::Stopped;
    bool paused = false;
    float volume = 1.0f;
    std::vector<float> parameters;
    std::vector<Voice> voices; // one per layer while sounding
    double position = 0.0;     // seconds into the timeline, kept to resume after a lost output
    float fade = 1.0f;         // falls from 1 to 0 while stopping
    unsigned nextVariant = 0;  // the next sample of each layer, when no parameter chooses
    bool active = false;       // in the system's list of instances to update
    bool gainsDirty = true;
};

struct Description {
    Id id = 0;
    BankObject* bank = nullptr;
    EventDefinition definition;
    std::vector<std::vector<Sample*>> samples; // per layer; filled while the sample data is loaded
    std::vector<std::unique_ptr<Instance>> instances;
    int explicitLoads = 0;
    bool DataWanted() const;
};

struct BankObject {
    Id id = 0;
    Core* core = nullptr;
    std::string file;
    std::string folder;
    std::vector<std::unique_ptr<Description>> events;
    std::vector<std::string> vcas;
    std::vector<std::string> strings;
    bool sampleDataLoaded = false;
};

// Copies text into a caller's buffer of `size` characters (zero-terminated); `retrieved` (may be null)
// receives the length the whole text needs. Truncated when it does not fit.
Result CopyText(const std::string& text, char* buffer, int size, int* retrieved);

class Core {
public:
    explicit Core(AudioDevice& device);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    Id id = 0;

    Result Initialize(int maxChannels);
    Result Update();
    void Release();

    Result LoadBank(const std::string& file, BankObject*& bank);
    void UnloadBank(BankObject& bank);
    Result SetBankSampleData(BankObject& bank, bool loaded);
    Result SetDescriptionSampleData(Description& description, int change);

    Description* FindEvent(const std::string& path) const;
    Vca* FindVca(const std::string& path) const;
    bool HasStrings() const { return !strings.empty(); }
    bool KnowsPath(const std::string& path) const { return strings.count(path) != 0; }

    Instance* CreateInstance(Description& description);
    void DestroyInstance(Instance& instance);
    Result Start(Instance& instance);
    void Stop(Instance& instance, StopMode mode);
    void SetPaused(Instance& instance, bool paused);
    void MarkGainsDirty(Instance& instance) { instance.gainsDirty = true; }
    void MarkAllGainsDirty() { ++gainEpoch; }

    bool IsInitialized() const { return initialized; }
    int VoicesInUse() const { return voices.InUse(); }
    int VoicesCreated() const { return voices.Created(); }
    std::int64_t SampleBytes() const;

private:
    using Clock = std::chrono::steady_clock;

    // Makes sure the description's samples are (or are not) held, as its users want.
    Result RefreshSampleData(Description& description);
    Sample* AcquireSample(const SamplePath& path, bool streamed, Result& result);
    void ReleaseSample(Sample& sample);
    Result Upload(Sample& sample);
    void ApplyGains(Instance& instance);
    bool StartVoices(Instance& instance, double offset);
    void StopVoices(Instance& instance);
    void Finish(Instance& instance);
    void Advance(Instance& instance, double dt);
    double Length(const Instance& instance) const;
    float Pitch(const Instance& instance) const;
    Result HandleLostOutput();
    Result TryReopen();
    // Seconds since the last update: by the output's clock when it has one, else by the steady clock.
    double Elapsed(Clock::time_point now);
    void OpenedOutput();

    AudioDevice& device;
    bool initialized = false;
    bool outputOpen = false;
    int voiceCapacity = 0;
    VoicePool voices;
    std::vector<std::unique_ptr<BankObject>> banks;
    std::map<std::string, Description*> eventsByPath;
    std::map<std::string, std::unique_ptr<Vca>> vcas;
    std::multiset<std::string> strings;
    std::map<std::string, std::unique_ptr<Sample>> samples;
    std::vector<Instance*> active;
    unsigned gainEpoch = 0;
    unsigned appliedEpoch = 0;
    Clock::time_point lastUpdate;
    std::int64_t lastDeviceClock = -1; // nanoseconds; -1 until read from the open output
    ReopenSchedule reopen;             // after a loss: when to try to open an output next
};

} // namespace FMOD::detail
