// Per-frame CPU cost of the script, text and particle systems, without a window.
//
//   BM_ScriptSystem   one script pass over 200 controllers holding 3 scripts each (the scripts do a
//                     little arithmetic, so the cost is the framework's dispatch)
//   BM_Particles1000  one frame's particle work with all 1000 particles live: the emitter step, ageing and
//                     the physics integration of the pool's bodies (no drawing)
//   BM_TextScreen     laying out a screen of text, 80 x 40 characters, through Text::Render. There is no
//                     OpenGL context, so the renderer returns before calling OpenGL: the figure is the
//                     engine's glyph placement and cell lookup, outside OpenGL.
//
// Run: build/bin/bench_systems
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/EmitterEngine.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scripts/Script.h"
#include "engine/scripts/ScriptController.h"
#include "engine/scripts/ScriptSystem.h"
#include "engine/text/Text.h"
#include "engine/transform/Transform.h"
#include "graphics/render/Texture.h"
#include "graphics/renderer/Renderer.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

class CountingScript : public Script {
public:
    void OnUpdate(float dt) override { total += dt; }
    float total = 0.0f;
};

void FreeObjects() {
    for (GameObject* object : Scene::TopObjects()) {
        GameObject::Destroy(object);
    }
    Engine::GetScrubber().OnUpdate();
}

void BM_ScriptSystem(benchmark::State& state) {
    ScriptSystem scripts;
    scripts.Initialize();
    for (int i = 0; i < 200; ++i) {
        auto* object = new GameObject("scripted", nullptr, false);
        auto* controller = new ScriptController();
        object->AddComponent(controller, false);
        for (int s = 0; s < 3; ++s) {
            controller->AddScript(new CountingScript());
        }
    }
    scripts.ProcessComponentChanges();
    for (auto _ : state) {
        scripts.OnUpdate(1.0f / 60.0f);
    }
    state.counters["scripts"] = 600;
    FreeObjects();
    scripts.ProcessComponentChanges();
    scripts.Shutdown();
}
BENCHMARK(BM_ScriptSystem)->Unit(benchmark::kMicrosecond);

void BM_Particles1000(benchmark::State& state) {
    PhysicsEngine physics;
    physics.Initialize();
    physics.SetDebug(false);
    EmitterEngine particles;
    particles.Initialize();
    particles.SetTriggerSource([] { return std::vector<ParticleTrigger>(); });
    auto* source = new GameObject("fire", nullptr, false);
    auto* emitter = new Emitter();
    emitter->SetBehavior(1);
    emitter->SetParticleLifetime(1.0e6f);
    emitter->SetSpeed(1000.0f);
    emitter->SetActive(true);
    source->AddComponent(emitter, false);
    particles.OnUpdate(1.0f / 60.0f);
    // Every particle is live from here on; the emitter keeps asking for more, as a busy scene does.
    emitter->SetSpeed(20.0f);
    for (auto _ : state) {
        physics.OnUpdate(1.0f / 60.0f);
        particles.OnUpdate(1.0f / 60.0f);
    }
    state.counters["live"] = static_cast<double>(particles.LiveParticles().size());
    FreeObjects();
    physics.Shutdown();
}
BENCHMARK(BM_Particles1000)->Unit(benchmark::kMicrosecond);

void BM_TextScreen(benchmark::State& state) {
    Renderer renderer;
    // A stand-in font of whole cells; nothing is uploaded without a context.
    Texture font(0u, 256, 256);
    std::vector<Text*> lines;
    for (int row = 0; row < 40; ++row) {
        auto* object = new GameObject("line", nullptr, false);
        object->components.GetComponent<Transform>()->SetPosition({-600.0f, 350.0f - 18.0f * row, 0.0f});
        object->components.GetComponent<Transform>()->SetScale(Vector3(8.0f, 8.0f, 1.0f));
        auto* text = new Text();
        text->SetText(std::string(80, static_cast<char>('A' + row % 26)));
        text->SetTexture(&font);
        text->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        object->AddComponent(text, false);
        lines.push_back(text);
    }
    Text::SetupDefaults();
    for (auto _ : state) {
        for (Text* text : lines) {
            text->Render(renderer);
        }
    }
    state.counters["characters"] = 80 * 40;
    Text::DeleteDefaults();
    FreeObjects();
}
BENCHMARK(BM_TextScreen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
