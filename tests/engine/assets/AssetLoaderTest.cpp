/*
 * Exercises the asset cache with two small asset types and with the engine's own textures and
 * scene files. A traits specialisation for each test type tells the loader what to log, how to
 * build the file name and how to construct the object; the tests then load by name and compare
 * pointers, log text and destruction counts. The loader is a singleton, so the fixture resets the
 * engine before and after each test. Tests that set no base path expect paths that start with
 * "./".
 */
#include "engine/assets/AssetLoader.h"

#include "common/log/Log.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneFile.h"
#include "graphics/render/Texture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestImage.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <typeindex>

namespace {

// Asset types of the test: constructed from one string, counting their destructions.
struct PathAsset {
    // In the initialiser the inner "from" is the parameter, which hides the member of the same
    // name.
    explicit PathAsset(std::string from) : from(std::move(from)) {}
    ~PathAsset() { ++destroyed; }
    static std::type_index GetType() { return typeid(PathAsset); }
    std::string from;
    // One count for the whole type, so it outlives the objects and the tests; SetUp has to zero
    // it.
    static inline int destroyed = 0;
};

// Same shape as PathAsset, but a type of its own with its own counter, so a test can tell which
// destructor ran.
struct NamedAsset {
    explicit NamedAsset(std::string from) : from(std::move(from)) {}
    ~NamedAsset() { ++destroyed; }
    static std::type_index GetType() { return typeid(NamedAsset); }
    std::string from;
    static inline int destroyed = 0;
};

} // namespace

// Specialised at global scope, which is why the unnamed namespace is closed above and opened again
// below. It has to come before the first Load of the type.
template <> struct AssetTraits<PathAsset> {
    static constexpr const char* requestLine = "Request for a path asset: ";
    static constexpr const char* notCachedLine = "path asset not cached, loading it...";
    static constexpr const char* extension = "dat";
    // True makes Create receive the full path: "leaf" in folder "Art" arrives as "./Art/leaf.dat".
    static constexpr bool usesFilePath = true;
    template <typename U = PathAsset> static U* Create(const std::string& path) { return new U(path); }
};

template <> struct AssetTraits<NamedAsset> {
    static constexpr const char* requestLine = "Request for a named asset: ";
    static constexpr const char* notCachedLine = "named asset not cached, loading it...";
    static constexpr const char* extension = "";
    // False makes Create receive the requested name unchanged, so neither the folder nor the
    // extension plays a part.
    static constexpr bool usesFilePath = false;
    template <typename U = NamedAsset> static U* Create(const std::string& name) { return new U(name); }
};

namespace {

class AssetLoaderTest : public ::testing::Test {
protected:
    // The counters are zeroed after the reset, so assets destroyed by that reset are not counted
    // for the new test.
    void SetUp() override {
        Engine::ResetForTesting();
        PathAsset::destroyed = 0;
        NamedAsset::destroyed = 0;
    }
    void TearDown() override { Engine::ResetForTesting(); }

    // Runs the call with debug logging into a scratch file and returns what was logged.
    template <typename Call> std::string Logged(Call call) {
        const LogLevel previous = Log::GetMinimumLevel();
        Log::SetMinimumLevel(LogLevel::Debug);
        // The number rises first, so the first call writes log1.txt and the second log2.txt. A
        // later text therefore cannot hold lines of an earlier one, which the check for a missing
        // "not cached" line relies on.
        const std::string file = "log" + std::to_string(++logFiles) + ".txt";
        Log::SetOutputFile(scratch / file);
        call();
        // The log is shut down before its file is read, and the earlier level is put back for
        // whatever runs next.
        Log::Shutdown();
        Log::SetMinimumLevel(previous);
        return scratch.Read(file);
    }

    testsupport::ScratchFolder scratch;
    int logFiles = 0;
};

// The extension is added only when the name has no dot and the extension is not empty: "plant"
// becomes "plant.png", while "plant.v2" and "event:/SFX/jump" get nothing. An empty folder drops
// its slash as well, and an empty name leaves just ".png" behind the folder.
TEST_F(AssetLoaderTest, BuildFullPathJoinsBaseFolderNameAndExtension) {
    struct Case {
        std::string base;
        std::string name;
        std::string extension;
        std::string folder;
        std::string expected;
    };
    const Case cases[] = {
        {".", "plant", "png", "Art", "./Art/plant.png"},
        {".", "Master Bank.bank", "bank", "Sound", "./Sound/Master Bank.bank"},
        {".", "plant.v2", "png", "Art", "./Art/plant.v2"}, // any dot keeps the name as it is
        {".", "Meadow", "scene", "", "./Meadow.scene"},    // no doubled "/"
        {".", "event:/SFX/jump", "", "Sound", "./Sound/event:/SFX/jump"},
        {"../Game", "Grove", "scene", "Scenes", "../Game/Scenes/Grove.scene"},
        {"./demo", "", "png", "Art", "./demo/Art/.png"},
    };
    for (const Case& c : cases) {
        // BuildFullPath is static and takes no base, so each row first sets it on the singleton.
        AssetLoader::Instance().SetBasePath(c.base);
        EXPECT_EQ(AssetLoader::BuildFullPath(c.name, c.extension, c.folder), c.expected) << c.name;
    }
}

// A name with back-slashes (as records written on Windows hold) finds the same file as with slashes.
TEST_F(AssetLoaderTest, BackSlashedNamesOpenTheirFile) {
    std::filesystem::create_directories(scratch.Path() / "Art" / "Sub");
    // The 24 bytes are four for each of the 2 x 3 pixels. Width and height differ so that swapped
    // sizes would show.
    ASSERT_TRUE(
        testsupport::WriteTestImage(scratch / "Art/Sub/leaf.png", 2, 3, std::vector<std::uint8_t>(24, 255)));
    AssetLoader::Instance().SetBasePath(scratch.Path().string());
    // The name already has a dot, so no second ".png" is added.
    Texture* texture = AssetLoader::Load<Texture>("Sub\\leaf.png", "Art");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 2);
    EXPECT_EQ(texture->GetHeight(), 3);
}

// An entry is found by type and name. The folder only matters on the first load, so the object
// keeps "./Art/leaf.dat" even when "Spine" is asked for later.
TEST_F(AssetLoaderTest, TheSameNameIsConstructedOnceWhateverTheFolder) {
    PathAsset* first = nullptr;
    const std::string firstLog = Logged([&] { first = AssetLoader::Load<PathAsset>("leaf", "Art"); });
    EXPECT_EQ(first->from, "./Art/leaf.dat");
    EXPECT_NE(firstLog.find("Request for a path asset: leaf"), std::string::npos) << firstLog;
    EXPECT_NE(firstLog.find("path asset not cached, loading it..."), std::string::npos) << firstLog;

    PathAsset* again = nullptr;
    const std::string againLog = Logged([&] { again = AssetLoader::Load<PathAsset>("leaf", "Spine"); });
    EXPECT_EQ(again, first) << "the folder is not part of the key";
    // The request line is logged on hits and misses alike; only a miss adds the "not cached" line.
    EXPECT_NE(againLog.find("Request for a path asset: leaf"), std::string::npos) << againLog;
    EXPECT_EQ(againLog.find("not cached"), std::string::npos) << againLog;
}

TEST_F(AssetLoaderTest, NamedAssetsAreBuiltFromTheNameAlone) {
    NamedAsset* event = AssetLoader::Load<NamedAsset>("event:/SFX/Plants/bloom", "ignored");
    EXPECT_EQ(event->from, "event:/SFX/Plants/bloom");
}

TEST_F(AssetLoaderTest, TypesAreCachedSeparately) {
    PathAsset* path = AssetLoader::Load<PathAsset>("same", "Art");
    NamedAsset* named = AssetLoader::Load<NamedAsset>("same", "Art");
    // GetEntry looks up without loading, so a name that was never requested gives null instead of
    // a new asset.
    EXPECT_EQ(AssetLoader::Instance().GetEntry(PathAsset::GetType(), "same"), path);
    EXPECT_EQ(AssetLoader::Instance().GetEntry(NamedAsset::GetType(), "same"), named);
    EXPECT_EQ(AssetLoader::Instance().GetEntry(PathAsset::GetType(), "other"), nullptr);
}

// Two assets of one type and one of the other give the counts 2 and 1, which shows that each was
// deleted as its real type.
TEST_F(AssetLoaderTest, ClearCacheDestroysEachAssetThroughItsOwnType) {
    AssetLoader::Load<PathAsset>("a", "Art");
    AssetLoader::Load<PathAsset>("b", "Art");
    AssetLoader::Load<NamedAsset>("c", "");
    AssetLoader::Instance().ClearCache();
    EXPECT_EQ(PathAsset::destroyed, 2);
    EXPECT_EQ(NamedAsset::destroyed, 1);
    EXPECT_EQ(AssetLoader::Instance().GetEntry(PathAsset::GetType(), "a"), nullptr);
    // Clearing again must leave the count at 2; pointers left in the cache would be deleted twice
    // here.
    AssetLoader::Instance().ClearCache();
    EXPECT_EQ(PathAsset::destroyed, 2);
}

TEST_F(AssetLoaderTest, ChangingTheBasePathEmptiesTheCache) {
    AssetLoader& loader = AssetLoader::Instance();
    PathAsset* before = AssetLoader::Load<PathAsset>("leaf", "Art");
    // Setting the path already in use keeps the cache, so pointers handed out earlier stay valid.
    loader.SetBasePath(".");
    EXPECT_EQ(PathAsset::destroyed, 0);
    EXPECT_EQ(AssetLoader::Load<PathAsset>("leaf", "Art"), before);

    loader.SetBasePath("./demo");
    // "before" now points to a destroyed object. The next check reads the new asset's path instead
    // of comparing pointers, since a new object may land at the old address.
    EXPECT_EQ(PathAsset::destroyed, 1);
    EXPECT_EQ(AssetLoader::Load<PathAsset>("leaf", "Art")->from, "./demo/Art/leaf.dat");
}

// Ownership rule: the cache deletes what it holds when cleared, but an entry that is removed or
// overwritten passes to the caller, who must delete it or put it back.
TEST_F(AssetLoaderTest, RemovedAndReplacedEntriesAreNotDestroyed) {
    AssetLoader& loader = AssetLoader::Instance();
    PathAsset* taken = AssetLoader::Load<PathAsset>("taken", "Art");
    loader.RemoveEntry(PathAsset::GetType(), "taken");
    // Removing an unknown name, or a type that has no entries at all, does nothing.
    loader.RemoveEntry(PathAsset::GetType(), "never cached");
    loader.RemoveEntry(std::type_index(typeid(int)), "no such type");
    EXPECT_EQ(loader.GetEntry(PathAsset::GetType(), "taken"), nullptr);
    EXPECT_EQ(PathAsset::destroyed, 0);

    PathAsset* replaced = AssetLoader::Load<PathAsset>("slot", "Art");
    // "taken" goes back to the cache under another name, while "replaced" falls out of it
    // undestroyed and is deleted by hand below. The count reaches 1 there and 2 when the cache is
    // cleared.
    loader.AddEntry(PathAsset::GetType(), "slot", taken);
    EXPECT_EQ(PathAsset::destroyed, 0);
    EXPECT_EQ(AssetLoader::Load<PathAsset>("slot", "Art"), taken);
    delete replaced;
    EXPECT_EQ(PathAsset::destroyed, 1);
    loader.ClearCache();
    EXPECT_EQ(PathAsset::destroyed, 2);
}

TEST_F(AssetLoaderTest, SceneFilesAndTexturesComeFromTheirFolders) {
    AssetLoader::Instance().SetBasePath(scratch.Path().string());
    SceneFile* scene = AssetLoader::Load<SceneFile>("Meadow", "Scenes");
    EXPECT_EQ(scene->GetFilePath(), scratch / "Scenes/Meadow.scene");
    EXPECT_FALSE(scene->IsValid()) << "a missing file still gives a cached object";
    EXPECT_EQ(AssetLoader::Load<SceneFile>("Meadow", "Scenes"), scene);

    // Captured and thrown away, to keep what the failed load prints out of the test output.
    testing::internal::CaptureStderr();
    Texture* texture = AssetLoader::Load<Texture>("missing-plant", "Art");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(texture->GetPath(), scratch / "Art/missing-plant.png");
    EXPECT_EQ(texture->GetWidth(), 0);
    // A texture whose file is missing is cached too, so a second request returns the same empty
    // object, even from another folder.
    EXPECT_EQ(AssetLoader::Load<Texture>("missing-plant", "Spine"), texture);
}

} // namespace
