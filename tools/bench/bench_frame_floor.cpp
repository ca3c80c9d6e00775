// The whole frame without a GPU: the game's renderer beside a floor program that does the least the
// same picture needs, in one run, at 1280 x 720 and 1920 x 1080, on the same 4-sample window.
//
// The floor: the scene's quads drawn into frame buffer A; a horizontal blur of the blur's tap count
// (9 taps) from A into B; the vertical blur of B blended with A, written straight into the window; swap.
// The game: Renderer::Start, the same quads through the draw list, one point light, RenderDrawList (scene,
// light, light map, two blurs, blend, copies), RenderToScreen into the window, Finish (swap).
//
// Two runs of each program. "frame": the frame as the program issues it, one glFinish after the swap, so
// the driver may overlap what the program lets it overlap. "passes": every draw call, clear and swap is
// followed by a glFinish (this file's own definitions of those entry points, which the engine's libraries
// bind to), and the time up to it is charged to that step; consecutive draws of one program into one
// buffer count as one pass. The per-pass table is printed after the benchmarks. Counters are milliseconds
// per frame. With Mesa's software rasterizer set LP_NUM_THREADS (4 was used for the figures in the notes).
//     scripts/with-display.sh env LP_NUM_THREADS=4 build/bin/bench_frame_floor
#include "engine/sprite/Sprite.h"
#include "graphics/coordinates/Framebuffer.h"
#include "graphics/render/Mesh.h"
#include "graphics/render/Texture.h"
#include "graphics/renderer/RenderToScreen.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderManager.h"
#include "graphics/shaders/ShaderSources.h"
#include "graphics/window/WindowManager.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void* Resolve(const char* name) {
    void* real = dlsym(RTLD_NEXT, name);
    if (real == nullptr) {
        std::fprintf(stderr, "bench_frame_floor: cannot find the real %s\n", name);
        std::abort();
    }
    return real;
}

void RealFinish() {
    static const auto real = reinterpret_cast<void (*)()>(Resolve("glFinish"));
    real();
}

// Names for what a pass reads and writes: programs by their fragment source (or as the floor names them),
// buffers by their colour texture.
struct Names {
    std::map<GLuint, std::string> programs;
    std::map<GLuint, std::string> textures;
};

Names names;

std::string ProgramName(GLuint program) {
    const auto known = names.programs.find(program);
    if (known != names.programs.end()) {
        return known->second;
    }
    const struct {
        const char* source;
        const char* name;
    } fragments[] = {{fragmentSource, "colour"},        {fragmentTextureSource, "texture"},
                     {fragmentLightSource, "light"},    {fragmentLightSpriteSource, "light sprite"},
                     {fragmentLightMap, "light map"},   {fragmentBlurLightMap, "blur"},
                     {fragmentBlendBlurSource, "blend"}};
    std::string name = "program " + std::to_string(program);
    GLuint shaders[4] = {0, 0, 0, 0};
    GLsizei count = 0;
    glGetAttachedShaders(program, 4, &count, shaders);
    for (GLsizei i = 0; i < count; ++i) {
        GLint kind = 0;
        glGetShaderiv(shaders[i], GL_SHADER_TYPE, &kind);
        if (kind != GL_FRAGMENT_SHADER) {
            continue;
        }
        std::vector<char> text(1 << 16);
        glGetShaderSource(shaders[i], static_cast<GLsizei>(text.size()), nullptr, text.data());
        for (const auto& fragment : fragments) {
            if (std::strcmp(text.data(), fragment.source) == 0) {
                name = fragment.name;
            }
        }
        // The renderer's own programs that join two glow passes.
        if (std::strstr(text.data(), "LightOf(") != nullptr) {
            name = "light map + blur";
        } else if (std::strstr(text.data(), "roundEven(") != nullptr) {
            name = "blur + blend";
        }
    }
    names.programs[program] = name;
    return name;
}

std::string TextureName(GLuint texture) {
    const auto known = names.textures.find(texture);
    return known != names.textures.end() ? known->second : "texture " + std::to_string(texture);
}

std::string DrawTarget() {
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    if (framebuffer == 0) {
        return "screen";
    }
    GLint texture = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &texture);
    return TextureName(static_cast<GLuint>(texture));
}

std::string DrawSource() {
    GLint active = 0;
    GLint texture = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glActiveTexture(static_cast<GLenum>(active));
    return TextureName(static_cast<GLuint>(texture));
}

// One step of a frame: consecutive draws of one program from one texture into one buffer, a clear, a
// swap.
struct Step {
    std::string label;
    int calls = 0;
    double milliseconds = 0.0;
};

// While `tracing`, each interposed call ends with a glFinish and the time since the previous mark goes to
// the frame's step it belongs to.
struct Tracer {
    bool tracing = false;
    Clock::time_point mark;
    std::size_t next = 0; // the step of the current frame
    bool merge = false;   // the last step was a draw that the next one may join
    std::vector<Step> steps;

    void BeginFrame() {
        next = 0;
        merge = false;
        mark = Clock::now();
    }
    void Record(const std::string& label, bool draw) {
        RealFinish();
        const double elapsed = MillisecondsSince(mark);
        if (merge && draw && next > 0 && steps[next - 1].label == label) {
            steps[next - 1].milliseconds += elapsed;
            ++steps[next - 1].calls;
        } else {
            if (next == steps.size()) {
                steps.push_back({label, 0, 0.0});
            }
            steps[next].milliseconds += elapsed;
            ++steps[next].calls;
            ++next;
        }
        merge = draw;
        mark = Clock::now();
    }
};

Tracer tracer;

} // namespace

// Entry points the engine's libraries call directly: defined here, so that the tracer sees them.
extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static const auto real =
        reinterpret_cast<void (*)(GLenum, GLsizei, GLenum, const void*)>(Resolve("glDrawElements"));
    real(mode, count, type, indices);
    if (tracer.tracing) {
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        tracer.Record(ProgramName(static_cast<GLuint>(program)) + ": " + DrawSource() + " -> " + DrawTarget(),
                      true);
    }
}

extern "C" void glClear(GLbitfield mask) {
    static const auto real = reinterpret_cast<void (*)(GLbitfield)>(Resolve("glClear"));
    real(mask);
    if (tracer.tracing) {
        tracer.Record("clear " + DrawTarget(), false);
    }
}

extern "C" void glfwSwapBuffers(GLFWwindow* window) {
    static const auto real = reinterpret_cast<void (*)(GLFWwindow*)>(Resolve("glfwSwapBuffers"));
    real(window);
    if (tracer.tracing) {
        tracer.Record("swap", false);
    }
}

namespace {

// The time the driver takes for what was issued since `start`.
double Finish(Clock::time_point start) {
    RealFinish();
    return MillisecondsSince(start);
}

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint Program(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(program);
    return program;
}

const char* const kQuadVertex = "#version 330 core\n"
                                "layout(location = 0) in vec2 position;\n"
                                "layout(location = 1) in vec2 uv;\n"
                                "uniform vec4 placement;\n" // centre x, y, half width, half height
                                "out vec2 coord;\n"
                                "void main() {\n"
                                "    gl_Position = vec4(placement.xy + position * placement.zw, 0.0, 1.0);\n"
                                "    coord = uv;\n"
                                "}\n";
const char* const kTextured = "#version 330 core\n"
                              "in vec2 coord;\n"
                              "out vec4 color;\n"
                              "uniform sampler2D image;\n"
                              "void main() { color = texture(image, coord); }\n";
const char* const kBlur =
    "#version 330 core\n"
    "in vec2 coord;\n"
    "out vec4 color;\n"
    "uniform sampler2D image;\n"
    "uniform sampler2D scene;\n"
    "uniform vec2 step;\n"
    "uniform int blend;\n"
    "const float weight[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);\n"
    "void main() {\n"
    "    vec3 sum = texture(image, coord).rgb * weight[0];\n"
    "    for (int i = 1; i < 5; ++i) {\n"
    "        sum += texture(image, coord + step * float(i)).rgb * weight[i];\n"
    "        sum += texture(image, coord - step * float(i)).rgb * weight[i];\n"
    "    }\n"
    "    color = blend == 1 ? vec4(texture(scene, coord).rgb + sum, 1.0) : vec4(sum, 1.0);\n"
    "}\n";

struct Size {
    int width;
    int height;
};

// The window, the shader manager and a texture shared by both programs of one size.
struct Stage {
    explicit Stage(Size size) {
        window.init("floor", size.width, size.height, false, 4);
        shaders = std::make_unique<ShaderManager>();
        std::vector<unsigned char> pixels(64 * 64 * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<unsigned char>((i * 37) % 200 + 20);
        }
        glGenTextures(1, &textureName);
        glBindTexture(GL_TEXTURE_2D, textureName);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        texture = std::make_unique<Texture>(textureName, 64, 64);
    }
    ~Stage() {
        texture.reset();
        glDeleteTextures(1, &textureName);
        shaders.reset();
        window.close();
    }
    WindowManager window;
    std::unique_ptr<ShaderManager> shaders;
    GLuint textureName = 0;
    std::unique_ptr<Texture> texture;
};

constexpr int kQuads = 20;

// Quad k covers a band of the screen, so the scene is about twice the window's area.
void QuadPlacement(int k, float out[4]) {
    out[0] = -0.9f + 0.09f * static_cast<float>(k);
    out[1] = 0.0f;
    out[2] = 0.5f;
    out[3] = 0.8f;
}

// What one benchmark run measured, printed after all runs.
struct Result {
    std::string program;
    Size size;
    bool passes = false;
    double frameMilliseconds = 0.0;
    double frames = 0.0;
    std::vector<Step> steps; // times per frame, calls over all frames
};

std::vector<Result> results;

// Runs `frame` once per iteration, traced or whole, and files the result.
template <typename Frame> void Measure(benchmark::State& state, const char* program, Size size, Frame frame) {
    const bool passes = state.range(2) == 1;
    tracer = Tracer{};
    tracer.tracing = passes;
    double total = 0.0;
    for (auto _ : state) {
        tracer.BeginFrame();
        const auto start = Clock::now();
        frame();
        total += Finish(start);
    }
    tracer.tracing = false;
    const double frames = static_cast<double>(state.iterations());
    Result result{program, size, passes, total / frames, frames, tracer.steps};
    for (Step& step : result.steps) {
        step.milliseconds /= frames;
    }
    state.counters["frame_ms"] = result.frameMilliseconds;
    // The library runs a benchmark more than once while it settles the iteration count: the last run counts.
    for (Result& earlier : results) {
        if (earlier.program == result.program && earlier.size.width == result.size.width &&
            earlier.passes == result.passes) {
            earlier = std::move(result);
            return;
        }
    }
    results.push_back(std::move(result));
}

void BM_Floor(benchmark::State& state) {
    const Size size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    Stage stage(size);
    Mesh quad;
    const GLuint textured = Program(kQuadVertex, kTextured);
    const GLuint blur = Program(kQuadVertex, kBlur);
    GLuint targets[2] = {0, 0};
    GLuint images[2] = {0, 0};
    glGenFramebuffers(2, targets);
    glGenTextures(2, images);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, images[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, targets[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, images[i], 0);
    }
    names.programs[textured] = "floor scene";
    names.programs[blur] = "floor blur";
    names.textures[images[0]] = "A";
    names.textures[images[1]] = "B";
    names.textures[stage.textureName] = "image";
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    glViewport(0, 0, size.width, size.height);
    glBindVertexArray(quad.GetVAO_ID());
    Measure(state, "floor", size, [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, targets[0]);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(textured);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, stage.textureName);
        for (int k = 0; k < kQuads; ++k) {
            float placement[4];
            QuadPlacement(k, placement);
            glUniform4fv(glGetUniformLocation(textured, "placement"), 1, placement);
            glDrawElements(GL_TRIANGLES, quad.GetIndiceCount(), GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_BLEND);

        glBindFramebuffer(GL_FRAMEBUFFER, targets[1]);
        glUseProgram(blur);
        glUniform4fv(glGetUniformLocation(blur, "placement"), 1, whole);
        glUniform1i(glGetUniformLocation(blur, "image"), 0);
        glUniform1i(glGetUniformLocation(blur, "scene"), 1);
        glUniform2f(glGetUniformLocation(blur, "step"), 1.0f / static_cast<float>(size.width), 0.0f);
        glUniform1i(glGetUniformLocation(blur, "blend"), 0);
        glBindTexture(GL_TEXTURE_2D, images[0]);
        glDrawElements(GL_TRIANGLES, quad.GetIndiceCount(), GL_UNSIGNED_INT, nullptr);

        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glUniform2f(glGetUniformLocation(blur, "step"), 0.0f, 1.0f / static_cast<float>(size.height));
        glUniform1i(glGetUniformLocation(blur, "blend"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, images[0]);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, images[1]);
        glDrawElements(GL_TRIANGLES, quad.GetIndiceCount(), GL_UNSIGNED_INT, nullptr);

        stage.window.SwapBuffers();
    });
    glBindVertexArray(0);
    glDeleteFramebuffers(2, targets);
    glDeleteTextures(2, images);
    glDeleteProgram(textured);
    glDeleteProgram(blur);
    names = Names{};
}

void BM_Game(benchmark::State& state) {
    const Size size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    Stage stage(size);
    // The renderer's three buffers take the next texture names, in the order scene, spare, light.
    GLuint before = 0;
    glGenTextures(1, &before);
    Renderer renderer;
    renderer.init(size.width, size.height);
    renderer.initFrameBufferRendering();
    names.textures[before + 1] = "A";
    names.textures[before + 2] = "B";
    names.textures[before + 3] = "C";
    names.textures[stage.window.GetFrameBuffer()->GetTextureNumber()] = "window buffer";
    names.textures[stage.textureName] = "image";
    Sprite::setupDefualts();
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int k = 0; k < kQuads; ++k) {
        auto sprite = std::make_unique<Sprite>();
        sprite->SetTexture(stage.texture.get());
        sprites.push_back(std::move(sprite));
    }
    // Device units: the sprites' quads are placed by their matrices below, as the floor's are.
    std::vector<Matrix4x4> placements;
    for (int k = 0; k < kQuads; ++k) {
        float p[4];
        QuadPlacement(k, p);
        placements.push_back(Matrix4x4::CreateFullTransform(Vector3(p[0], p[1], 0.0f), Vector3(),
                                                            Vector3(2.0f * p[2], 2.0f * p[3], 1.0f)));
    }
    Framebuffer* windowBuffer = stage.window.GetFrameBuffer();
    Measure(state, "game", size, [&] {
        renderer.Start(windowBuffer);
        for (int k = 0; k < kQuads; ++k) {
            renderer.Render(sprites[static_cast<std::size_t>(k)]->GetMesh(),
                            sprites[static_cast<std::size_t>(k)]->GetShader(), stage.texture.get(),
                            placements[static_cast<std::size_t>(k)] *
                                Matrix4x4::CreateScale(Vector3(0.5f, 0.5f, 1.0f)),
                            Matrix4x4(), TRANSFORM_DEVICE, Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
        Lightinfo light;
        light.radius = 0.3f;
        light.intensity = 0.5f;
        light.red = light.green = light.blue = 1.0f;
        renderer.GetLight().push_back(light);
        renderer.RenderDrawList();
        RenderToScreen(renderer, windowBuffer);
        renderer.Finish();
    });
    sprites.clear();
    Sprite::deleteDefualts();
    glDeleteTextures(1, &before);
    names = Names{};
}

void PrintResults() {
    std::printf("\nPer pass (each step followed by glFinish), milliseconds per frame:\n");
    for (const Result& result : results) {
        if (!result.passes) {
            continue;
        }
        std::printf("\n%s %d x %d (traced frame %.2f)\n", result.program.c_str(), result.size.width,
                    result.size.height, result.frameMilliseconds);
        for (const Step& step : result.steps) {
            std::printf("  %8.2f  %-48s x%.0f\n", step.milliseconds, step.label.c_str(),
                        static_cast<double>(step.calls) / result.frames);
        }
    }
    std::printf("\nWhole frame (one glFinish after the swap), milliseconds per frame:\n");
    for (const Result& game : results) {
        if (game.program != "game" || game.passes) {
            continue;
        }
        for (const Result& floor : results) {
            if (floor.program == "floor" && !floor.passes && floor.size.width == game.size.width) {
                std::printf("  %d x %d: floor %.2f, game %.2f, game / floor %.2f\n", game.size.width,
                            game.size.height, floor.frameMilliseconds, game.frameMilliseconds,
                            game.frameMilliseconds / floor.frameMilliseconds);
            }
        }
    }
}

} // namespace

// Interleaved, so that both programs of one size see about the same machine load.
BENCHMARK(BM_Floor)->Args({1280, 720, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Game)->Args({1280, 720, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Floor)->Args({1920, 1080, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Game)->Args({1920, 1080, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Floor)->Args({1280, 720, 1})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Game)->Args({1280, 720, 1})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Floor)->Args({1920, 1080, 1})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Game)->Args({1920, 1080, 1})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintResults();
    return 0;
}
