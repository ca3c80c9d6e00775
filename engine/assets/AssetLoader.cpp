/*
 * Holds assets as untyped pointers, by type and then by name, and deletes them through a function
 * registered for their type. Load, in the header, asks GetEntry first; on a miss it creates the
 * asset, registers its type and stores the pointer with AddEntry.
 */
#include "engine/assets/AssetLoader.h"

#include "common/log/ReportBadData.h"
#include "platform/filesystem/WindowsFileSystem.h"

#include <cstdio>
#include <utility>

AssetLoader& AssetLoader::Instance() {
    static AssetLoader instance;
    return instance;
}

AssetLoader::AssetLoader() : log("Asset Loader") {}

AssetLoader::~AssetLoader() {
    ClearCache();
}

std::string AssetLoader::BuildFullPath(std::string name, std::string extension, std::string folder) {
    std::string path = Instance().basePath + "/";
    if (!folder.empty()) {
        path += folder + "/";
    }
    path += name;
    // One dot anywhere in the name suppresses the extension: "hero" with "png" becomes "hero.png",
    // but "hero.v2" stays as it is.
    if (!extension.empty() && name.find('.') == std::string::npos) {
        path += "." + extension;
    }
    // Every opener of an asset (images, skeleton files, banks) gets a path it can open as it stands.
    return WindowsFileSystem::ToNativePath(std::move(path));
}

void AssetLoader::AddEntry(std::type_index type, std::string name, void* asset) {
    cache[type][std::move(name)] = asset;
}

void* AssetLoader::GetEntry(std::type_index type, std::string name) {
    const auto byType = cache.find(type);
    if (byType == cache.end()) {
        return nullptr;
    }
    const auto entry = byType->second.find(name);
    // Null means either no entry or a stored null pointer; Load treats both as a miss.
    return entry == byType->second.end() ? nullptr : entry->second;
}

void AssetLoader::RemoveEntry(std::type_index type, std::string name) {
    const auto byType = cache.find(type);
    if (byType != cache.end()) {
        byType->second.erase(name);
    }
}

void AssetLoader::ClearCache() {
    // Taken out first: an asset's destructor may itself ask the cache for something.
    auto assets = std::exchange(cache, {});
    for (auto& [type, byName] : assets) {
        const auto destroyer = destroyers.find(type);
        for (auto& [name, asset] : byName) {
            // A destroyer can be lacking when AddEntry was called directly for a type that never
            // went through RegisterType. The void pointer alone does not say which destructor to
            // run.
            if (destroyer != destroyers.end()) {
                destroyer->second(asset);
            } else if (asset != nullptr) {
                ReportBadData(log.GetName(), name,
                              std::string("cannot be destroyed: unknown type ") + type.name() +
                                  "; it is leaked");
            }
        }
    }
}

void AssetLoader::SetBasePath(std::string path) {
    // Entries are keyed by name, not by full path, so without this a name would keep returning the
    // asset loaded under the old base path.
    if (path != basePath) {
        ClearCache();
    }
    basePath = std::move(path);
}

void AssetLoader::RegisterDestroyer(std::type_index type, Destroyer destroyer) {
    // emplace keeps the first destroyer for a type, so the repeated registration on each miss in
    // Load changes nothing.
    destroyers.emplace(type, destroyer);
}

void AssetLoader::ResetForTesting() {
    AssetLoader& loader = Instance();
    loader.ClearCache();
    loader.basePath.assign(1, '.'); // the default; a literal here trips a false -Wrestrict in GCC 12
}
