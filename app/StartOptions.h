#pragma once
// Lanthory's start options. Without any, the game starts as it always has: the project "game_path.conf"
// names, its first scene, full screen.
//
// Adding an option is one entry in the table in StartOptions.cpp: its name, the name of its value (none for
// a switch), its line of the --help text, and the function that stores it into a StartOptions field (a field
// added below when no existing one holds it). The parser, --help and the usage line all come from that table.

#include "engine/core/StartSettings.h"

#include <string>
#include <vector>

struct StartOptions {
    // The project, first scene and window handed to the engine.
    StartSettings engine;
    // --help: print the help text and exit.
    bool showHelp = false;
};

struct ParsedStartOptions {
    StartOptions options;
    // Empty when the command line is valid; otherwise what is wrong with it, in one line.
    std::string error;
};

// Reads the arguments after the program name. An option's value follows it ("--scene Grove") or is joined
// with "=" ("--scene=Grove"); later options override earlier ones.
ParsedStartOptions ParseStartOptions(const std::vector<std::string>& arguments);

// The one-line usage, shown after a command-line error.
std::string StartOptionsUsage();
// The whole --help text: the usage line, then one line per option.
std::string StartOptionsHelp();
