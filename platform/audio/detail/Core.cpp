/*
 * Runs the sound system: banks own event descriptions, descriptions own their instances, and
 * playing instances borrow pooled voices and shared, use-counted samples. Start picks samples and
 * starts voices; after that Update, once per frame, measures time, handles a lost output, advances
 * the active instances and applies changed gains. Without an output the same paths run with no
 * sources, and positions advance by the clock. OpenAL objects exist only while outputOpen is true,
 * so they are freed before the device closes.
 */
#include "platform/audio/detail/Core.h"

#include "platform/audio/Diagnostics.h"
#include "platform/audio/SamplePath.h"

#include <AL/al.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace FMOD::detail {
namespace {

// Maps a value linearly from minimum..maximum to from..to and holds the end values outside the
// range. With range 0 to 10, from 1 and to 2, the value 2.5 gives t = 0.25 and the result 1.25.
// The range must not be empty, as its width is the divisor.
float Interpolate(const ParameterDefinition& p, float value) {
    const float t = std::clamp((value - p.minimum) / (p.maximum - p.minimum), 0.0f, 1.0f);
    return p.from + t * (p.to - p.from);
}

bool ReadWholeFile(const std::string& file, std::string& text, std::string& problem, Result& result) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        problem = "the bank file does not exist";
        result = Result::FileNotFound;
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxBankBytes) {
        problem = "the bank file is larger than 4 MiB, the most a bank document may be";
        result = Result::BadBank;
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in) {
        problem = "the bank file cannot be read";
        result = Result::FileNotFound;
        return false;
    }
    text = content.str();
    return true;
}

} // namespace

// retrieved gets the full size with the closing zero byte, even on failure, so a null buffer with
// size 0 asks for the room needed. For the 8-character text event:/a, retrieved is 9; a buffer of
// 5 receives "even" plus the zero byte, and the answer is Truncated.
Result CopyText(const std::string& text, char* buffer, int size, int* retrieved) {
    if (retrieved != nullptr) {
        *retrieved = static_cast<int>(text.size()) + 1;
    }
    if (buffer == nullptr || size <= 0) {
        return buffer == nullptr && size == 0 ? Result::Ok : Result::InvalidArgument;
    }
    const std::size_t room = static_cast<std::size_t>(size) - 1;
    const std::size_t count = std::min(room, text.size());
    text.copy(buffer, count);
    buffer[count] = '\0';
    return count < text.size() ? Result::Truncated : Result::Ok;
}

// Any one of three reasons keeps data loaded: the whole bank, explicit requests for this event, or
// an existing instance. Call RefreshSampleData after changing one of them, as it compares this
// answer with what is held.
bool Description::DataWanted() const {
    return bank->sampleDataLoaded || explicitLoads > 0 || !instances.empty();
}

Core::Core(AudioDevice& device) : device(device) {
    id = RegisterHandle(Kind::System, this);
}

Core::~Core() {
    Release();
    UnregisterHandle(id);
}

Result Core::Initialize(int maxChannels) {
    if (initialized) {
        return Result::AlreadyInitialized;
    }
    if (maxChannels <= 0) {
        return Result::InvalidArgument;
    }
    // Set before the device is tried, so a system without output still counts as initialized and a
    // second call answers AlreadyInitialized.
    initialized = true;
    voiceCapacity = std::min(maxChannels, 255);
    lastUpdate = Clock::now();
    outputOpen = device.Open();
    if (!outputOpen) {
        // No output at all (a server, a container): silent for good, without probing again every frame.
        return Result::NoOutputDevice;
    }
    OpenedOutput();
    return Result::Ok;
}

// Needs a current context, so it runs only after a successful Open. The clock value -1 means no
// reading yet, because a new device's clock cannot be compared with the old one's.
void Core::OpenedOutput() {
    voices.Reset(voiceCapacity);
    lastDeviceClock = -1;
    alListenerf(AL_GAIN, 1.0f);
}

// Banks go first, since deleting their buffers needs the output still open. UnloadBank takes the
// bank off the list, which ends the loop.
void Core::Release() {
    while (!banks.empty()) {
        UnloadBank(*banks.back());
    }
    if (outputOpen) {
        voices.DestroyAll();
        device.Close();
        outputOpen = false;
    }
    initialized = false;
}

// Reads and parses the file, then registers its events, mixer groups and strings. Every failing
// return comes before the first change to the shared maps, so a refused bank leaves Core as it
// was.
Result Core::LoadBank(const std::string& file, BankObject*& loaded) {
    loaded = nullptr;
    for (const auto& bank : banks) {
        if (bank->file == file) {
            return Result::AlreadyLoaded;
        }
    }
    std::string text;
    std::string problem;
    Result result = Result::Ok;
    if (!ReadWholeFile(file, text, problem, result)) {
        ReportProblem(file, problem);
        return result;
    }
    ParsedBank parsed = ParseBank(text);
    for (const std::string& line : parsed.problems) {
        ReportProblem(file, line);
    }
    for (const std::string& line : parsed.unknownKeys) {
        ReportProblem(file, line);
    }
    if (!parsed.ok) {
        return Result::BadBank;
    }
    auto bank = std::make_unique<BankObject>();
    bank->core = this;
    bank->file = file;
    bank->folder = std::filesystem::path(file).parent_path().string();
    bank->vcas = parsed.bank.vcas;
    bank->strings = parsed.bank.strings;
    for (EventDefinition& definition : parsed.bank.events) {
        // The first event loaded under a path keeps it. The one left out is not added to
        // bank->events, so unloading this bank cannot remove the other's entry from eventsByPath.
        if (eventsByPath.count(definition.path) != 0) {
            ReportProblem(file, "event \"" + definition.path +
                                    "\" is already loaded from another bank; this one is left out");
            continue;
        }
        auto description = std::make_unique<Description>();
        description->bank = bank.get();
        description->definition = std::move(definition);
        description->id = RegisterHandle(Kind::Description, description.get());
        // Reads the path from its new place, since definition has been moved from. The pointer
        // stays good while the unique_ptr moves.
        eventsByPath[description->definition.path] = description.get();
        bank->events.push_back(std::move(description));
    }
    for (const std::string& path : bank->vcas) {
        // Banks naming the same group share one object and its volume. Named by two banks, it
        // survives the first unload and goes with the second.
        std::unique_ptr<Vca>& vca = vcas[path];
        if (!vca) {
            vca = std::make_unique<Vca>();
            vca->core = this;
            vca->path = path;
            vca->id = RegisterHandle(Kind::Vca, vca.get());
        }
        ++vca->banks;
    }
    strings.insert(bank->strings.begin(), bank->strings.end());
    bank->id = RegisterHandle(Kind::Bank, bank.get());
    loaded = bank.get();
    banks.push_back(std::move(bank));
    return Result::Ok;
}

// Takes a bank apart from the inside out: instances, sample data, handles, shared groups and
// strings, then the bank itself. The reference is dead when this returns.
void Core::UnloadBank(BankObject& bank) {
    for (auto& description : bank.events) {
        while (!description->instances.empty()) {
            DestroyInstance(*description->instances.back());
        }
        description->explicitLoads = 0;
    }
    // With no instance, explicit load or bank-wide request left, the refresh below finds the data
    // unwanted and releases it.
    bank.sampleDataLoaded = false;
    for (auto& description : bank.events) {
        RefreshSampleData(*description);
        eventsByPath.erase(description->definition.path);
        UnregisterHandle(description->id);
    }
    for (const std::string& path : bank.vcas) {
        const auto vca = vcas.find(path);
        if (vca != vcas.end() && --vca->second->banks == 0) {
            UnregisterHandle(vca->second->id);
            vcas.erase(vca);
        }
    }
    for (const std::string& path : bank.strings) {
        const auto entry = strings.find(path);
        if (entry != strings.end()) {
            strings.erase(entry);
        }
    }
    MarkAllGainsDirty();
    UnregisterHandle(bank.id);
    // Erasing the owner destroys the bank, so this has to be the last step.
    const auto owned =
        std::find_if(banks.begin(), banks.end(), [&](const auto& b) { return b.get() == &bank; });
    if (owned != banks.end()) {
        banks.erase(owned);
    }
}

// Goes on through all events after a failure and answers the first error. Clearing the flag frees
// nothing for an event that still has instances or explicit loads.
Result Core::SetBankSampleData(BankObject& bank, bool loaded) {
    bank.sampleDataLoaded = loaded;
    Result result = Result::Ok;
    for (auto& description : bank.events) {
        const Result refreshed = RefreshSampleData(*description);
        if (result == Result::Ok) {
            result = refreshed;
        }
    }
    return result;
}

Result Core::SetDescriptionSampleData(Description& description, int change) {
    // Never below zero, so a surplus unload does not cancel a later load: 0 - 1 stays 0, and the
    // next load gives 1.
    description.explicitLoads = std::max(0, description.explicitLoads + change);
    return RefreshSampleData(description);
}

// Brings the held samples in line with DataWanted and does nothing when they already agree.
// Loading builds samples[layer][variant] parallel to the definition, which Start relies on for its
// indexes. The answer is the first error; the remaining samples are still tried.
Result Core::RefreshSampleData(Description& description) {
    const bool held = !description.samples.empty();
    if (description.DataWanted() == held) {
        return Result::Ok;
    }
    if (held) {
        for (auto& instance : description.instances) {
            Stop(*instance, StopMode::Immediate);
        }
        for (auto& layer : description.samples) {
            for (Sample* sample : layer) {
                ReleaseSample(*sample);
            }
        }
        description.samples.clear();
        return Result::Ok;
    }
    Result result = Result::Ok;
    for (const LayerDefinition& layer : description.definition.layers) {
        std::vector<Sample*> loaded;
        for (const std::string& name : layer.samples) {
            Result acquired = Result::Ok;
            // A failed sample is stored too: it holds a use that ReleaseSample must give back, and
            // leaving it out would shift the variant numbers.
            loaded.push_back(
                AcquireSample(ResolveSamplePath(description.bank->folder, name), layer.stream, acquired));
            if (result == Result::Ok) {
                result = acquired;
            }
        }
        description.samples.push_back(std::move(loaded));
    }
    return result;
}

// Adds one use to the shared entry for a file, creating it if needed. The first user probes and
// uploads; later users of an unusable sample get BadSample without a second report. Without an
// output the file is only probed, and TryReopen uploads it later. A pointer comes back even on
// failure, so each call needs its ReleaseSample.
Sample* Core::AcquireSample(const SamplePath& path, bool streamed, Result& result) {
    const std::string& file = path.file;
    // A file streamed by one event and loaded whole by another is two samples.
    std::unique_ptr<Sample>& sample = samples[streamed ? file + "\n" : file];
    if (!sample) {
        sample = std::make_unique<Sample>();
        sample->file = file;
        sample->streamed = streamed;
    }
    if (sample->users++ == 0) {
        std::string problem = path.problem;
        result = problem.empty() ? ProbeSample(file, sample->info, problem) : Result::BadSample;
        sample->usable = result == Result::Ok;
        if (sample->usable && outputOpen) {
            result = Upload(*sample);
        } else if (!sample->usable) {
            ReportProblem(file, problem);
        }
    } else if (!sample->usable) {
        result = Result::BadSample;
    }
    return sample.get();
}

// Needs a current context. A streamed sample gets no buffer here and counts 0 bytes. A failure
// marks the sample unusable, so StartVoices skips it.
Result Core::Upload(Sample& sample) {
    if (sample.streamed) {
        return Result::Ok;
    }
    DecodedSample decoded;
    std::string problem;
    const Result result = DecodeSample(sample.file, decoded, problem);
    if (result != Result::Ok) {
        ReportProblem(sample.file, problem);
        sample.usable = false;
        return result;
    }
    sample.info = decoded.info;
    // Clears an older error, which the check below would blame on this sample.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = decoded.info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // Fits ALsizei: the decoder's limit of 28,800,000 frames makes 115,200,000 bytes in stereo.
    sample.bytes = static_cast<std::int64_t>(decoded.pcm.size() * sizeof(std::int16_t));
    alBufferData(buffer, format, decoded.pcm.data(), static_cast<ALsizei>(sample.bytes), decoded.info.rate);
    if (alGetError() != AL_NO_ERROR) {
        if (buffer != 0) {
            alDeleteBuffers(1, &buffer);
        }
        sample.bytes = 0;
        ReportProblem(sample.file, "the output refused the sample data");
        sample.usable = false;
        return Result::BadSample;
    }
    sample.buffer = buffer;
    return Result::Ok;
}

void Core::ReleaseSample(Sample& sample) {
    if (--sample.users > 0) {
        return;
    }
    if (sample.buffer != 0 && outputOpen) {
        alDeleteBuffers(1, &sample.buffer);
    }
    const std::string key = sample.streamed ? sample.file + "\n" : sample.file; // outlives the sample
    samples.erase(key);
}

std::int64_t Core::SampleBytes() const {
    std::int64_t total = 0;
    for (const auto& [file, sample] : samples) {
        total += sample->bytes;
    }
    return total;
}

Description* Core::FindEvent(const std::string& path) const {
    const auto found = eventsByPath.find(path);
    return found == eventsByPath.end() ? nullptr : found->second;
}

Vca* Core::FindVca(const std::string& path) const {
    const auto found = vcas.find(path);
    return found == vcas.end() ? nullptr : found->second.get();
}

// The instance joins the list before the refresh, because its presence is what makes the data
// wanted. A failed load does not stop the creation. Parameter values keep the definition's order,
// as both are read by the same index.
Instance* Core::CreateInstance(Description& description) {
    auto instance = std::make_unique<Instance>();
    instance->description = &description;
    for (const ParameterDefinition& parameter : description.definition.parameters) {
        instance->parameters.push_back(parameter.initial);
    }
    instance->id = RegisterHandle(Kind::Instance, instance.get());
    Instance* made = instance.get();
    description.instances.push_back(std::move(instance));
    RefreshSampleData(description);
    return made;
}

// The instance must leave active before it is destroyed, or Update would follow a dangling
// pointer. The description is fetched before the erase frees the instance, and the last refresh
// releases the samples if nothing else wants them.
void Core::DestroyInstance(Instance& instance) {
    Stop(instance, StopMode::Immediate);
    if (instance.active) {
        active.erase(std::find(active.begin(), active.end(), &instance));
        instance.active = false;
    }
    UnregisterHandle(instance.id);
    Description& description = *instance.description;
    auto& list = description.instances;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& i) { return i.get() == &instance; }));
    RefreshSampleData(description);
}

// Longest usable sample among the chosen ones, in seconds. It is 0 when none is usable, which ends
// a silent one-shot at its next advance.
double Core::Length(const Instance& instance) const {
    double longest = 0.0;
    for (const Voice& voice : instance.voices) {
        if (voice.sample != nullptr && voice.sample->usable) {
            longest = std::max(longest, voice.sample->info.Seconds());
        }
    }
    return longest;
}

float Core::Pitch(const Instance& instance) const {
    float pitch = 1.0f;
    const auto& parameters = instance.description->definition.parameters;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].target == ParameterTarget::Pitch) {
            pitch *= Interpolate(parameters[i], instance.parameters[i]);
        }
    }
    return pitch;
}

// Plays from position 0 with the fade reset, taking back voices still in use. The paused flag is
// kept, so a paused instance is set up but not heard. If the voices run out it ends Stopped, and
// an instance already in active stays there until Update sweeps it out.
Result Core::Start(Instance& instance) {
    Description& description = *instance.description;
    if (description.samples.empty()) {
        return Result::NoSampleData;
    }
    StopVoices(instance);
    const EventDefinition& definition = description.definition;
    instance.voices.clear();
    instance.voices.resize(definition.layers.size());
    int chosen = -1;
    for (std::size_t i = 0; i < definition.parameters.size(); ++i) {
        if (definition.parameters[i].target == ParameterTarget::Sample) {
            // Counts variants from the parameter's minimum: minimum 1 and value 3.7 give
            // floor(2.7) = 2, the third sample.
            chosen = static_cast<int>(std::floor(instance.parameters[i] - definition.parameters[i].minimum));
        }
    }
    for (std::size_t layer = 0; layer < instance.voices.size(); ++layer) {
        const auto& variants = description.samples[layer];
        const std::size_t count = variants.size();
        // A layer with fewer variants uses its last one: chosen 2 with two variants picks 1.
        // Without such a parameter, starts rotate: nextVariant 4 with three variants also picks 1.
        const std::size_t pick = chosen >= 0 ? std::min(static_cast<std::size_t>(chosen), count - 1)
                                             : instance.nextVariant % count;
        instance.voices[layer].sample = variants[pick];
    }
    ++instance.nextVariant;
    instance.position = 0.0;
    instance.fade = 1.0f;
    instance.state = PlaybackState::Playing;
    if (!StartVoices(instance, 0.0)) {
        instance.voices.clear();
        instance.state = PlaybackState::Stopped;
        return Result::VoiceAllocation;
    }
    if (!instance.active) {
        instance.active = true;
        active.push_back(&instance);
    }
    return Result::Ok;
}

// Gives each usable sample a source and starts them at offset seconds. When the pool runs dry, the
// voices already taken go back and the answer is false. No output or no usable sample still
// answers true, and Advance then runs the timeline on the clock.
bool Core::StartVoices(Instance& instance, double offset) {
    if (!outputOpen) {
        return true;
    }
    const bool loop = instance.description->definition.loop;
    std::vector<ALuint> started;
    for (Voice& voice : instance.voices) {
        if (voice.sample == nullptr || !voice.sample->usable ||
            (!voice.sample->streamed && voice.sample->buffer == 0)) {
            continue;
        }
        voice.source = voices.Acquire();
        if (voice.source == 0) {
            StopVoices(instance);
            return false;
        }
        if (voice.sample->streamed) {
            voice.stream = std::make_unique<Stream>(voice.sample->file, loop);
            std::string problem;
            if (!voice.stream->Start(voice.source, offset, problem)) {
                ReportProblem(voice.sample->file, problem);
                voice.sample->usable = false;
                voices.Release(voice.source);
                voice.source = 0;
                voice.stream.reset();
                continue;
            }
            started.push_back(voice.source);
            continue;
        }
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(voice.sample->buffer));
        alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        const double length = voice.sample->info.Seconds();
        // A looping instance's silent position grows past the sample's length: 7 s into a 3 s loop
        // resumes at 1 s.
        const double at = loop && length > 0.0 ? std::fmod(offset, length) : offset;
        if (at > 0.0 && at < length) {
            alSourcef(voice.source, AL_SEC_OFFSET, static_cast<ALfloat>(at));
        }
        started.push_back(voice.source);
    }
    // Gains go in before playing, or the first moment could sound at a wrong volume.
    ApplyGains(instance);
    if (!instance.paused && !started.empty()) {
        // One call, so the layers start on the same sample.
        alSourcePlayv(static_cast<ALsizei>(started.size()), started.data());
    }
    return true;
}

// Can be called again without harm, as released voices are set to 0. The chosen samples stay in
// instance.voices, which lets TryReopen start the same ones.
void Core::StopVoices(Instance& instance) {
    for (Voice& voice : instance.voices) {
        if (voice.source != 0 && outputOpen) {
            voices.Release(voice.source); // detaches a stream's queue before its buffers go
        }
        voice.source = 0;
        voice.stream.reset();
    }
}

void Core::Finish(Instance& instance) {
    StopVoices(instance);
    instance.voices.clear();
    instance.state = PlaybackState::Stopped;
    instance.fade = 1.0f;
}

// A second fading stop changes nothing, while an Immediate one cuts a running fade short. Stopping
// is entered only with a positive fadeOut, which Advance divides by.
void Core::Stop(Instance& instance, StopMode mode) {
    if (instance.state == PlaybackState::Stopped) {
        return;
    }
    const float fadeOut = instance.description->definition.fadeOut;
    if (mode == StopMode::Immediate || fadeOut <= 0.0f) {
        Finish(instance);
        return;
    }
    instance.state = PlaybackState::Stopping;
}

// The flag is stored even without an output, because StartVoices and Advance read it.
void Core::SetPaused(Instance& instance, bool paused) {
    if (instance.paused == paused) {
        return;
    }
    instance.paused = paused;
    if (!outputOpen) {
        return;
    }
    std::vector<ALuint> sources;
    for (const Voice& voice : instance.voices) {
        if (voice.source != 0) {
            sources.push_back(voice.source);
        }
    }
    if (sources.empty()) {
        return;
    }
    if (paused) {
        alSourcePausev(static_cast<ALsizei>(sources.size()), sources.data());
    } else {
        alSourcePlayv(static_cast<ALsizei>(sources.size()), sources.data());
    }
}

// Multiplies the instance, event, fade, group, layer and volume-parameter factors. Instance 0.5,
// event 0.8, fade 1, group 0.5 and layer 0.5 give 0.1. The dirty flag is cleared even without an
// output, since StartVoices applies the gains again when sources return.
void Core::ApplyGains(Instance& instance) {
    instance.gainsDirty = false;
    if (!outputOpen) {
        return;
    }
    const EventDefinition& definition = instance.description->definition;
    float shared = instance.volume * definition.volume * instance.fade;
    if (!definition.vca.empty()) {
        const Vca* vca = FindVca(definition.vca);
        shared *= vca != nullptr ? vca->volume : 1.0f;
    }
    const float pitch = Pitch(instance);
    for (std::size_t layer = 0; layer < instance.voices.size(); ++layer) {
        const Voice& voice = instance.voices[layer];
        if (voice.source == 0) {
            continue;
        }
        float gain = shared * definition.layers[layer].volume;
        for (std::size_t i = 0; i < definition.parameters.size(); ++i) {
            const ParameterDefinition& p = definition.parameters[i];
            // A negative layer makes the parameter act on all layers.
            if (p.target == ParameterTarget::Volume && (p.layer < 0 || p.layer == static_cast<int>(layer))) {
                gain *= Interpolate(p, instance.parameters[i]);
            }
        }
        alSourcef(voice.source, AL_GAIN, gain);
        alSourcef(voice.source, AL_PITCH, pitch);
    }
}

// Leaves the active list alone, because Update is looping over it; a finished instance is only
// marked Stopped.
void Core::Advance(Instance& instance, double dt) {
    if (instance.paused) {
        return;
    }
    if (instance.state == PlaybackState::Stopping) {
        // Falls in a straight line over fadeOut seconds: with 0.5 s, a step of 0.05 s takes off
        // 0.1.
        instance.fade -= static_cast<float>(dt / instance.description->definition.fadeOut);
        if (instance.fade <= 0.0f) {
            Finish(instance);
            return;
        }
        instance.gainsDirty = true;
    }
    const bool loop = instance.description->definition.loop;
    bool sounding = false;
    bool anyVoice = false;
    for (const Voice& voice : instance.voices) {
        if (voice.source == 0) {
            continue;
        }
        anyVoice = true;
        if (voice.stream) {
            voice.stream->Refill(voice.source);
            sounding = sounding || !voice.stream->Finished(voice.source);
            continue;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        sounding = sounding || state == AL_PLAYING || state == AL_INITIAL;
    }
    if (anyVoice) {
        const Voice& first = instance.voices.front();
        if (first.stream) {
            instance.position = first.stream->Position(first.source);
        } else if (first.source != 0) {
            ALfloat seconds = 0.0f;
            alGetSourcef(first.source, AL_SEC_OFFSET, &seconds);
            instance.position = seconds;
        }
        if (!sounding && !loop) {
            Finish(instance);
        }
        return;
    }
    // Silent: the timeline runs on the clock.
    instance.position += dt * Pitch(instance);
    if (!loop && instance.position >= Length(instance)) {
        Finish(instance);
    }
}

// Time is measured before the output check, while the old device's clock can still be read. Gains
// follow Advance, so a fade step takes effect in the same update. Stopped instances leave active
// in one sweep after the loop.
Result Core::Update() {
    if (!initialized) {
        return Result::NotInitialized;
    }
    const Clock::time_point now = Clock::now();
    const double dt = Elapsed(now);
    Result result = Result::Ok;
    if (outputOpen && !device.IsConnected()) {
        result = HandleLostOutput();
    } else if (!outputOpen && reopen.Due(now)) {
        result = TryReopen();
    }
    // A changed epoch means a shared gain changed, so all active instances are recomputed once.
    const bool allDirty = appliedEpoch != gainEpoch;
    appliedEpoch = gainEpoch;
    for (Instance* instance : active) {
        Advance(*instance, dt);
        if (instance->state != PlaybackState::Stopped && (allDirty || instance->gainsDirty)) {
            ApplyGains(*instance);
        }
    }
    const auto finished = std::remove_if(active.begin(), active.end(), [](Instance* instance) {
        if (instance->state != PlaybackState::Stopped) {
            return false;
        }
        instance->active = false;
        return true;
    });
    active.erase(finished, active.end());
    return result;
}

// Prefers the device's clock, in nanoseconds: from 1,000,000,000 to 1,016,000,000 is 0.016 s. The
// system clock serves when there is no device clock, for its first reading, and when it runs
// backwards. lastUpdate moves on either way, so switching clocks does not count time twice.
double Core::Elapsed(Clock::time_point now) {
    double dt = std::chrono::duration<double>(now - lastUpdate).count();
    lastUpdate = now;
    std::int64_t clock = 0;
    if (outputOpen && device.ReadClock(clock)) {
        if (lastDeviceClock >= 0 && clock >= lastDeviceClock) {
            dt = static_cast<double>(clock - lastDeviceClock) * 1e-9;
        }
        lastDeviceClock = clock;
    } else {
        lastDeviceClock = -1;
    }
    return dt;
}

// Sources go before buffers, since OpenAL refuses to delete a buffer attached to a source, and
// both go before Close takes their context. One reopening is tried at once. Its failure becomes
// DeviceLost here, while later failed tries answer Ok, so a loss is told once.
Result Core::HandleLostOutput() {
    for (Instance* instance : active) {
        StopVoices(*instance);
    }
    voices.DestroyAll();
    for (auto& [file, sample] : samples) {
        if (sample->buffer != 0) {
            alDeleteBuffers(1, &sample->buffer);
        }
        sample->buffer = 0;
        sample->bytes = 0;
    }
    device.Close();
    outputOpen = false;
    reopen.Lost();
    const Result reopened = TryReopen();
    return reopened == Result::DeviceReopened ? reopened : Result::DeviceLost;
}

// Rebuilds what the old output held: the voice pool, then the buffers, then the sources of active
// instances, which need both.
Result Core::TryReopen() {
    if (!device.Open()) {
        reopen.Failed(Clock::now());
        return Result::Ok;
    }
    outputOpen = true;
    reopen.Reopened();
    OpenedOutput();
    for (auto& [file, sample] : samples) {
        if (sample->usable) {
            Upload(*sample);
        }
    }
    for (Instance* instance : active) {
        if (instance->state != PlaybackState::Stopped) {
            // An instance that gets no voice keeps its state and goes on silently by the clock.
            StartVoices(*instance, instance->position);
        }
    }
    return Result::DeviceReopened;
}

} // namespace FMOD::detail
