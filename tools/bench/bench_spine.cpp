// Engine-side cost of a frame of skeletons: 50 copies of the demo's Ysel jogging, each at its own point of
// the cycle, through SpineAnimationSystem: the animation update (clock, tracks, apply, world transforms),
// then the drawing (world vertices of every attachment, vertex and index lists, refilling the pooled render
// objects, submission to the renderer's draw list).
//
// There is no OpenGL context, so the meshes keep their counts and make no OpenGL calls: the figure is the
// engine's CPU work outside OpenGL, without any wait for the driver or the GPU.
//
// Counters:
//   skeletons              skeletons drawn per frame
//   submitted              render objects submitted per frame
//   pool_objects           render objects held by all pools at the end
//   pool_growths_warmup    pools that grew during the first second of frames (before timing)
//   pool_changes_timed     pools whose storage, size or objects changed during the timed frames (must be 0)
//
// Run: build/bin/bench_spine
#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "engine/spineintegration/SpineAnimationSystem.h"
#include "engine/spineintegration/SpineRenderObject.h"
#include "engine/transform/Transform.h"
#include "graphics/renderer/Renderer.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSkeletons = 50;
constexpr float kFrame = 1.0f / 60.0f;

// What a pool is made of: its storage and its objects.
struct PoolShape {
    SpineRenderObject* const* storage;
    std::vector<SpineRenderObject*> objects;
    bool operator==(const PoolShape&) const = default;
};

PoolShape ShapeOf(SpineAnimation* animation) {
    return {animation->RenderPool().data(), animation->RenderPool()};
}

void FreeObjects() {
    for (GameObject* object : Scene::TopObjects()) {
        GameObject::Destroy(object);
    }
    Engine::GetScrubber().OnUpdate();
}

void BM_FiftyJoggingSkeletons(benchmark::State& state) {
    AssetLoader::Instance().SetBasePath(std::string(VELMORA_SOURCE_DIR) + "/demo");
    SpineAnimationSystem system;
    system.Initialize();
    std::vector<SpineAnimation*> animations;
    for (int i = 0; i < kSkeletons; ++i) {
        auto* object = new GameObject("Ysel", nullptr, false);
        object->components.GetComponent<Transform>()->SetPosition(
            Vector3(-600.0f + 24.0f * static_cast<float>(i), -250.0f, 0.0f));
        object->components.GetComponent<Transform>()->SetScale(Vector3(113.0f, 113.0f, 1.0f));
        auto* animation = new SpineAnimation("Ysel");
        object->AddComponent(animation, false);
        if (!animation->IsLoaded()) {
            state.SkipWithError("demo/Spine/Ysel did not load");
            return;
        }
        animation->SetAnimation("jog", true);
        // Spread the skeletons over the cycle so they do not all show the same pose.
        spAnimationState_getCurrent(animation->getSpine().GetAnimationState(), 0)->trackTime =
            0.037f * static_cast<float>(i);
        animations.push_back(animation);
    }
    Renderer renderer;
    const auto frame = [&]() {
        renderer.GetDrawOrder().clear();
        system.OnUpdate(kFrame);
        system.Render(&renderer);
    };
    std::vector<std::size_t> initialSizes;
    for (SpineAnimation* animation : animations) {
        initialSizes.push_back(animation->RenderPool().size());
    }
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    int growths = 0;
    std::vector<PoolShape> before;
    for (std::size_t i = 0; i < animations.size(); ++i) {
        growths += animations[i]->RenderPool().size() != initialSizes[i] ? 1 : 0;
        before.push_back(ShapeOf(animations[i]));
    }

    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(renderer.GetDrawOrder().getList().data());
    }

    int changes = 0;
    std::size_t objects = 0;
    for (std::size_t i = 0; i < animations.size(); ++i) {
        changes += ShapeOf(animations[i]) == before[i] ? 0 : 1;
        objects += animations[i]->RenderPool().size();
    }
    state.counters["skeletons"] = kSkeletons;
    state.counters["submitted"] = static_cast<double>(renderer.GetDrawOrder().getList().size());
    state.counters["pool_objects"] = static_cast<double>(objects);
    state.counters["pool_growths_warmup"] = growths;
    state.counters["pool_changes_timed"] = changes;
    renderer.GetDrawOrder().clear();
    FreeObjects();
    system.Shutdown();
}
BENCHMARK(BM_FiftyJoggingSkeletons)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
