// Per-frame costs of bodies, contacts and the view: the pair search over 1,000 colliders (900 static level
// pieces, 100 moving bodies) by all pairs and by the broad phase side by side, integrating 10,000 bodies,
// and one following-camera update.
#include "engine/camera/CameraSystem.h"
#include "engine/camera/WeightedCamera.h"
#include "engine/collision/ColliderBox.h"
#include "engine/collision/ColliderCircle.h"
#include "engine/collision/ContactPairs.h"
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/transform/Transform.h"
#include "graphics/coordinates/Coordinates.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

// Runs at the end of every benchmark function here. The library may call such a function several
// times while it settles on an iteration count, so objects left in the scene would pile up in the
// next world. The scrubber's update comes after the loop that hands it the destroyed objects.
void FreeWorld() {
    for (GameObject* object : Scene::TopObjects()) {
        GameObject::Destroy(object);
    }
    Engine::GetScrubber().OnUpdate();
}

GameObject* MakeObject(Vector3 position) {
    auto* object = new GameObject("piece", nullptr, false);
    object->components.GetComponent<Transform>()->SetPosition(position);
    return object;
}

// A level 9,000 units wide: 900 ground tiles and platforms, and 100 bodies (boxes and circles) standing on
// or falling onto them, so that every body touches something.
std::vector<Collider*> BuildLevel() {
    // The fixed seed gives the same level on every call, so both pair searches work on the same
    // input and their contact counters can be compared.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-3.0f, 3.0f);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 900; ++i) {
        // Each run of three holds one platform and two ground tiles: 6 is a platform at a height
        // between 5 and 11, 7 and 8 are ground at height 0. That makes 300 platforms and 600
        // tiles.
        const bool ground = i % 3 != 0;
        auto* box = new ColliderBox(10.0f, ground ? 2.0f : 1.0f, 0.0f);
        // The sum in x comes back to i, so pieces stand 10 units apart: i = 7 gives 6 + 1, x = 70.
        MakeObject(
            {10.0f * static_cast<float>(i / 3 * 3 + i % 3), ground ? 0.0f : 8.0f + jitter(random), 0.0f})
            ->AddComponent(box);
        colliders.push_back(box);
    }
    for (int i = 0; i < 100; ++i) {
        Collider* body = i % 2 == 0
                             ? static_cast<Collider*>(new ColliderBox(1.0f, 2.0f, 0.1f * jitter(random)))
                             : static_cast<Collider*>(new ColliderCircle(0.75f));
        // Body i is set near x = 90 * i + 10, the place of piece 9 * i + 1, which is always a
        // ground tile: body 2 goes near 190, over piece 19. The jitter shifts it by up to 3 units
        // sideways and 0.3 in height.
        MakeObject(
            {90.0f * static_cast<float>(i) + 10.0f + jitter(random), 1.5f + 0.1f * jitter(random), 0.0f})
            ->AddComponent(body);
        colliders.push_back(body);
    }
    return colliders;
}

void BM_PairsAllAgainstAll(benchmark::State& state) {
    const std::vector<Collider*> colliders = BuildLevel();
    std::vector<Contact> contacts;
    for (auto _ : state) {
        FindContactsAllPairs(colliders, contacts);
        benchmark::DoNotOptimize(contacts.data());
    }
    state.counters["contacts"] = static_cast<double>(contacts.size());
    FreeWorld();
}
BENCHMARK(BM_PairsAllAgainstAll)->Unit(benchmark::kMicrosecond);

void BM_PairsBroadPhase(benchmark::State& state) {
    const std::vector<Collider*> colliders = BuildLevel();
    std::vector<Contact> contacts;
    // Lives outside the loop, like the contact list, so any storage it keeps carries over from one
    // search to the next.
    BroadPhase broadPhase;
    for (auto _ : state) {
        broadPhase.FindContacts(colliders, contacts);
        benchmark::DoNotOptimize(contacts.data());
    }
    state.counters["contacts"] = static_cast<double>(contacts.size());
    FreeWorld();
}
BENCHMARK(BM_PairsBroadPhase)->Unit(benchmark::kMicrosecond);

void BM_IntegrateBodies(benchmark::State& state) {
    PhysicsEngine engine;
    engine.Initialize();
    engine.SetDebug(false);
    for (int i = 0; i < 10000; ++i) {
        auto* body = new Physics();
        body->SetVelocity({1.0f, 0.0f, 0.0f});
        SetAToGravity(*body);
        body->SetRotationalVelocity(0.5f);
        MakeObject({static_cast<float>(i), 0.0f, 0.0f})->AddComponent(body);
    }
    for (auto _ : state) {
        // Nothing resets the bodies between iterations; each step goes on from where the last one
        // left them.
        engine.OnUpdate(1.0f / 60.0f);
    }
    // Turns the timing into a rate of bodies per second: 200 iterations count as 2,000,000 items.
    state.SetItemsProcessed(state.iterations() * 10000);
    engine.Shutdown();
    FreeWorld();
}
BENCHMARK(BM_IntegrateBodies)->Unit(benchmark::kMicrosecond);

// The camera system's frame with a weighted camera catching up with a moving target.
void BM_CameraUpdate(benchmark::State& state) {
    CameraSystem system;
    system.Initialize();
    Coordinates coordinates;
    coordinates.SetScreenToOpenGL(1920, 1080);
    auto* camera = new WeightedCamera(0.3f, 0.6f, true);
    camera->setScale(1280.0f);
    camera->SetBounds(-640.0f, 1.0e6f, 360.0f, -360.0f);
    GameObject* cameraObject = MakeObject({});
    cameraObject->AddComponent(camera);
    cameraObject->AddComponent(new Physics());
    auto* targetBody = new Physics();
    targetBody->SetVelocity({600.0f, 0.0f, 0.0f});
    GameObject* target = MakeObject({500.0f, 0.0f, 0.0f});
    target->AddComponent(targetBody);
    camera->SetObject(target);
    float x = 500.0f;
    for (auto _ : state) {
        // No physics engine runs here, so the loop moves the target by hand. Ten units a step
        // agree with its velocity of 600 units per second at 60 frames per second.
        x += 10.0f;
        target->components.GetComponent<Transform>()->SetPosition({x, 0.0f, 0.0f});
        benchmark::DoNotOptimize(system.OnUpdate(coordinates, true));
    }
    FreeWorld();
}
BENCHMARK(BM_CameraUpdate)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
