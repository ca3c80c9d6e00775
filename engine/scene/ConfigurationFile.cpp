/*
 * Keeps the path given at construction and asks the file system anew on each IsValid call.
 */
#include "engine/scene/ConfigurationFile.h"

#include "platform/filesystem/WindowsFileSystem.h"

#include <utility>

ConfigurationFile::ConfigurationFile(std::string filePath) : filePath(std::move(filePath)) {}

std::string ConfigurationFile::GetFilePath() const {
    return filePath;
}

bool ConfigurationFile::IsValid() const {
    return WindowsFileSystem::FileExists(filePath);
}
