// Frame cost of a sprite scene on the assembled engine, with the frame limiter off.
//
// Each benchmark iteration is one frame (StartFrame, UpdateFrame, RenderFrame, EndFrame), run back to back
// for 600 frames. The program interposes the OpenGL and GLFW entry points the engine calls (the core ones
// by defining them here, the extension ones by swapping GLEW's function pointers), so the time spent
// inside them is measured separately from the engine's own work: draw-list building, sorting, matrix
// updates and everything else that is not a call into the graphics driver or the window library.
//
// Counters, per frame:
//   engine_ms  frame time minus the time inside OpenGL and GLFW calls (wrapper cost removed)
//   gl_ms      time inside OpenGL calls, including waiting for the driver (glFinish)
//   glfw_ms    time inside GLFW calls (event polling, buffer swap, context and input queries)
//   thread_cpu_ms  CPU time of the main thread for the whole frame
//   gl_calls   number of OpenGL calls
// The sprites use 20 textures (depths shuffled, so few neighbours in the sorted list share one) or a single
// texture, and are drawn with the renderer's batching off (one draw call per sprite) and on (one instanced
// call per run of neighbours sharing mesh, program and texture), side by side.
// A second benchmark times the engine's sprite work alone (submission and sort, no driver calls).
//
// The engine runs in a 1280 x 720 window. Run it with a display:
//     scripts/with-display.sh build/bin/bench_sprites
// With a software driver, limiting its worker threads (LP_NUM_THREADS=4) keeps them from pre-empting the
// main thread, which would show up as engine time.
#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteSystem.h"
#include "engine/transform/Transform.h"
#include "graphics/render/Texture.h"
#include "graphics/renderer/Renderer.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace detail {

enum Category { kGl = 0, kGlfw = 1 };

struct CallTimes {
    double seconds[2] = {0.0, 0.0};
    long calls[2] = {0, 0};
};

// Only the outermost interposed call is timed: GLFW may call its own entry points.
int callDepth = 0;
bool measuring = false;
CallTimes times;

class CallTimer {
public:
    explicit CallTimer(Category category) : category(category) {
        if (measuring && callDepth++ == 0) {
            start = std::chrono::steady_clock::now();
            timed = true;
        }
    }
    ~CallTimer() {
        if (!timed) {
            return;
        }
        --callDepth;
        times.seconds[category] +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++times.calls[category];
    }
    CallTimer(const CallTimer&) = delete;
    CallTimer& operator=(const CallTimer&) = delete;

private:
    Category category;
    std::chrono::steady_clock::time_point start;
    bool timed = false;
};

void* Resolve(const char* name) {
    void* real = dlsym(RTLD_NEXT, name);
    if (real == nullptr) {
        std::fprintf(stderr, "bench_sprites: cannot find the real %s\n", name);
        std::abort();
    }
    return real;
}

} // namespace detail

// Entry points called directly (core OpenGL and GLFW): defined here, so the engine's libraries bind to these
// definitions, which time the call and forward it to the real library.
#define VELMORA_INTERPOSE(category, ret, name, params, args)                                                 \
    extern "C" ret name params {                                                                             \
        static auto real = reinterpret_cast<ret(*) params>(detail::Resolve(#name));                          \
        detail::CallTimer timer(category);                                                                   \
        return real args;                                                                                    \
    }

VELMORA_INTERPOSE(detail::kGl, void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
VELMORA_INTERPOSE(detail::kGl, void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
VELMORA_INTERPOSE(detail::kGl, void, glGetIntegerv, (GLenum name, GLint* data), (name, data))
VELMORA_INTERPOSE(detail::kGl, void, glPolygonMode, (GLenum face, GLenum mode), (face, mode))
VELMORA_INTERPOSE(detail::kGl, void, glFlush, (), ())
VELMORA_INTERPOSE(detail::kGl, void, glFinish, (), ())
VELMORA_INTERPOSE(detail::kGl, GLenum, glGetError, (), ())
VELMORA_INTERPOSE(detail::kGl, void, glEnable, (GLenum cap), (cap))
VELMORA_INTERPOSE(detail::kGl, void, glDisable, (GLenum cap), (cap))
VELMORA_INTERPOSE(detail::kGl, void, glDrawElements,
                  (GLenum mode, GLsizei count, GLenum type, const void* indices),
                  (mode, count, type, indices))
VELMORA_INTERPOSE(detail::kGl, void, glClear, (GLbitfield mask), (mask))
VELMORA_INTERPOSE(detail::kGl, void, glClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
VELMORA_INTERPOSE(detail::kGl, void, glBlendFunc, (GLenum source, GLenum destination), (source, destination))
VELMORA_INTERPOSE(detail::kGl, void, glTexParameteri, (GLenum target, GLenum name, GLint value),
                  (target, name, value))

VELMORA_INTERPOSE(detail::kGlfw, GLFWwindow*, glfwGetCurrentContext, (), ())
VELMORA_INTERPOSE(detail::kGlfw, void, glfwMakeContextCurrent, (GLFWwindow * window), (window))
VELMORA_INTERPOSE(detail::kGlfw, void, glfwGetFramebufferSize, (GLFWwindow * window, int* width, int* height),
                  (window, width, height))
VELMORA_INTERPOSE(detail::kGlfw, void, glfwGetWindowSize, (GLFWwindow * window, int* width, int* height),
                  (window, width, height))
VELMORA_INTERPOSE(detail::kGlfw, int, glfwGetKey, (GLFWwindow * window, int key), (window, key))
VELMORA_INTERPOSE(detail::kGlfw, int, glfwGetMouseButton, (GLFWwindow * window, int button), (window, button))
VELMORA_INTERPOSE(detail::kGlfw, void, glfwGetCursorPos, (GLFWwindow * window, double* x, double* y),
                  (window, x, y))
VELMORA_INTERPOSE(detail::kGlfw, int, glfwJoystickPresent, (int joystick), (joystick))
VELMORA_INTERPOSE(detail::kGlfw, const float*, glfwGetJoystickAxes, (int joystick, int* count),
                  (joystick, count))
VELMORA_INTERPOSE(detail::kGlfw, const unsigned char*, glfwGetJoystickButtons, (int joystick, int* count),
                  (joystick, count))
VELMORA_INTERPOSE(detail::kGlfw, int, glfwWindowShouldClose, (GLFWwindow * window), (window))
VELMORA_INTERPOSE(detail::kGlfw, int, glfwGetWindowAttrib, (GLFWwindow * window, int attribute),
                  (window, attribute))
VELMORA_INTERPOSE(detail::kGlfw, double, glfwGetTime, (), ())
VELMORA_INTERPOSE(detail::kGlfw, void, glfwPollEvents, (), ())
VELMORA_INTERPOSE(detail::kGlfw, void, glfwSwapBuffers, (GLFWwindow * window), (window))

// Extension entry points are called through GLEW's function pointers; those are swapped for timed ones
// once GLEW is initialized.
#define VELMORA_WRAP_GLEW(pointer, ret, params, args)                                                        \
    namespace detail {                                                                                       \
    decltype(pointer) real_##pointer = nullptr;                                                              \
    ret GLAPIENTRY timed_##pointer params {                                                                  \
        CallTimer timer(kGl);                                                                                \
        return real_##pointer args;                                                                          \
    }                                                                                                        \
    void Install_##pointer() {                                                                               \
        if (real_##pointer == nullptr && pointer != nullptr) {                                               \
            real_##pointer = pointer;                                                                        \
            pointer = timed_##pointer;                                                                       \
        }                                                                                                    \
    }                                                                                                        \
    }

VELMORA_WRAP_GLEW(__glewBindFramebuffer, void, (GLenum target, GLuint buffer), (target, buffer))
VELMORA_WRAP_GLEW(__glewBindBuffer, void, (GLenum target, GLuint buffer), (target, buffer))
VELMORA_WRAP_GLEW(__glewBindVertexArray, void, (GLuint array), (array))
VELMORA_WRAP_GLEW(__glewEnableVertexAttribArray, void, (GLuint index), (index))
VELMORA_WRAP_GLEW(__glewUseProgram, void, (GLuint program), (program))
VELMORA_WRAP_GLEW(__glewActiveTexture, void, (GLenum unit), (unit))
VELMORA_WRAP_GLEW(__glewUniform1i, void, (GLint location, GLint v), (location, v))
VELMORA_WRAP_GLEW(__glewUniform1f, void, (GLint location, GLfloat v), (location, v))
VELMORA_WRAP_GLEW(__glewUniform2f, void, (GLint location, GLfloat a, GLfloat b), (location, a, b))
VELMORA_WRAP_GLEW(__glewUniform3f, void, (GLint location, GLfloat a, GLfloat b, GLfloat c),
                  (location, a, b, c))
VELMORA_WRAP_GLEW(__glewUniform4f, void, (GLint location, GLfloat a, GLfloat b, GLfloat c, GLfloat d),
                  (location, a, b, c, d))
VELMORA_WRAP_GLEW(__glewDrawElementsInstanced, void,
                  (GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances),
                  (mode, count, type, indices, instances))
VELMORA_WRAP_GLEW(__glewVertexAttribPointer, void,
                  (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                   const void* pointer),
                  (index, size, type, normalized, stride, pointer))
VELMORA_WRAP_GLEW(__glewVertexAttribDivisor, void, (GLuint index, GLuint divisor), (index, divisor))
VELMORA_WRAP_GLEW(__glewBufferData, void, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),
                  (target, size, data, usage))
VELMORA_WRAP_GLEW(__glewBufferSubData, void,
                  (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),
                  (target, offset, size, data))
VELMORA_WRAP_GLEW(__glewUniformMatrix4fv, void,
                  (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
                  (location, count, transpose, value))

namespace {

constexpr int kFrames = 600;
const char* const kArt[] = {"lantern_plant", "platform_plant", "curtain_plant", "bounce_plant",
                            "bramble",       "grass_tuft",     "sample",        "lantern_glow"};

void InstallGlewTimers() {
    detail::Install___glewBindFramebuffer();
    detail::Install___glewBindBuffer();
    detail::Install___glewBindVertexArray();
    detail::Install___glewEnableVertexAttribArray();
    detail::Install___glewUseProgram();
    detail::Install___glewActiveTexture();
    detail::Install___glewUniform1i();
    detail::Install___glewUniform1f();
    detail::Install___glewUniform2f();
    detail::Install___glewUniform3f();
    detail::Install___glewUniform4f();
    detail::Install___glewUniformMatrix4fv();
    detail::Install___glewDrawElementsInstanced();
    detail::Install___glewVertexAttribPointer();
    detail::Install___glewVertexAttribDivisor();
    detail::Install___glewBufferData();
    detail::Install___glewBufferSubData();
}

constexpr int kTextureCount = 20;

// Small textures of distinct colours, owned by the benchmark (the Texture wrappers do not own them).
struct BenchTextures {
    BenchTextures() {
        glGenTextures(kTextureCount, names);
        for (int i = 0; i < kTextureCount; ++i) {
            const unsigned char texel[4] = {static_cast<unsigned char>(40 + i * 10),
                                            static_cast<unsigned char>(250 - i * 10), 128, 255};
            glBindTexture(GL_TEXTURE_2D, names[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
            wrappers.emplace_back(std::make_unique<Texture>(names[i], 1, 1));
        }
    }
    ~BenchTextures() { glDeleteTextures(kTextureCount, names); }
    BenchTextures(const BenchTextures&) = delete;
    BenchTextures& operator=(const BenchTextures&) = delete;

    GLuint names[kTextureCount] = {};
    std::vector<std::unique_ptr<Texture>> wrappers;
};
BenchTextures* benchTextures = nullptr;

// The cost of one steady-clock read, to take the timers' own cost out of the figures.
double ClockReadSeconds() {
    constexpr int kReads = 1 << 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReads; ++i) {
        benchmark::DoNotOptimize(std::chrono::steady_clock::now());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kReads;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// `count` sprites scattered over the view (device units: there is no camera), depths within the visible
// band, each on an object of its own. textures 0: the demo's art in turn; otherwise that many of the
// benchmark's own textures in turn.
std::vector<Transform*> BuildScene(int count, int textures = 0) {
    std::mt19937 random(20261221u);
    std::uniform_real_distribution<float> across(-1.0f, 1.0f);
    std::uniform_real_distribution<float> depth(-0.4f, 1.4f);
    std::uniform_real_distribution<float> size(0.03f, 0.15f);
    std::vector<Transform*> transforms;
    for (int i = 0; i < count; ++i) {
        auto* object = new GameObject("sprite " + std::to_string(i), nullptr, false);
        auto* transform = object->components.GetComponent<Transform>();
        transform->SetPosition({across(random), across(random), depth(random)});
        const float s = size(random);
        transform->SetScale({s, s * 1.5f, 1.0f});
        auto* sprite = new Sprite();
        if (textures == 0) {
            sprite->SetTexture(AssetLoader::Load<Texture>(kArt[i % std::size(kArt)], "Art"));
        } else {
            sprite->SetTexture(benchTextures->wrappers[static_cast<std::size_t>(i % textures)].get());
        }
        sprite->SetColor(Color(1.0f, 0.8f, 0.9f, 0.9f));
        object->AddComponent(sprite, false);
        transforms.push_back(transform);
    }
    return transforms;
}

void RunFrame(Engine& engine, float dt) {
    engine.StartFrame();
    engine.UpdateFrame(dt);
    engine.RenderFrame();
    engine.EndFrame();
}

void ClearScene(Engine& engine) {
    for (GameObject* object : Scene::TopObjects()) {
        GameObject::Destroy(object);
    }
    Engine::GetScrubber().OnUpdate();
    RunFrame(engine, 1.0f / 60.0f);
}

// Every sprite drifts a little each frame, so every transform recomputes its matrices.
void MoveAll(const std::vector<Transform*>& transforms, int frame) {
    const float offset = 0.001f * std::sin(static_cast<float>(frame) * 0.1f);
    for (Transform* transform : transforms) {
        Vector3 p = transform->LocalPosition();
        p.x += offset;
        transform->SetPosition(p);
    }
}

void BM_Frame(benchmark::State& state, Engine* engine) {
    const int count = static_cast<int>(state.range(0));
    const int textures = static_cast<int>(state.range(1));
    const bool batching = state.range(2) != 0;
    const bool moving = state.range(3) != 0;
    const std::vector<Transform*> transforms = BuildScene(count, textures);
    engine->GetRenderer().SetBatching(batching);
    RunFrame(*engine, 1.0f / 60.0f); // textures and caches warm
    const double clockRead = ClockReadSeconds();
    double frameSeconds = 0.0;
    double cpuSeconds = 0.0;
    detail::times = {};
    int frame = 0;
    for (auto _ : state) {
        const double cpuStart = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        detail::measuring = true;
        if (moving) {
            MoveAll(transforms, frame);
        }
        RunFrame(*engine, 1.0f / 60.0f);
        detail::measuring = false;
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += ThreadCpuSeconds() - cpuStart;
        ++frame;
    }
    const detail::CallTimes& t = detail::times;
    // A timed call costs about two clock reads: one shows inside the call, one outside it.
    const double glSeconds = t.seconds[detail::kGl] - static_cast<double>(t.calls[detail::kGl]) * clockRead;
    const double glfwSeconds =
        t.seconds[detail::kGlfw] - static_cast<double>(t.calls[detail::kGlfw]) * clockRead;
    const double timerOutside =
        static_cast<double>(t.calls[detail::kGl] + t.calls[detail::kGlfw]) * clockRead;
    const double engineSeconds =
        frameSeconds - t.seconds[detail::kGl] - t.seconds[detail::kGlfw] - timerOutside;
    const double frames = static_cast<double>(frame);
    state.counters["engine_ms"] = engineSeconds * 1e3 / frames;
    state.counters["gl_ms"] = glSeconds * 1e3 / frames;
    state.counters["glfw_ms"] = glfwSeconds * 1e3 / frames;
    state.counters["frame_ms"] = frameSeconds * 1e3 / frames;
    state.counters["thread_cpu_ms"] = cpuSeconds * 1e3 / frames;
    state.counters["gl_calls"] = static_cast<double>(t.calls[detail::kGl]) / frames;
    state.counters["list_draws"] = static_cast<double>(engine->GetRenderer().LastDrawListDraws());
    engine->GetRenderer().SetBatching(true);
    ClearScene(*engine);
}

// The engine's sprite work with no driver calls: the system submits every sprite (matrix updates
// included when the sprites move), the draw list is sorted by depth and emptied.
void BM_SubmitAndSort(benchmark::State& state, Engine* engine) {
    const int count = static_cast<int>(state.range(0));
    const bool moving = state.range(1) != 0;
    const std::vector<Transform*> transforms = BuildScene(count);
    Renderer renderer; // never started: Draw only appends to its list
    int frame = 0;
    for (auto _ : state) {
        if (moving) {
            MoveAll(transforms, frame);
        }
        engine->GetSpriteSystem().Render(renderer);
        renderer.GetDrawOrder().sort();
        benchmark::DoNotOptimize(renderer.GetDrawOrder().getList().data());
        renderer.GetDrawOrder().clear();
        ++frame;
    }
    ClearScene(*engine);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Engine engine;
    engine.Initialize();
    // The game's own window size rather than the whole screen: a 1280 x 720 window after one frame.
    Engine::Switch();
    RunFrame(engine, 1.0f / 60.0f);
    AssetLoader::Instance().SetBasePath(std::string(VELMORA_SOURCE_DIR) + "/demo");
    InstallGlewTimers();

    auto textures = std::make_unique<BenchTextures>();
    benchTextures = textures.get();
    benchmark::RegisterBenchmark("Frame", BM_Frame, &engine)
        ->ArgNames({"sprites", "textures", "batching", "moving"})
        ->Args({0, 20, 1, 0})
        ->Args({2000, 20, 0, 1})
        ->Args({2000, 20, 1, 1})
        ->Args({2000, 1, 0, 1})
        ->Args({2000, 1, 1, 1})
        ->Args({2000, 0, 0, 1})
        ->Args({2000, 0, 1, 1})
        ->Iterations(kFrames)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("SubmitAndSort", BM_SubmitAndSort, &engine)
        ->ArgNames({"sprites", "moving"})
        ->Args({0, 0})
        ->Args({2000, 0})
        ->Args({2000, 1})
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Textures are OpenGL objects: free them while the context still exists.
    AssetLoader::Instance().ClearCache();
    benchTextures = nullptr;
    textures.reset();
    engine.Shutdown();
    return 0;
}
