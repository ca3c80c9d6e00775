#pragma once

#include "engine/scene/ConfigurationFile.h"

#include <memory>
#include <string>

class Deserializer;
class Scene;

// One scene document. LoadFile parses the file once, on its first call, and hands the same reader to the
// scene on every call, so a scene that reads one top-level object per call continues where it stopped.
// SaveFile replaces the document atomically: a crash at any moment leaves the old text or the new one.
class SceneFile final : public ConfigurationFile {
public:
    explicit SceneFile(std::string filePath);
    ~SceneFile();

    SceneFile(const SceneFile&) = delete;
    SceneFile& operator=(const SceneFile&) = delete;

    // The scene the next LoadFile or SaveFile uses; not owned.
    void SetScene(Scene* scene);
    using ConfigurationFile::IsValid;

    void LoadFile() override;
    // Keeps the previous text in path + ".bak" and the new text in path + ".temp".
    void SaveFile() override;

    // False once the reader exists and its file could not be opened or held no valid JSON.
    bool IsReadable() const;

private:
    Scene* scene = nullptr;
    bool readerCreated = false;
    std::unique_ptr<Deserializer> reader;
};
