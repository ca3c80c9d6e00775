// Loading a generated scene document of 2,000 top-level objects (each with a transform, an identity and two
// children) through Deserializer and GameObject::Load, next to jsoncpp's bare parse of the same file.
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "graphics/math/Vector3.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <json/reader.h>
#include <json/value.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// With two children each, the 2,000 objects come to 6,000 records in the document.
constexpr int topLevelObjects = 2000;
constexpr int childrenPerObject = 2;

// Fills the object element the caller has just opened with NewObjectElement. The recursion stops
// after one level because children are written with withChildren false. All values follow from the
// index, so the document has the same content in every run: index 9 gives type 2, x = 13.5 and a z
// rotation of 0.25.
void WriteRecord(Serializer& writer, const std::string& name, int index, bool withChildren) {
    writer.StartObjectProperty("class GameObjectID");
    writer.AddProperty("name", name);
    writer.AddProperty("type", index % 7);
    writer.AddProperty("subtype", -1);
    writer.EndObjectProperty();
    writer.StartObjectProperty("class Transform");
    writer.AddProperty("localPosition", Vector3(index * 1.5f, 250.5f, 0));
    writer.AddProperty("localRotation", Vector3(0, 0, 0.25f * static_cast<float>(index % 4)));
    writer.AddProperty("localScale", Vector3(1, 1, 1));
    writer.EndObjectProperty();
    if (withChildren) {
        writer.StartArrayProperty("children");
        for (int c = 0; c < childrenPerObject; ++c) {
            writer.NewObjectElement();
            // The first child repeats its parent's index and the second takes the next one, so the
            // children of object 8 are written with 8 and 9.
            WriteRecord(writer, name + "/child" + std::to_string(c), index + c, false);
        }
        writer.EndArrayProperty();
    }
}

// The scene document, written once per process.
const std::string& ScenePath() {
    // The static's initializer runs on the first call only; later calls just return the path. The
    // process id in the name keeps two runs at the same time from writing over each other's file.
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() /
                                  ("velmora_bench_scene." + std::to_string(getpid()) + ".scene"))
                                     .string();
        Serializer writer(file);
        writer.AddProperty("Scene Name", std::string("Bench"));
        writer.StartArrayProperty("Top Objects");
        for (int i = 0; i < topLevelObjects; ++i) {
            writer.NewObjectElement();
            WriteRecord(writer, "object" + std::to_string(i), i, true);
        }
        writer.EndArrayProperty();
        // The document has to be complete before the path is handed out, since callers open the
        // file at once.
        writer.Finalize();
        return file;
    }();
    return path;
}

void FreeLoadedObjects(std::vector<GameObject*>& objects) {
    // The objects were created as buffered ones, so their waiting components are dealt with before
    // the objects are destroyed.
    Engine::GetCompRegister().AddBufferedComponents();
    for (GameObject* object : objects) {
        GameObject::Destroy(object);
    }
    Engine::GetScrubber().OnUpdate();
    SceneManager::ResetForTesting();
    // The pointers are stale by now. Clearing keeps the vector's capacity, so the timed push_back
    // calls of the next iteration need no reallocation.
    objects.clear();
}

// jsoncpp alone: the stream input operator over the file.
void BM_JsoncppParse(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(ScenePath());
        Json::Value document;
        in >> document;
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_JsoncppParse)->Unit(benchmark::kMillisecond);

// Opening the reader: file read and parse, no objects.
void BM_DeserializerOpen(benchmark::State& state) {
    for (auto _ : state) {
        Deserializer reader(ScenePath());
        benchmark::DoNotOptimize(reader.IsValid());
    }
}
BENCHMARK(BM_DeserializerOpen)->Unit(benchmark::kMillisecond);

// The whole load as a scene reads it: every top-level record into a buffered object.
void BM_SceneLoad(benchmark::State& state) {
    std::vector<GameObject*> objects;
    objects.reserve(topLevelObjects);
    for (auto _ : state) {
        {
            // The reader has a scope of its own so that its destruction is timed as part of the
            // load, before the clock is paused.
            Deserializer reader(ScenePath());
            reader.StartArrayProperty("Top Objects");
            while (reader.NextObjectElement()) {
                auto* object = new GameObject("Untitled", nullptr, true);
                object->Load(reader);
                objects.push_back(object);
            }
            reader.EndArrayProperty();
        }
        state.PauseTiming();
        // An incomplete load would show up as a fast one. Only top-level objects are counted, not
        // their children.
        if (objects.size() != topLevelObjects) {
            state.SkipWithError("the scene did not load completely");
        }
        FreeLoadedObjects(objects);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

} // namespace

// Written out in place of BENCHMARK_MAIN so that the scene file can be removed after the last
// benchmark. The early return comes before anything has asked for the path, so no file exists
// then.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(ScenePath());
    return 0;
}
