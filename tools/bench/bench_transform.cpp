// Recomputing the caches of 10,000 dirty transforms, alone and as children of 100 parents.
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "graphics/math/Vector3.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int transformCount = 10000;
// Must divide transformCount evenly: each parent gets transformCount / parentCount children, here
// 100, while the item count below assumes all 10,000 exist.
constexpr int parentCount = 100;

// Transforms without owners: the cache is the local matrix and the globals equal the locals.
void BM_UpdateCacheStandalone(benchmark::State& state) {
    // Growing the vector moves only the pointers, and the transforms are freed on return, so no
    // scene cleanup follows.
    std::vector<std::unique_ptr<Transform>> transforms;
    for (int i = 0; i < transformCount; ++i) {
        // Transform 500 starts at x = 500 with a z rotation of 0.5; the timed loop overwrites only
        // the position, so the rotations stay different.
        transforms.push_back(std::make_unique<Transform>(Vector3(static_cast<float>(i), 2, 0),
                                                         Vector3(1, 1, 1),
                                                         Vector3(0, 0, 0.001f * static_cast<float>(i))));
    }
    float step = 0.0f;
    for (auto _ : state) {
        // Gives each pass a new position; a float counted up by 1 stops changing at 16777216.
        step += 1.0f;
        for (auto& transform : transforms) {
            transform->SetPosition(Vector3(step, 2, 0));
        }
        // Reading in a second loop means all positions are set before any matrix is requested.
        // DoNotOptimize keeps the unused result from being discarded.
        for (auto& transform : transforms) {
            benchmark::DoNotOptimize(transform->GlobalMatrix().data());
        }
    }
    state.SetItemsProcessed(state.iterations() * transformCount);
}
BENCHMARK(BM_UpdateCacheStandalone)->Unit(benchmark::kMicrosecond);

// Children of 100 moving parents: each child composes with its parent's global position.
void BM_UpdateCacheChildren(benchmark::State& state) {
    std::vector<GameObject*> parents;
    std::vector<Transform*> children;
    for (int p = 0; p < parentCount; ++p) {
        auto* parent = new GameObject("parent", nullptr, false);
        parents.push_back(parent);
        for (int c = 0; c < transformCount / parentCount; ++c) {
            auto* child = new GameObject("child", parent, false);
            // The link is made from both ends: the constructor receives the parent, and the parent
            // is handed the child.
            parent->SetChild(child);
            children.push_back(child->components.GetComponent<Transform>());
        }
    }
    float step = 0.0f;
    for (auto _ : state) {
        step += 1.0f;
        for (GameObject* parent : parents) {
            parent->components.GetComponent<Transform>()->SetPosition(Vector3(step, 0, 0));
        }
        // Parents have already moved, so each child read below has both its own rotation and its
        // parent's position changed.
        for (Transform* child : children) {
            child->SetRotation(step);
        }
        for (Transform* child : children) {
            benchmark::DoNotOptimize(child->GlobalMatrix().data());
        }
    }
    state.SetItemsProcessed(state.iterations() * transformCount);
    // Cleanup runs after the timed loop, so it adds nothing to the figure. The scrubber pass
    // follows the Destroy calls, as in FreeObjects of bench_systems.cpp.
    for (GameObject* parent : parents) {
        GameObject::Destroy(parent);
    }
    Engine::GetScrubber().OnUpdate();
    SceneManager::ResetForTesting();
}
BENCHMARK(BM_UpdateCacheChildren)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
