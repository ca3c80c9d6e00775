// Scene documents through the object loader, then a save-load-save round trip: whatever the loader accepts,
// the writer writes, and what the writer writes reads back into the same document.
#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/SpriteSystem.h"
#include "tools/fuzz/FuzzWorkspace.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void ResetWorld() {
    SceneManager::ResetForTesting();
    AssetLoader::ResetForTesting();
    Scene::ResetForTesting();
    Engine::GetCompRegister().ResetForTesting();
    Engine::GetScrubber().ResetForTesting();
}

void FreeWorld() {
    Scene::AddBufferedGameObjects();
    for (GameObject* object : Scene::TopObjects()) {
        GameObject::Destroy(object);
    }
    Engine::GetScrubber().OnUpdate();
    ResetWorld();
}

// Reads the whole document as the scene manager does, one top-level object per call; bounded, since every
// object takes at least one byte of the document.
void Load(const std::string& path, std::size_t size) {
    SceneFile file(path);
    Scene scene("Fuzz");
    file.SetScene(&scene);
    for (std::size_t calls = 0; calls <= size + 1 && !SceneManager::Instance().IsSceneReady(); ++calls) {
        file.LoadFile();
    }
}

// The document the writer makes of the objects now alive; empty when it wrote none.
std::string Save(const std::string& path) {
    SceneFile file(path);
    Scene scene("Fuzz");
    file.SetScene(&scene);
    file.SaveFile();
    return fuzzing::ReadFile(path);
}

// Loads the document in a fresh world, saves what was loaded and frees it.
std::string LoadAndSave(const std::string& in, std::size_t size, const std::string& out) {
    ResetWorld();
    AssetLoader::Instance().SetBasePath(fuzzing::Workspace().string());
    SpriteSystem sprites;
    sprites.Initialize();
    Load(in, size);
    const std::string saved = Save(out);
    FreeWorld();
    sprites.Shutdown();
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzzing::WriteInput("Scenes/Input.scene", data, size);
    const std::string firstPath = (fuzzing::Workspace() / "Scenes/First.scene").string();
    const std::string secondPath = (fuzzing::Workspace() / "Scenes/Second.scene").string();
    const std::string first = LoadAndSave(input, size, firstPath);
    if (first.empty()) {
        return 0;
    }
    const std::string second = LoadAndSave(firstPath, first.size(), secondPath);
    if (second != first) {
        fuzzing::Fail("saving a loaded scene again changed it:\n--- first save\n" + first +
                      "\n--- second save\n" + second);
    }
    return 0;
}
