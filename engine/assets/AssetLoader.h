#pragma once
// The process-wide cache of loaded assets (textures, sound banks, sound events, scene files). An asset is
// constructed the first time its name is requested and the same object is returned on every later
// request, whatever folder is asked for; the cache owns it. Nothing checks that loading succeeded: an
// asset whose file is missing is cached like any other and handles the failure itself.

#include "common/log/Log.h"
#include "engine/assets/AssetTraits.h"

#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace detail {

// The cache key of an asset class: its own GetType() when it has one, else its typeid.
template <typename T> std::type_index AssetTypeOf() {
    if constexpr (requires { T::GetType(); }) {
        return T::GetType();
    } else {
        return std::type_index(typeid(T));
    }
}

} // namespace detail

class AssetLoader {
public:
    static AssetLoader& Instance();

    // The asset cached as `name`, constructed on first request from the path built of the base path,
    // `folder` and `name` (or from the name alone for sound events). T must be complete here.
    template <typename T> static T* Load(std::string name, std::string folder);

    // base path + "/" [+ folder + "/"] + name [+ "." + extension when the name has no dot at all], with
    // back-slashes turned into "/".
    static std::string BuildFullPath(std::string name, std::string extension, std::string folder);

    // Stores the pointer; one already stored there is replaced without being destroyed. ClearCache can
    // destroy the asset only when its type is known to the cache (RegisterType, done by Load).
    void AddEntry(std::type_index type, std::string name, void* asset);
    void* GetEntry(std::type_index type, std::string name);
    // Forgets the entry without destroying it: the caller takes the asset over.
    void RemoveEntry(std::type_index type, std::string name);
    // Destroys every cached asset through its own type and empties the cache.
    void ClearCache();
    // A different base path (byte comparison) empties the cache first.
    void SetBasePath(std::string path);
    std::string GetBasePath() const { return basePath; }

    // Teaches the cache how to destroy assets of type T.
    template <typename T> void RegisterType();

    // Clears the cache and restores the base path ".". For test fixtures only.
    static void ResetForTesting();

    virtual ~AssetLoader();

private:
    using Destroyer = void (*)(void*);

    AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    void RegisterDestroyer(std::type_index type, Destroyer destroyer);

    Log log;
    std::string basePath = ".";
    std::map<std::type_index, std::map<std::string, void*>> cache;
    std::map<std::type_index, Destroyer> destroyers;
};

template <typename T> void AssetLoader::RegisterType() {
    RegisterDestroyer(detail::AssetTypeOf<T>(), [](void* asset) { delete static_cast<T*>(asset); });
}

template <typename T> T* AssetLoader::Load(std::string name, std::string folder) {
    using Traits = AssetTraits<T>;
    AssetLoader& loader = Instance();
    const std::type_index type = detail::AssetTypeOf<T>();
    loader.log.Debug("%s%s", Traits::requestLine, name.c_str());
    if (void* cached = loader.GetEntry(type, name)) {
        return static_cast<T*>(cached);
    }
    loader.log.Debug("%s", Traits::notCachedLine);
    T* asset = nullptr;
    if constexpr (Traits::usesFilePath) {
        asset = Traits::template Create<T>(BuildFullPath(name, Traits::extension, folder));
    } else {
        asset = Traits::template Create<T>(name);
    }
    loader.RegisterType<T>();
    loader.AddEntry(type, name, asset);
    return asset;
}
