#pragma once
// What a host may choose about an engine's start: where the project is found, the scene to start in and how
// the window opens. The defaults are the plain start: the project "game_path.conf" names, its first scene, a
// full-screen window that F11 turns into a 1280 x 720 one.

#include <string>

struct StartSettings {
    // The file whose content is the path of the project's "game.conf"; read unless projectFile is given.
    std::string pathConfigurationFile = "game_path.conf";
    // A project's "game.conf" used directly; empty: the one the path-configuration file names.
    std::string projectFile;
    // The scene requested first; empty: the project's first scene.
    std::string sceneName;
    bool fullscreen = true;
    // The window's size when windowed (at the start or after F11), in pixels.
    int windowWidth = 1280;
    int windowHeight = 720;
};
