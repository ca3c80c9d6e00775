#pragma once

#include <string>

class Project;

// What the engine constructor learns from the path-configuration file.
struct ProjectResolution {
    // Null when the file is missing or names no existing path; owned by the caller.
    Project* project = nullptr;
    // Empty when there is no project or it lists no scene.
    std::string initialSceneName;
    // The project directory relative to the working directory; "." without a project.
    std::string assetBasePath = ".";
};

// Resolves the project at start-up from "game_path.conf", whose whole content is the path of the
// project's "game.conf" (trailing white space, such as a final line break, is ignored). A missing or
// empty file, or a path that does not exist, is reported once naming the file; the engine then runs
// without a project.
class ProjectResolver {
public:
    static ProjectResolution Resolve(const std::string& pathConfigurationFile);
    // The same from the path of a project's "game.conf" itself, with the same reports naming that path.
    static ProjectResolution ResolveProjectFile(const std::string& projectFile);

private:
    // Creates the project from the path of an existing "game.conf" (or project folder).
    static ProjectResolution Open(const std::string& path);
};
