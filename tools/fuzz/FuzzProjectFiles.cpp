// The project's start-up files: the path configuration ("game_path.conf"), the scene list ("game.conf") and
// the archetype list. An input holds the three texts separated by NUL bytes. Whatever they hold, resolving
// and reading never crashes, and a project inside the scratch folder saves and reads back to the same lists.
#include "engine/scene/Project.h"
#include "engine/scene/ProjectResolver.h"
#include "tools/fuzz/FuzzWorkspace.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The input's parts at its first two NUL bytes; missing parts are empty.
std::vector<std::string> Parts(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> parts(3);
    std::size_t part = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part < 2) {
            ++part;
            continue;
        }
        parts[part].push_back(static_cast<char>(data[i]));
    }
    return parts;
}

void Write(const fs::path& file, const std::string& text) {
    fuzzing::WriteInput(fs::relative(file, fuzzing::Workspace()).string(),
                        reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// True when the project folder lies inside the scratch folder: only such a project may be saved.
bool InsideWorkspace(const std::string& folder) {
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(folder, error);
    const fs::path root = fs::weakly_canonical(fuzzing::Workspace(), error);
    if (error) {
        return false;
    }
    const auto [end, unused] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    return end == root.end();
}

// A list without the carriage returns that end its names: a last line without a line feed keeps them, and
// written one name a line they read back as part of the line break, partly or wholly. The rest must survive.
std::vector<std::string> WithoutTrailingReturns(std::vector<std::string> names) {
    for (std::string& name : names) {
        while (!name.empty() && name.back() == '\r') {
            name.pop_back();
        }
    }
    return names;
}

// Enters a folder and returns to where it was.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& folder) : previous(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(previous); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path previous;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = Parts(data, size);
    const fs::path start = fuzzing::Workspace() / "Start";
    std::error_code ignored;
    fs::remove_all(start, ignored);
    Write(start / "game_path.conf", parts[0]);
    Write(start / "Game" / "game.conf", parts[1]);
    Write(start / "Game" / "Archetypes" / "archetypes.list", parts[2]);
    // The resolver reads "game_path.conf" from the working directory, as the game does.
    const WorkingFolder inStart(start);

    const ProjectResolution resolution = ProjectResolver::Resolve("game_path.conf");
    const std::unique_ptr<Project> project(resolution.project);
    if (project == nullptr || !InsideWorkspace(project->GetPath())) {
        return 0;
    }
    const std::vector<std::string> scenes = project->GetSceneNameList();
    const std::vector<std::string> archetypes = project->GetArchetypeList();
    if (!resolution.initialSceneName.empty() &&
        (scenes.empty() || scenes.front() != resolution.initialSceneName)) {
        fuzzing::Fail("the initial scene \"" + resolution.initialSceneName +
                      "\" is not the first of the list");
    }
    project->Save();
    const Project reread(*project);
    if (WithoutTrailingReturns(reread.GetSceneNameList()) != WithoutTrailingReturns(scenes) ||
        WithoutTrailingReturns(reread.GetArchetypeList()) != WithoutTrailingReturns(archetypes)) {
        fuzzing::Fail("saving the project and reading it again changed its scene or archetype list");
    }
    return 0;
}
