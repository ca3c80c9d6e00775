// Lanthory: sets up logging, builds the engine from "game_path.conf", lets the game library register its
// scripts, and runs the frame loop until the window closes.

#include "common/log/Log.h"
#include "engine/core/AutoEngine.h"
#include "engine/core/Engine.h"
#include "game/bootstrap/Bootstrapper.h"

#include <cstdio>

namespace {
constexpr const char* kNoWindow =
    "Lanthory cannot start: no window can be opened because no display was found. "
    "Start it from a desktop session (or under a virtual display such as Xvfb).";
} // namespace

int main() {
    Log::SetOutputFileUnique("Lanthory-", ".txt");
    Log::SetMinimumLevel(LogLevel::Debug);
    if (!Engine::CanOpenWindow()) {
        std::fprintf(stderr, "%s\n", kNoWindow);
        Log("Lanthory").Fatal("%s", kNoWindow);
        Log::Shutdown();
        return 1;
    }
    Engine engine("game_path.conf");
    Bootstrapper_InitSystems();
    {
        // Destroying the loop object shuts the engine down; the engine itself is destroyed last.
        AutoEngine autoEngine(engine);
        autoEngine.Run();
        Log::Shutdown();
    }
    return 0;
}
