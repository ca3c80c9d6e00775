// Per-frame script time of a level's game objects, without a window: 40 plants (ten each of the
// platform, curtain, bounce and lantern plants), 20 pick-ups (ten samples, ten reveals) and 10 scene-change
// objects (four exits by contact, three by time, three by key), each with its script read from a record
// by the game's factory, and the player touching four of them (one of each plant kind) in every frame.
// The bodies, boxes and the lantern state are real; skeletons are left out (no OpenGL), so the skeleton
// calls are the skipped ones. The figure is the script system's OnUpdate for one frame, the contacts'
// events filed anew before each frame.
//
// Run: build/bin/bench_game_scripts
#include "engine/collision/ColliderBox.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/core/Engine.h"
#include "engine/events/EventSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/GameObjectID.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scripts/Script.h"
#include "engine/scripts/ScriptController.h"
#include "engine/scripts/ScriptSystem.h"
#include "engine/serialization/Deserializer.h"
#include "game/bootstrap/ScriptComponentBuilder.h"
#include "game/state/GameplayData.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Kind {
    const char* record;
    int count;
    ObjectType type;
};

const Kind kLevel[] = {
    {R"({"Script Type": "AI_PlatformPlant", "Rest Height": 0, "Max Height": 2, "Speed": 1, "Positive Type": 1})",
     10, PuzzlePlant},
    {R"({"Script Type": "AI_CurtainPlant", "Positive Type": 1})", 10, PuzzlePlant},
    {R"({"Script Type": "AI_SpikePlant", "X Speed": 1, "Y Speed": 8, "Positive Type": 1})", 10, PuzzlePlant},
    {R"({"Script Type": "LanternPlantScript"})", 10, LanternPlant},
    {R"({"Script Type": "CollectItem", "ItemIndex": 1})", 10, NoType},
    {R"({"Script Type": "VisibleOnCollision", "Always On": 0, "Info": 2})", 10, NoType},
    {R"({"Script Type": "ChangeSceneByCollision", "Next Scene": "Nowhere"})", 4, NoType},
    {R"({"Script Type": "ChangeSceneByLifetime", "Lifetime": 1000000, "Next Scene": "Nowhere"})", 3, NoType},
    {R"({"Script Type": "ChangeSceneByInput", "Trigger": 5, "Next Scene": "Nowhere"})", 3, NoType},
};

Component* BuildScript(const std::string& record) {
    const std::string path = "/tmp/bench_game_scripts_record.json";
    std::ofstream(path) << record;
    Deserializer source(path);
    Component* script = ScriptComponentBuilder::Instance().BuildComponent("Script", source);
    script->Load(source);
    std::remove(path.c_str());
    return script;
}

GameObject* MakeObject(const std::string& name, ObjectType type, int subtype) {
    auto* object = new GameObject(name, nullptr, false);
    object->components.GetComponent<GameObjectID>()->SetID(type, subtype);
    object->AddComponent(new ColliderBox(1.0f, 1.0f, 0.0f), false);
    return object;
}

void BM_LevelScripts(benchmark::State& state) {
    Engine::ResetForTesting();
    ScriptSystem scripts;
    scripts.Initialize();
    GameplayData::Reset();
    GameplayData::LanternCharged(true, 1);
    GameplayData::LanternOn(true);
    GameObject* player = MakeObject("Ysel", Player, -1);
    std::vector<GameObject*> touched;
    for (const Kind& kind : kLevel) {
        for (int i = 0; i < kind.count; ++i) {
            GameObject* object = MakeObject("Level Object", kind.type, 1);
            auto* controller = new ScriptController();
            object->AddComponent(controller, false);
            controller->AddScript(static_cast<Script*>(BuildScript(kind.record)));
            if (i == 0 && kind.type != NoType) {
                touched.push_back(object);
            }
        }
    }
    scripts.ProcessComponentChanges();
    auto* playerBox = player->components.GetComponent<ColliderBox>();
    auto fileContacts = [&] {
        EventSystem::Instance().NewFrame();
        for (GameObject* object : touched) {
            auto* box = object->components.GetComponent<ColliderBox>();
            CreateCollisionEvent(object, player, Vector3(0.0f, -0.1f, 0.0f), box, playerBox);
            CreateCollisionEvent(player, object, Vector3(0.0f, 0.1f, 0.0f), playerBox, box);
        }
    };
    fileContacts();
    scripts.OnUpdate(1.0f / 60.0f); // the plants' first-update set-up
    for (auto _ : state) {
        state.PauseTiming();
        fileContacts();
        state.ResumeTiming();
        scripts.OnUpdate(1.0f / 60.0f);
    }
    state.counters["scripts"] = 70;
    EventSystem::Instance().NewFrame();
    for (GameObject* object : Scene::TopObjects()) {
        GameObject::Destroy(object);
    }
    Engine::GetScrubber().OnUpdate();
    scripts.ProcessComponentChanges();
    scripts.Shutdown();
    Engine::ResetForTesting();
}
BENCHMARK(BM_LevelScripts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
