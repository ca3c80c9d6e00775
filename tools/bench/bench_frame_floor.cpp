// The whole frame without a GPU: the game's renderer beside a floor program that does the least the
// same picture needs, in one run, at 1280 x 720 and 1920 x 1080, on the same 4-sample window.
//
// The floor: the scene's quads drawn into frame buffer A; a horizontal blur of the blur's tap count
// (9 taps) from A into B; the vertical blur of B blended with A, written straight into the window; swap.
// The game: Renderer::Start, the same quads through the draw list, one point light, RenderDrawList (scene,
// light, light map, two blurs, blend, copies), RenderToScreen into the window, Finish (swap).
//
// Each phase ends with glFinish so that its time is the driver's work for it. Counters are milliseconds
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
#include "graphics/window/WindowManager.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The time the driver takes for what was issued since `start`.
double Finish(Clock::time_point start) {
    glFinish();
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
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    double scene = 0.0;
    double blurPass = 0.0;
    double blendCopy = 0.0;
    double present = 0.0;
    glViewport(0, 0, size.width, size.height);
    glBindVertexArray(quad.GetVAO_ID());
    for (auto _ : state) {
        auto start = Clock::now();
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
        scene += Finish(start);

        start = Clock::now();
        glBindFramebuffer(GL_FRAMEBUFFER, targets[1]);
        glUseProgram(blur);
        glUniform4fv(glGetUniformLocation(blur, "placement"), 1, whole);
        glUniform1i(glGetUniformLocation(blur, "image"), 0);
        glUniform1i(glGetUniformLocation(blur, "scene"), 1);
        glUniform2f(glGetUniformLocation(blur, "step"), 1.0f / static_cast<float>(size.width), 0.0f);
        glUniform1i(glGetUniformLocation(blur, "blend"), 0);
        glBindTexture(GL_TEXTURE_2D, images[0]);
        glDrawElements(GL_TRIANGLES, quad.GetIndiceCount(), GL_UNSIGNED_INT, nullptr);
        blurPass += Finish(start);

        start = Clock::now();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glUniform2f(glGetUniformLocation(blur, "step"), 0.0f, 1.0f / static_cast<float>(size.height));
        glUniform1i(glGetUniformLocation(blur, "blend"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, images[0]);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, images[1]);
        glDrawElements(GL_TRIANGLES, quad.GetIndiceCount(), GL_UNSIGNED_INT, nullptr);
        blendCopy += Finish(start);

        start = Clock::now();
        stage.window.SwapBuffers();
        present += Finish(start);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["scene_ms"] = scene / frames;
    state.counters["blur_ms"] = blurPass / frames;
    state.counters["blend_copy_ms"] = blendCopy / frames;
    state.counters["present_ms"] = present / frames;
    state.counters["frame_ms"] = (scene + blurPass + blendCopy + present) / frames;
    glBindVertexArray(0);
    glDeleteFramebuffers(2, targets);
    glDeleteTextures(2, images);
    glDeleteProgram(textured);
    glDeleteProgram(blur);
}

void BM_Game(benchmark::State& state) {
    const Size size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    Stage stage(size);
    Renderer renderer;
    renderer.init(size.width, size.height);
    renderer.initFrameBufferRendering();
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
    double scene = 0.0;
    double passes = 0.0;
    double toWindow = 0.0;
    double present = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        renderer.Start(windowBuffer);
        for (int k = 0; k < kQuads; ++k) {
            renderer.Render(sprites[static_cast<std::size_t>(k)]->GetMesh(),
                            sprites[static_cast<std::size_t>(k)]->GetShader(), stage.texture.get(),
                            placements[static_cast<std::size_t>(k)] *
                                Matrix4x4::CreateScale(Vector3(0.5f, 0.5f, 1.0f)),
                            Matrix4x4(), TRANSFORM_DEVICE, Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
        scene += Finish(start);

        start = Clock::now();
        Lightinfo light;
        light.radius = 0.3f;
        light.intensity = 0.5f;
        light.red = light.green = light.blue = 1.0f;
        renderer.GetLight().push_back(light);
        renderer.RenderDrawList();
        passes += Finish(start);

        start = Clock::now();
        RenderToScreen(renderer, windowBuffer);
        toWindow += Finish(start);

        start = Clock::now();
        renderer.Finish();
        present += Finish(start);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["scene_ms"] = scene / frames;
    state.counters["light_blur_blend_ms"] = passes / frames;
    state.counters["to_window_ms"] = toWindow / frames;
    state.counters["present_ms"] = present / frames;
    state.counters["frame_ms"] = (scene + passes + toWindow + present) / frames;
    sprites.clear();
    Sprite::deleteDefualts();
}

} // namespace

BENCHMARK(BM_Floor)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK(BM_Game)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

BENCHMARK_MAIN();
