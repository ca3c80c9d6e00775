// framedump: renders fixed frames of one scene of a project through the whole engine and writes what each
// presented frame shows, so that two builds can be compared byte for byte.
//
//     framedump <game_path.conf> <scene> <frames> <every> <output folder>
//
// The engine runs its four phases with a fixed step of 1/60 s (no clock is read) and the particle generator
// seeded with 1; the window is full screen, so the picture has the display's size. Just before each buffer
// swap the window's back buffer is read back (the 4-sample buffer resolved by the read). Every frame's pixels
// are hashed into "<scene>.hashes" ("frame width height fnv1a-64", one line a frame); every `every`-th frame
// is also written whole as "<scene>-<frame>.ppm". tools/framedump/compare.sh runs it for every demo scene at
// two display sizes and compares two such folders.
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/bootstrap/Bootstrapper.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Capture {
    std::string folder;
    std::string scene;
    int every = 1;
    int frame = 0;
    std::ofstream hashes;
};

Capture* capture = nullptr;

std::uint64_t Fnv1a(const std::vector<unsigned char>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Rows bottom to top as OpenGL reads them; the image file wants them top to bottom.
void WritePpm(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    std::vector<char> row(static_cast<std::size_t>(width) * 3);
    for (int y = height - 1; y >= 0; --y) {
        const unsigned char* line = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                row[static_cast<std::size_t>(x) * 3 + c] = static_cast<char>(line[x * 4 + c]);
            }
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
}

// Reads the back buffer of the current context, leaving the read state as it was.
void RecordBackBuffer(GLFWwindow* window) {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    GLint readFramebuffer = 0;
    GLint readBuffer = 0;
    GLint packAlignment = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    if (readFramebuffer == 0) {
        glReadBuffer(static_cast<GLenum>(readBuffer));
    }
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(pixels)));
    capture->hashes << capture->frame << " " << width << " " << height << " " << hash << "\n";
    if (capture->frame % capture->every == 0) {
        WritePpm(capture->folder + "/" + capture->scene + "-" + std::to_string(capture->frame) + ".ppm",
                 pixels, width, height);
    }
}

} // namespace

// Every presented frame passes here: the engine's libraries bind to this definition (the executable exports
// it), which records the back buffer and hands on to GLFW's own.
extern "C" void glfwSwapBuffers(GLFWwindow* window) {
    using Swap = void (*)(GLFWwindow*);
    static const Swap next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    if (capture != nullptr && window != nullptr) {
        RecordBackBuffer(window);
    }
    if (next != nullptr) {
        next(window);
    }
}

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: framedump <game_path.conf> <scene> <frames> <every> <output folder>\n");
        return 2;
    }
    const std::string configuration = argv[1];
    const std::string scene = argv[2];
    const int frames = std::atoi(argv[3]);
    const int every = std::atoi(argv[4]);
    const std::string folder = argv[5];
    if (frames <= 0 || every <= 0) {
        std::fprintf(stderr, "framedump: frames and every must be positive\n");
        return 2;
    }
    if (!Engine::CanOpenWindow()) {
        std::fprintf(stderr, "framedump: no display\n");
        return 1;
    }
    std::filesystem::create_directories(folder);
    Capture state;
    state.folder = folder;
    state.scene = scene;
    state.every = every;
    state.hashes.open(folder + "/" + scene + ".hashes");
    if (!state.hashes) {
        std::fprintf(stderr, "framedump: cannot write into %s\n", folder.c_str());
        return 1;
    }

    Engine engine(configuration);
    if (engine.GetProject() == nullptr) {
        std::fprintf(stderr, "framedump: no project found through %s\n", configuration.c_str());
        return 1;
    }
    Bootstrapper_InitSystems();
    engine.Initialize();
    engine.GetEmitterEngine().Random().Seed(1);
    if (scene != engine.GetInitialSceneName()) {
        SceneManager::LoadSceneByName(scene);
    }
    constexpr float kStep = 1.0f / 60.0f;
    capture = &state;
    for (state.frame = 0; state.frame < frames && !engine.IsClosing(); ++state.frame) {
        engine.StartFrame();
        engine.UpdateFrame(kStep);
        engine.RenderFrame();
        engine.EndFrame();
    }
    capture = nullptr;
    engine.Shutdown();
    return state.frame == frames ? 0 : 1;
}
