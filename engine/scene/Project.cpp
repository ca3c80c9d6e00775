#include "engine/scene/Project.h"

#include "common/log/ReportBadData.h"
#include "engine/scene/Split.h"
#include "platform/filesystem/WindowsFileSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

// Creates or truncates the file and writes every line followed by a line break. Skipped silently when
// the file cannot be opened.
void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream file(WindowsFileSystem::ToNativePath(path), std::ios::binary | std::ios::trunc);
    if (!file.is_open()) {
        return;
    }
    for (const std::string& line : lines) {
        file << line << '\n';
    }
}

void ReportSceneListProblem(const std::string& path, const char* problem) {
    ReportBadData("Project", path, std::string(problem) + "; the game has no initial scene");
}

// The folder of the project file. A readable file named without any folder lies in the working directory;
// any other path without a separator is taken as the project folder itself.
std::string DirectoryOf(const std::string& gameConfPath) {
    std::error_code error;
    const bool bareFileName =
        gameConfPath.find_first_of("/\\") == std::string::npos &&
        std::filesystem::is_regular_file(WindowsFileSystem::ToNativePath(gameConfPath), error);
    return bareFileName ? std::string(".")
                        : WindowsFileSystem::ToNativePath(WindowsFileSystem::GetPathOf(gameConfPath));
}

// A scene name never starts or ends with a blank; one typed around it is dropped, and said, so that
// " Meadow " finds "Scenes/Meadow.scene".
std::string TrimmedSceneName(const std::string& gameConf, int lineNumber, std::string line) {
    // A list written with carriage returns and cut before its last line feed ends in a lone return: it is
    // that line's ending, not part of the name (a saved list would otherwise read back differently).
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    const std::size_t first = line.find_first_not_of(" \t");
    const std::size_t last = line.find_last_not_of(" \t");
    if (line.empty() || (first == 0 && last == line.size() - 1)) {
        return line;
    }
    std::string name = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    ReportBadData("Project", gameConf,
                  "line " + std::to_string(lineNumber) + " \"" + line +
                      "\" has blanks around the scene name; it is read as \"" + name + "\"",
                  LogLevel::Warn);
    return name;
}

} // namespace

Project::Project(std::string gameConfPath) : projectDirectory(DirectoryOf(gameConfPath)) {
    ReloadContents();
}

Project::Project() : projectDirectory(WindowsFileSystem::ToNativePath(WindowsFileSystem::GetPathOf("."))) {}

Project::Project(const Project& other) : projectDirectory(other.projectDirectory) {
    ReloadContents();
}

Project::~Project() = default;

void Project::ReloadContents() {
    const std::string gameConf = GameConfPath();
    if (!WindowsFileSystem::FileExists(gameConf)) {
        ReportSceneListProblem(gameConf, "is missing");
    }
    scenes.clear();
    int lineNumber = 0;
    for (std::string& line : split(WindowsFileSystem::GetFileContents(gameConf), '\n')) {
        ++lineNumber;
        scenes.emplace_back(TrimmedSceneName(gameConf, lineNumber, std::move(line)));
    }
    if (scenes.empty() && WindowsFileSystem::FileExists(gameConf)) {
        ReportSceneListProblem(gameConf, "lists no scene");
    }
    archetypes = split(WindowsFileSystem::GetFileContents(ArchetypeListPath()), '\n');
}

void Project::Save() {
    WriteLines(GameConfPath(), GetSceneNameList());
    WriteLines(ArchetypeListPath(), archetypes);
}

void Project::AddScene(Scene& scene) {
    scenes.emplace_back(scene.GetSceneName());
}

bool Project::ContainsScene(const std::string& name) const {
    return std::any_of(scenes.begin(), scenes.end(),
                       [&name](const Scene& scene) { return scene.GetSceneName() == name; });
}

Scene* Project::GetInitialScene() {
    return scenes.empty() ? nullptr : &scenes.front();
}

std::vector<Scene*> Project::GetSceneList() {
    std::vector<Scene*> list;
    list.reserve(scenes.size());
    for (Scene& scene : scenes) {
        list.push_back(&scene);
    }
    return list;
}

std::vector<std::string> Project::GetSceneNameList() const {
    std::vector<std::string> names;
    names.reserve(scenes.size());
    for (const Scene& scene : scenes) {
        names.push_back(scene.GetSceneName());
    }
    return names;
}

std::string Project::GetPath() const {
    return projectDirectory;
}

std::string Project::GameConfPath() const {
    return projectDirectory + "/game.conf";
}

std::string Project::ArchetypeListPath() const {
    return projectDirectory + "/Archetypes/archetypes.list";
}
