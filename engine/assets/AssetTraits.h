#pragma once
// What the asset cache needs to know about each asset type: the words of its log lines, the extension it
// adds to a bare file name, and how one is constructed. Only the four asset types below are specialised;
// a new asset type adds one specialisation here and needs no change to the cache.
//
// Create is a member template so that the asset class needs to be complete only where Load<T> is used.

#include <string>

class Texture;
class BankFile;
class SoundEventData;
class SceneFile;

template <typename T> struct AssetTraits;

template <> struct AssetTraits<Texture> {
    static constexpr const char* requestLine = "Request for a texture: ";
    static constexpr const char* notCachedLine = "texture not cached, loading it...";
    static constexpr const char* extension = "png";
    static constexpr bool usesFilePath = true;
    template <typename U = Texture> static U* Create(const std::string& path) { return new U(path); }
};

template <> struct AssetTraits<BankFile> {
    static constexpr const char* requestLine = "Request for a bank: ";
    static constexpr const char* notCachedLine = "bank not cached, loading it...";
    static constexpr const char* extension = "bank";
    static constexpr bool usesFilePath = true;
    // Normal loading: no bank flags.
    template <typename U = BankFile> static U* Create(const std::string& path) { return new U(path, 0); }
};

template <> struct AssetTraits<SoundEventData> {
    static constexpr const char* requestLine = "Request for a sound event: ";
    static constexpr const char* notCachedLine = "event not cached, loading it...";
    static constexpr const char* extension = "";
    // The name is the event path itself; the folder is ignored.
    static constexpr bool usesFilePath = false;
    template <typename U = SoundEventData> static U* Create(const std::string& eventPath) {
        return new U(eventPath, false);
    }
};

template <> struct AssetTraits<SceneFile> {
    static constexpr const char* requestLine = "Request for a scene file: ";
    static constexpr const char* notCachedLine = "scene file not cached, loading it...";
    static constexpr const char* extension = "scene";
    static constexpr bool usesFilePath = true;
    template <typename U = SceneFile> static U* Create(const std::string& path) { return new U(path); }
};
