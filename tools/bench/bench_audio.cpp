// The engine's per-frame audio step with every event of the demo registered and 32 sounds playing, and
// loading the demo's four banks (time, decoded sample bytes, resident memory). OpenAL Soft mixes into its
// "null" output (a private configuration set before the first OpenAL call), so the mixer thread runs as it
// would on a real device.
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioHandler.h"
#include "engine/audio/FMODCommon.h"
#include "engine/audio/SoundEventData.h"
#include "platform/audio/EventDescription.h"
#include "platform/audio/EventInstance.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string kDemo = std::string(VELMORA_SOURCE_DIR) + "/demo";

// The second field of statm is the resident size in pages, hence the multiplication: 2500 pages of
// 4096 bytes are 10240000 bytes. Gives 0 when the file cannot be opened or parsed.
long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

void StartAudio() {
    AudioHandler::ResetForTesting();
    AssetLoader::ResetForTesting();
    // The base path has to be set after the reset and before Initialize, which loads from it.
    AssetLoader::Instance().SetBasePath(kDemo);
    AudioHandler::Initialize();
}

void StopAudio() {
    AudioHandler::ResetForTesting();
    AssetLoader::ResetForTesting();
}

void BM_AudioOnUpdate(benchmark::State& state) {
    StartAudio();
    // Every registered event once, then extra instances of the looping events until 32 sounds play.
    for (const auto& [path, event] : AudioHandler::activeEvents) {
        AudioHandler::AudioPlay(PlayEvent(path, -1, -1.0f, 1.0f));
    }
    AudioHandler::OnUpdate(1.0f / 60.0f);
    std::vector<FMOD::Studio::EventInstance> extra;
    const char* loops[] = {"event:/SFX/Lamp/Lamp_suck", "event:/Music/Opia", "event:/Music/D.O.U.G."};
    // Fills up to 32: with 20 registered events it adds 12 instances, four of each loop. The
    // subtraction is unsigned, so it relies on at most 32 events being registered.
    for (int i = 0; extra.size() < 32 - AudioHandler::activeEvents.size(); ++i) {
        FMOD::Studio::EventInstance instance;
        // at() throws if the demo no longer registers one of these loops.
        AudioHandler::activeEvents.at(loops[i % 3])->Description()->createInstance(&instance);
        instance.start();
        extra.push_back(instance);
    }
    AudioHandler::OnUpdate(1.0f / 60.0f);
    int voices = 0;
    // Read once before the timed loop, so the counter describes the setup and not the sounds
    // requested during it.
    FMODCommon::system.getVoiceUsage(&voices, nullptr);
    for (auto _ : state) {
        // Argument 0 times the bare update; argument 1 adds one play and one volume change per
        // iteration, and their cost is part of the measured time.
        if (state.range(0) != 0) {
            AudioHandler::AudioPlay(PlayEvent("event:/SFX/Ysel/Footsteps/Grass", -1, -1.0f, 1.0f));
            AudioHandler::AudioChange(ChangeEvent("vca:/SFX", ChangeEvent::Volume, 0.9f, -1.0f));
        }
        AudioHandler::OnUpdate(1.0f / 60.0f);
    }
    state.counters["events"] = static_cast<double>(AudioHandler::activeEvents.size());
    state.counters["voices"] = voices;
    StopAudio();
}
BENCHMARK(BM_AudioOnUpdate)->Arg(0)->Arg(1)->ArgName("requests")->Unit(benchmark::kMicrosecond);

void BM_LoadDemoBanks(benchmark::State& state) {
    long resident = 0;
    std::int64_t sampleBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Teardown and the memory readings happen with the timer paused, so the time covers
        // StartAudio, including its two resets on already cleared state.
        StopAudio();
        const long before = ResidentBytes();
        state.ResumeTiming();
        StartAudio();
        state.PauseTiming();
        // Overwritten on each pass: the counters show the last load, not an average.
        resident = ResidentBytes() - before;
        FMODCommon::system.getSampleBytes(&sampleBytes);
        state.ResumeTiming();
    }
    StopAudio();
    state.counters["sampleMB"] = static_cast<double>(sampleBytes) / (1 << 20);
    state.counters["residentMB"] = static_cast<double>(resident) / (1 << 20);
}
// The fixed count keeps the library from searching for one by repeating the load.
BENCHMARK(BM_LoadDemoBanks)->Unit(benchmark::kMillisecond)->Iterations(5);

void UseNullOutput() {
    // The process id keeps simultaneous runs from sharing a configuration file.
    const std::string folder =
        std::filesystem::temp_directory_path() / ("velmora-bench-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string conf = folder + "/alsoft.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // OpenAL reads it.
    std::ofstream(conf) << "drivers=null\n";
    // The final 1 replaces an ALSOFT_CONF already set in the environment.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
}

} // namespace

int main(int argc, char** argv) {
    UseNullOutput();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
