#pragma once

#include "engine/scene/BackgroundParse.h"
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

    // Reads one more top-level object into the scene. While a background parse is running it reads nothing
    // and returns at once; the first call after the parse has finished builds the reader from it.
    void LoadFile() override;
    // Starts parsing the document on a thread of its own, unless the reader exists or a parse runs.
    void StartBackgroundParse();
    bool IsParsing() const { return parse != nullptr && !parse->Ready(); }
    // Frees the parsed document on a thread of its own: freeing thousands of objects' values would
    // otherwise cost the frame that finishes reading. Nothing else is touched off the main thread.
    void FreeDocumentOffThread();
    // Keeps the previous text in path + ".bak" and the new text in path + ".temp".
    void SaveFile() override;

    // False once the reader exists and its file could not be opened or held no valid JSON.
    bool IsReadable() const;

private:
    Scene* scene = nullptr;
    bool readerCreated = false;
    std::unique_ptr<Deserializer> reader;
    std::unique_ptr<BackgroundParse> parse; // until the reader is built from it
};
