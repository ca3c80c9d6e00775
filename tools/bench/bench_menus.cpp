// Opening the in-game menu in the middle of a running scene: the frame that builds the page (eight
// objects, their textures already cached) against the frames just before and after it. Real engine frames
// on a window; the GPU is waited for at the end of every frame so each frame carries its own drawing.
//     scripts/with-display.sh build/bin/bench_menus
// Prints, per round and as medians over the rounds: the median of the 30 frames before, the opening frame,
// the median of the 30 frames after, and the opening frame over the larger of the two medians.
#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/menus/MenuHandler.h"
#include "engine/objects/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/transform/Transform.h"
#include "graphics/render/Texture.h"

#include <GL/glew.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kAround = 30;
constexpr int kRounds = 20;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double TimedFrame(Engine& engine) {
    const Clock::time_point start = Clock::now();
    engine.StartFrame();
    engine.UpdateFrame(1.0f / 60.0f);
    engine.RenderFrame();
    engine.EndFrame();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A world like a level's: a backdrop and forty sprites.
void BuildWorld() {
    const char* textures[] = {"backdrop.png", "ground.png", "grass_tuft.png", "bramble.png", "lantern.png"};
    for (int i = 0; i < 41; ++i) {
        auto* object = new GameObject("World " + std::to_string(i), nullptr, false);
        auto* placement = object->components.GetComponent<Transform>();
        placement->SetPosition({static_cast<float>(i % 8) * 160.0f - 560.0f,
                                static_cast<float>(i / 8) * 120.0f - 240.0f, static_cast<float>(i) * 0.01f});
        placement->SetScale(i == 0 ? Vector3{1280.0f, 720.0f, 1.0f} : Vector3{128.0f, 96.0f, 1.0f});
        auto* sprite = new Sprite();
        sprite->SetTexture(AssetLoader::Load<Texture>(textures[i == 0 ? 0 : 1 + i % 4], "Art"));
        object->AddComponent(sprite, false);
    }
}

} // namespace

int main() {
    Engine::ResetForTesting();
    AssetLoader::Instance().SetBasePath(std::string(VELMORA_SOURCE_DIR) + "/demo");
    Engine engine;
    engine.Initialize();
    if (!engine.GetWindow().IsInitialized()) {
        std::fprintf(stderr, "bench_menus: no window (run under scripts/with-display.sh)\n");
        return 1;
    }
    SwitchToWindowed();
    BuildWorld();
    auto* holder = new GameObject("Menu Handler", nullptr, false);
    auto* handler = new MenuHandler("Base", false);
    holder->AddComponent(handler, false);
    // Once open and closed, so every texture of the page is in the cache, as in a game already running.
    handler->Push(MenuList::Base);
    for (int i = 0; i < kAround; ++i) {
        TimedFrame(engine);
    }
    handler->Exit();

    std::vector<double> befores;
    std::vector<double> openings;
    std::vector<double> afters;
    std::printf("round  before(ms)  opening(ms)  after(ms)  ratio\n");
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> before;
        for (int i = 0; i < kAround; ++i) {
            before.push_back(TimedFrame(engine));
        }
        const Clock::time_point start = Clock::now();
        handler->Push(MenuList::Base); // what escape does inside the frame's menu update
        const double pushing = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double opening = pushing + TimedFrame(engine);
        std::vector<double> after;
        for (int i = 0; i < kAround; ++i) {
            after.push_back(TimedFrame(engine));
        }
        handler->Exit();
        TimedFrame(engine);
        const double around = std::max(Median(before), Median(after));
        std::printf("%5d  %10.3f  %11.3f  %9.3f  %5.2f\n", round, Median(before), opening, Median(after),
                    opening / around);
        befores.push_back(Median(before));
        openings.push_back(opening);
        afters.push_back(Median(after));
    }
    const double around = std::max(Median(befores), Median(afters));
    std::printf("median %9.3f  %11.3f  %9.3f  %5.2f (worst round %.2f)\n", Median(befores), Median(openings),
                Median(afters), Median(openings) / around,
                *std::max_element(openings.begin(), openings.end()) / around);
    for (GameObject* object : Scene::TopObjects()) {
        GameObject::Destroy(object);
    }
    engine.Cleanup();
    engine.Shutdown();
    return 0;
}
