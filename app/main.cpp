// Lanthory: reads its start options, sets up logging, builds the engine from "game_path.conf" (or the
// options' project), lets the game library register its scripts, and runs the frame loop until the window
// closes.

#include "app/StartOptions.h"
#include "common/log/Log.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/AutoEngine.h"
#include "engine/core/Engine.h"
#include "engine/scene/Project.h"
#include "engine/scene/SceneManager.h"
#include "game/bootstrap/Bootstrapper.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kNoWindow =
    "Lanthory cannot start: no window can be opened because no display was found. "
    "Start it from a desktop session (or under a virtual display such as Xvfb).";

// The exit status of a command line that cannot be followed.
constexpr int kUsageError = 2;

int RefuseCommandLine(const std::string& problem) {
    std::fprintf(stderr, "Lanthory: %s\n%s\n", problem.c_str(), StartOptionsUsage().c_str());
    return kUsageError;
}

// What is wrong with a chosen project or scene that the engine would only report and run without; empty
// when nothing is.
std::string CheckChosenProject(const StartSettings& settings) {
    std::error_code ignored;
    if (!settings.projectFile.empty() && !std::filesystem::exists(settings.projectFile, ignored)) {
        return "--project: \"" + settings.projectFile + "\" does not exist";
    }
    return {};
}

std::string CheckChosenScene(const Engine& engine, const std::string& sceneName) {
    if (sceneName.empty()) {
        return {};
    }
    if (engine.GetProject() == nullptr) {
        return "--scene " + sceneName + ": there is no project to find it in";
    }
    const std::string file = AssetLoader::BuildFullPath(sceneName, "scene", "Scenes");
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) {
        return {};
    }
    std::string known;
    for (const std::string& name : engine.GetProject()->GetSceneNameList()) {
        known += (known.empty() ? "" : ", ") + name;
    }
    return "--scene " + sceneName + ": there is no scene file " + file + " (the project lists: " + known +
           ")";
}

} // namespace

int main(int argc, char** argv) {
    const ParsedStartOptions parsed = ParseStartOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        return RefuseCommandLine(parsed.error);
    }
    if (parsed.options.showHelp) {
        std::fputs(StartOptionsHelp().c_str(), stdout);
        return 0;
    }
    const StartSettings& settings = parsed.options.engine;
    if (const std::string problem = CheckChosenProject(settings); !problem.empty()) {
        return RefuseCommandLine(problem);
    }
    Log::SetOutputFileUnique("Lanthory-", ".txt");
    Log::SetMinimumLevel(LogLevel::Debug);
    if (!Engine::CanOpenWindow()) {
        std::fprintf(stderr, "%s\n", kNoWindow);
        Log("Lanthory").Fatal("%s", kNoWindow);
        Log::Shutdown();
        return 1;
    }
    Engine engine(settings);
    if (const std::string problem = CheckChosenScene(engine, settings.sceneName); !problem.empty()) {
        Log::Shutdown();
        return RefuseCommandLine(problem);
    }
    Bootstrapper_InitSystems();
    // The game parses each scene it changes to on a thread of its own, so the frames go on meanwhile.
    SceneManager::SetParseOffThread(true);
    {
        // Destroying the loop object shuts the engine down; the engine itself is destroyed last.
        AutoEngine autoEngine(engine);
        autoEngine.Run();
        Log::Shutdown();
    }
    return 0;
}
