#pragma once

#include "app/playthrough/PlayScript.h"

#include <filesystem>
#include <string>

class Engine;

// A scripted run of the whole game: the engine steps exactly 1/60 s per frame, its keyboard is the script's,
// and the script's checkpoints are tested as it goes. The run ends at the script's end or its "quit", or at
// the first failed checkpoint, which is reported on the standard error stream and in the log, naming the
// checkpoint, its line, what it expected and what it found.
class PlayThrough {
public:
    // `outputFolder` receives the "shot" pictures.
    PlayThrough(Engine& engine, std::vector<PlayCommand> commands, std::filesystem::path outputFolder);

    // Initializes the engine, runs the script, shuts the engine down. The process's exit status: 0 when every
    // checkpoint held, 3 on a failed one or a window closed before the end.
    int Run();

private:
    class Host;

    Engine& engine;
    std::vector<PlayCommand> commands;
    std::filesystem::path outputFolder;
};

// Reads a play-through script file; on a problem `error` names the file and the line.
ParsedPlayScript ReadPlayScript(const std::string& path);
