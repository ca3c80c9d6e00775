// Cost of changing to a generated scene of 2,000 top-level objects through the scene manager, as the
// frame loop drives it: the first LoadMore (parses the whole document and reads object 1), the later ones
// that read one object each (worst, median, 99th percentile; the worst is sensitive to the scheduler), the
// final one (reads nothing, marks the scene ready and frees the parsed document), and the switch itself
// (old scene destroyed and freed, buffered objects made top-level, their components registered).
// offthread:1 parses the document on a thread of its own, as the game does: the first LoadMore then only
// starts the parse, the calls while it runs return at once (parse_polls counts them; they are not among
// the later calls), and the first call after it builds the reader and reads object 1.

#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int topObjectCount = 2000;

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

std::string ObjectRecord(int index) {
    const std::string n = std::to_string(index);
    return "{\"class GameObjectID\": {\"name\": \"Object " + n +
           "\", \"type\": 3, \"subtype\": -1}, \"class Transform\": {\"localPosition\": \"" + n +
           ";-120.5;0\", \"localRotation\": \"0;0;0.25\", \"localScale\": \"64;32;1\"}}";
}

// A project folder holding Scenes/Big.scene; removed at exit.
class GeneratedProject {
public:
    GeneratedProject() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string(".");
        std::filesystem::create_directories(path + "/Scenes");
        std::ofstream file(path + "/Scenes/Big.scene");
        file << "{\"Top Objects\": [";
        for (int i = 0; i < topObjectCount; ++i) {
            file << (i == 0 ? "" : ",\n") << ObjectRecord(i);
        }
        file << "]}";
    }
    ~GeneratedProject() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

void BM_SceneSwitch2000(benchmark::State& state) {
    static GeneratedProject project;
    AssetLoader::Instance().SetBasePath(project.path);
    SceneManager& manager = SceneManager::Instance();
    double firstTotal = 0;
    double worstLaterTotal = 0;
    double switchTotal = 0;
    double medianLaterTotal = 0;
    double p99LaterTotal = 0;
    double finalTotal = 0;
    std::vector<double> laterTimes;
    double polls = 0;
    SceneManager::SetParseOffThread(state.range(0) != 0);
    for (auto _ : state) {
        SceneManager::LoadSceneByName("Big");
        manager.ClearLoadImmediately();
        manager.PerformLoad();

        Clock::time_point start = Clock::now();
        manager.LoadMore();
        firstTotal += MicrosecondsSince(start);

        laterTimes.clear();
        while (!manager.IsSceneReady()) {
            if (manager.IsParsing()) {
                manager.LoadMore();
                polls += 1;
                continue;
            }
            start = Clock::now();
            manager.LoadMore();
            laterTimes.push_back(MicrosecondsSince(start));
        }
        // The final call reads nothing: it marks the scene ready and frees the parsed document.
        finalTotal += laterTimes.back();
        laterTimes.pop_back();
        std::sort(laterTimes.begin(), laterTimes.end());
        worstLaterTotal += laterTimes.back();
        medianLaterTotal += laterTimes[laterTimes.size() / 2];
        p99LaterTotal += laterTimes[laterTimes.size() * 99 / 100];

        // The switch step of the frame check: the previous instance's 2,000 objects are destroyed and
        // freed, the new ones become top-level.
        start = Clock::now();
        manager.SwitchScene();
        Engine::GetScrubber().OnUpdate();
        manager.FinishSwitch();
        switchTotal += MicrosecondsSince(start);
        benchmark::DoNotOptimize(Scene::TopObjects().size());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["first_LoadMore_us"] = firstTotal / iterations;
    state.counters["worst_later_LoadMore_us"] = worstLaterTotal / iterations;
    state.counters["median_later_LoadMore_us"] = medianLaterTotal / iterations;
    state.counters["p99_later_LoadMore_us"] = p99LaterTotal / iterations;
    state.counters["final_LoadMore_us"] = finalTotal / iterations;
    state.counters["switch_us"] = switchTotal / iterations;
    state.counters["parse_polls"] = polls / iterations;
    SceneManager::SetParseOffThread(false);
}
BENCHMARK(BM_SceneSwitch2000)
    ->ArgName("offthread")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

BENCHMARK_MAIN();
