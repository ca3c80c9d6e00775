// Per-frame cost of moving 1,000 live particles, the way the physics engine did it (every body finds its
// owner's Transform among the object's components) and in one pass over the particle pool's own records.
// No window: the particles' sprites are never drawn.
//
// Timing, both ways side by side:   build/bin/bench_particles
// Instructions per frame (the figure the goal is stated in): count only inside runFrames, N frames:
//   valgrind --tool=callgrind --toggle-collect="*runFrames*" --callgrind-out-file=/tmp/cg.out
//       (continued) build/bin/bench_particles --frames=1000 --way=lookups    (or --way=pass)
//   callgrind_annotate /tmp/cg.out | grep "PROGRAM TOTALS"    (divide by 1000)
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/particles/EmitterEngine.h"
#include "engine/particles/ParticleComp.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 1.0f / 60.0f;

enum class Way { Lookups, Pass };

struct World {
    PhysicsEngine physics;
    EmitterEngine particles;

    World() {
        physics.Initialize();
        physics.SetDebug(false);
        particles.Initialize();
        Vector4 color(1.0f, 0.5f, 0.0f, 0.5f);
        for (std::size_t i = 0; i < EmitterEngine::kPoolSize; ++i) {
            GameObject* particle = particles.SpawnParticle();
            auto* body = particle->components.GetComponent<Physics>();
            body->SetVelocity({0.01f * static_cast<float>(i % 37), 1.0f, 0.0f});
            body->SetRotationalVelocity(30.0f);
            // Long lives: every particle stays live however many frames run.
            particle->components.GetComponent<ParticleComp>()->Setup(1.0e9f, 1, color);
        }
    }
    ~World() {
        for (GameObject* object : Scene::TopObjects()) {
            GameObject::Destroy(object);
        }
        Engine::GetScrubber().OnUpdate();
        physics.Shutdown();
    }

    // What the physics engine's pass did for every particle body: find the owner's Transform among the
    // object's components, then step.
    void UseLookups() {
        for (GameObject* particle : particles.LiveParticles()) {
            bodies.push_back(particle->components.GetComponent<Physics>());
        }
    }
    std::vector<Physics*> bodies; // the look-up way's list, as the physics engine held it
};

// The physics step of one frame (the physics engine holds no other body here), with the particles' own
// pass right after it as the engine runs it.
void stepBodies(World& world, Way way) {
    world.physics.OnUpdate(kStep);
    if (way == Way::Pass) {
        world.particles.IntegrateParticles(kStep);
        return;
    }
    for (Physics* body : world.bodies) {
        body->Update(kStep);
    }
}

__attribute__((noinline)) void runFrames(World& world, Way way, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        stepBodies(world, way);
    }
}

void BM_MoveParticles(benchmark::State& state, Way way) {
    World world;
    if (way == Way::Lookups) {
        world.UseLookups();
    }
    for (auto _ : state) {
        runFrames(world, way, 1);
    }
    state.counters["live"] = static_cast<double>(world.particles.LiveParticles().size());
}

const char* Flag(int argc, char** argv, const char* name) {
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=') {
            return argv[i] + length + 1;
        }
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    // --frames=N runs the frames once without the benchmark library, for instruction counts.
    if (const char* frames = Flag(argc, argv, "--frames")) {
        const char* way = Flag(argc, argv, "--way");
        const Way chosen = way != nullptr && std::string(way) == "lookups" ? Way::Lookups : Way::Pass;
        World world;
        if (chosen == Way::Lookups) {
            world.UseLookups();
        }
        runFrames(world, chosen, std::atoi(frames));
        std::printf("%zu live particles, %s\n", world.particles.LiveParticles().size(),
                    chosen == Way::Lookups ? "per-body look-ups" : "one pass");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RegisterBenchmark("MoveParticles/lookups", BM_MoveParticles, Way::Lookups);
    benchmark::RegisterBenchmark("MoveParticles/pass", BM_MoveParticles, Way::Pass);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
