// One frame's scrubber pass: freeing 10,000 objects destroyed during the frame, each with the default
// transform and identity, with and without a system listening for transforms. Then the steps before it:
// destroying 10,000 top-level objects oldest first (each leaves the top-level list), and taking 10,000
// components of a scene still being read out of the register's buffer, oldest first.

#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/IComponentSystem.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/transform/Transform.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
constexpr int objectCount = 10000;

// Holds nothing; makes the register dispatch every removal to a real system.
class IdleSystem : public IComponentSystem {
public:
    void Add(Component*) override {}
    void Remove(Component* component) override { benchmark::DoNotOptimize(component); }
};

void DestroyFreshObjects(int count) {
    std::vector<GameObject*> objects;
    objects.reserve(count);
    for (int i = 0; i < count; ++i) {
        objects.push_back(new GameObject("Doomed", nullptr, false));
    }
    // Newest first: each one is then the last entry of the top-level list.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject::Destroy(*it);
    }
}

void ScrubDestroyedObjects(benchmark::State& state) {
    IdleSystem transforms;
    Engine::GetCompRegister().ResetForTesting();
    Scene::ResetForTesting();
    if (state.range(0) != 0) {
        Engine::GetSystemRegister().AddSystem(&transforms, Transform::GetType());
    }
    for (auto _ : state) {
        state.PauseTiming();
        DestroyFreshObjects(objectCount);
        state.ResumeTiming();
        Engine::GetScrubber().OnUpdate();
    }
    Engine::GetCompRegister().ResetForTesting();
    state.SetItemsProcessed(state.iterations() * objectCount);
    state.SetLabel(state.range(0) != 0 ? "transform system listening" : "no systems");
}
BENCHMARK(ScrubDestroyedObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void DestroyTopLevelObjects(benchmark::State& state) {
    Engine::GetCompRegister().ResetForTesting();
    Scene::ResetForTesting();
    const int count = static_cast<int>(state.range(0));
    std::vector<GameObject*> objects;
    for (auto _ : state) {
        state.PauseTiming();
        objects.clear();
        for (int i = 0; i < count; ++i) {
            objects.push_back(new GameObject("Doomed", nullptr, false));
        }
        state.ResumeTiming();
        for (GameObject* object : objects) {
            GameObject::Destroy(object);
        }
        state.PauseTiming();
        Engine::GetScrubber().OnUpdate();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DestroyTopLevelObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void RemoveBufferedComponents(benchmark::State& state) {
    Engine::GetCompRegister().ResetForTesting();
    const int count = static_cast<int>(state.range(0));
    std::vector<Transform*> components;
    for (int i = 0; i < count; ++i) {
        components.push_back(new Transform());
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (Transform* component : components) {
            Engine::GetCompRegister().BufferComponent(component);
        }
        state.ResumeTiming();
        for (Transform* component : components) {
            Engine::GetCompRegister().RemoveComponent(component);
        }
    }
    for (Transform* component : components) {
        delete component;
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RemoveBufferedComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
