#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <vector>

// The scene list of a project ("game.conf", one name per line, the first is where the game starts) and
// its archetype list ("Archetypes/archetypes.list"). The scenes are named, empty Scene objects.
class Project {
public:
    // `gameConfPath` names the project's "game.conf"; its directory becomes the project directory.
    explicit Project(std::string gameConfPath);
    // The project directory ".", no lists read.
    Project();
    // Copies the project directory and reads the lists again from disk.
    Project(const Project& other);
    Project& operator=(const Project&) = delete;
    virtual ~Project();

    // Reads both lists again; a missing file reads as an empty list (a missing or empty "game.conf" is
    // reported once, naming the file).
    void ReloadContents();
    // Writes both lists, every line ending with a line break. A file that cannot be opened is skipped.
    void Save();

    void AddScene(Scene& scene);
    bool ContainsScene(const std::string& name) const;
    // The first scene of the list; null when the list is empty. Valid until the list changes.
    Scene* GetInitialScene();
    std::vector<Scene*> GetSceneList();
    std::vector<std::string> GetSceneNameList() const;
    std::string GetPath() const;

    std::vector<std::string> GetArchetypeList() const { return archetypes; }
    void SetArchetypeList(std::vector<std::string> names) { archetypes = std::move(names); }

private:
    std::string GameConfPath() const;
    std::string ArchetypeListPath() const;

    std::string projectDirectory;
    std::vector<Scene> scenes;
    std::vector<std::string> archetypes;
};
