#include "engine/scene/SceneFile.h"

#include "common/log/ReportBadData.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/JsonDocument.h"
#include "engine/serialization/Serializer.h"
#include "platform/filesystem/WindowsFileSystem.h"

#include <cassert>
#include <cstdio>
#include <filesystem>
#include <json/value.h>
#include <thread>
#include <utility>

namespace {

void ReportSaveFailure(const std::string& path, const std::string& problem) {
    ReportBadData("SceneFile", path, "not saved: " + problem + "; the file is unchanged");
}

// True when the file holds one complete JSON document: a write that stopped early (full disk, failed
// open) must not replace the scene file.
bool HoldsCompleteDocument(const std::string& path) {
    Json::Value document;
    std::string problem;
    return JsonDocument::Parse(WindowsFileSystem::GetFileContents(path), document, problem) &&
           document.isObject();
}

} // namespace

SceneFile::SceneFile(std::string filePath) : ConfigurationFile(std::move(filePath)) {}

SceneFile::~SceneFile() = default;

void SceneFile::SetScene(Scene* newScene) {
    scene = newScene;
}

void SceneFile::LoadFile() {
    assert(scene != nullptr && "SceneFile::LoadFile needs a scene (SetScene)");
    if (scene == nullptr) {
        return;
    }
    if (!readerCreated) {
        if (parse != nullptr) {
            if (!parse->Ready()) {
                return;
            }
            reader = std::make_unique<Deserializer>(GetFilePath(), parse->Take());
            parse.reset();
        } else {
            reader = std::make_unique<Deserializer>(GetFilePath());
        }
        readerCreated = true;
    }
    scene->Load(*reader);
}

void SceneFile::FreeDocumentOffThread() {
    if (reader == nullptr) {
        return;
    }
    std::thread([document = reader->TakeDocument()]() mutable { document = Json::Value(); }).detach();
}

void SceneFile::StartBackgroundParse() {
    if (!readerCreated && parse == nullptr) {
        parse = std::make_unique<BackgroundParse>(GetFilePath());
    }
}

void SceneFile::SaveFile() {
    assert(scene != nullptr && "SceneFile::SaveFile needs a scene (SetScene)");
    if (scene == nullptr) {
        return;
    }
    const std::string path = GetFilePath();
    const std::string temporary = path + ".temp";
    if (WindowsFileSystem::FileExists(path)) {
        WindowsFileSystem::CopyAFile(path, path + ".bak");
    }
    // A stale ".temp" must not pass for the new text should the writer fail to open it.
    std::error_code ignored;
    std::filesystem::remove(WindowsFileSystem::ToNativePath(temporary), ignored);
    {
        Serializer writer(temporary);
        scene->Save(writer);
        writer.Finalize();
        if (!writer.IsWritten()) {
            // The writer has said why, naming the file; the scene file is untouched.
            return;
        }
    }
    if (!WindowsFileSystem::FlushToDisk(temporary) || !HoldsCompleteDocument(temporary)) {
        ReportSaveFailure(path, "the new text could not be written completely to " + temporary);
        return;
    }
    // The rename is atomic within the folder: a reader sees the old document or the new one, never a mix.
    WindowsFileSystem::MoveAFile(temporary, path);
    // The new text also stays in ".temp", as the save has always left it.
    WindowsFileSystem::CopyAFile(path, temporary);
}

bool SceneFile::IsReadable() const {
    return !readerCreated || reader->IsValid();
}
