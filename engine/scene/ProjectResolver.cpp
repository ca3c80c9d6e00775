/*
 * Turns a path, given directly or read from a configuration file, into a Project with its first
 * scene name and asset folder. Both entry points check that the path exists before calling Open,
 * which does no check of its own. On failure they report and return the default resolution: no
 * project, no scene name and "." as asset folder.
 */
#include "engine/scene/ProjectResolver.h"

#include "common/log/ReportBadData.h"
#include "engine/scene/Project.h"
#include "engine/scene/Scene.h"
#include "platform/filesystem/WindowsFileSystem.h"

#include <cstdio>

namespace {

void Report(const std::string& file, const std::string& problem) {
    ReportBadData("Project", file, problem + "; the engine runs without a project");
}

// For "Demo/game.conf\r\n" the last kept character is at 13, so erasing starts at 14. Text of
// white space alone becomes empty, which Resolve reports as an empty file.
std::string WithoutTrailingWhiteSpace(std::string text) {
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

} // namespace

ProjectResolution ProjectResolver::Resolve(const std::string& pathConfigurationFile) {
    ProjectResolution resolution;
    if (!WindowsFileSystem::FileExists(pathConfigurationFile)) {
        Report(pathConfigurationFile, "is missing");
        return resolution;
    }
    const std::string path =
        WithoutTrailingWhiteSpace(WindowsFileSystem::GetFileContents(pathConfigurationFile));
    if (path.empty()) {
        Report(pathConfigurationFile, "is empty: it must name the project's game.conf");
        return resolution;
    }
    if (!WindowsFileSystem::FileExists(path)) {
        Report(pathConfigurationFile, "names \"" + path + "\", which does not exist");
        return resolution;
    }
    return Open(path);
}

ProjectResolution ProjectResolver::ResolveProjectFile(const std::string& projectFile) {
    if (!WindowsFileSystem::FileExists(projectFile)) {
        Report(projectFile, "does not exist");
        return {};
    }
    return Open(projectFile);
}

// The new project passes to the caller through the raw pointer in the result. An empty scene list
// leaves the initial scene name empty.
ProjectResolution ProjectResolver::Open(const std::string& path) {
    ProjectResolution resolution;
    resolution.project = new Project(path);
    if (Scene* initial = resolution.project->GetInitialScene()) {
        resolution.initialSceneName = initial->GetSceneName();
    }
    // The folder that holds "game.conf", relative to the working directory; a path naming the project
    // folder itself is that folder.
    const std::string relative = WindowsFileSystem::GetRelativePath(".", path);
    // A project path equal to the given path means that the path was the folder itself; otherwise
    // the file name is cut off.
    resolution.assetBasePath = resolution.project->GetPath() == WindowsFileSystem::ToNativePath(path)
                                   ? relative
                                   : WindowsFileSystem::CutBeforeLastSeparator(relative);
    return resolution;
}
