// The player controller's frame: one SimpleMovementScript update over a frame holding 50 collision events
// (ground, walls, plants and a lantern plant), the contact loop included. The events are filed once and
// read by every update, as they would be by every script of one frame.
#include "engine/collision/ColliderBox.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/core/Engine.h"
#include "engine/events/EventSystem.h"
#include "engine/lighting/LightingComp.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/GameObjectID.h"
#include "engine/physics/Physics.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scripts/ScriptController.h"
#include "engine/transform/Transform.h"
#include "game/player/SimpleMovementScript.h"
#include "game/state/GameplayData.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kContacts = 50;

GameObject* MakeBox(ObjectType type, int subType) {
    auto* box = new GameObject("piece", nullptr, false);
    box->components.GetComponent<GameObjectID>()->SetID(type, subType);
    box->AddComponent(new ColliderBox(1.0f, 1.0f, 0.0f));
    return box;
}

void BM_PlayerUpdateWithFiftyContacts(benchmark::State& state) {
    Engine::ResetForTesting();
    GameplayData::Reset();
    auto* player = new GameObject("Ysel", nullptr, false);
    auto* body = new Physics();
    player->AddComponent(body);
    auto* own = new ColliderBox(0.65f, 1.62f, 0.0f);
    player->AddComponent(own);
    player->AddComponent(new LightingComp());
    auto* scripts = new ScriptController();
    player->AddComponent(scripts);
    auto* script = new SimpleMovementScript();
    scripts->AddScript(script);
    script->OnUpdate(1.0f / 60.0f); // the first-frame work is done

    // Side by side as a busy frame might have them: mostly ground and walls, some plants of every kind.
    const CollisionSide sides[] = {CollisionSide::Top, CollisionSide::Left, CollisionSide::Right,
                                   CollisionSide::Bottom};
    for (int i = 0; i < kContacts; ++i) {
        const ObjectType type = i % 10 == 0 ? LanternPlant : i % 5 == 0 ? PuzzlePlant : StaticEnvironment;
        GameObject* other = MakeBox(type, type == PuzzlePlant ? 1 : 0);
        const CollisionSide side = sides[i % 4];
        const Vector3 pushOut = side == CollisionSide::Top      ? Vector3(0.0f, 1e-6f, 0.0f)
                                : side == CollisionSide::Bottom ? Vector3(0.0f, -1e-6f, 0.0f)
                                : side == CollisionSide::Left   ? Vector3(-1e-6f, 0.0f, 0.0f)
                                                                : Vector3(1e-6f, 0.0f, 0.0f);
        CreateCollisionEvent(player, other, pushOut, own, other->components.GetComponent<ColliderBox>());
    }
    for (auto _ : state) {
        script->OnUpdate(1.0f / 60.0f);
        benchmark::DoNotOptimize(body->GetVelocity());
    }
    state.counters["contacts"] = kContacts;

    EventSystem::Instance().NewFrame();
    for (GameObject* object : Scene::TopObjects()) {
        GameObject::Destroy(object);
    }
    Engine::GetScrubber().OnUpdate();
    Engine::ResetForTesting();
}
BENCHMARK(BM_PlayerUpdateWithFiftyContacts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
