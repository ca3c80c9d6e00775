// framedump: renders fixed frames of one scene of a project through the whole engine and writes what each
// presented frame shows, so that two builds can be compared byte for byte.
//
//     framedump <game_path.conf> <scene> <frames> <every> <output folder>
//
// The engine runs its four phases with a fixed step of 1/60 s (no clock is read) and the particle generator
// seeded with 1; the window is full screen, so the picture has the display's size. Just before each buffer
// swap the window's back buffer is read back (the 4-sample buffer resolved by the read). Every frame's pixels
// are hashed into "<scene>.hashes" ("frame width height fnv1a-64", one line a frame); every `every`-th frame
// is also written whole as "<scene>-<frame>.png". tools/framedump/compare.sh runs it for every demo scene at
// two display sizes and compares two such folders.
#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/bootstrap/Bootstrapper.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <stb_image_write.h>
#include <string>
#include <vector>

namespace {

struct Capture {
    std::string folder;
    std::string scene;
    int every = 1;
    int frame = 0;
    std::ofstream hashes;
    bool failed = false; // an image could not be written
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

// Rows bottom to top as OpenGL reads them; the image file wants them top to bottom. The picture is opaque,
// so only red, green and blue are kept. Returns false when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const unsigned char* line = rgba.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
        unsigned char* out = rgb.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                out[x * 3 + c] = line[x * 4 + c];
            }
        }
    }
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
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
        const std::string image =
            capture->folder + "/" + capture->scene + "-" + std::to_string(capture->frame) + ".png";
        if (!WritePng(image, pixels, width, height)) {
            std::fprintf(stderr, "framedump: cannot write %s\n", image.c_str());
            capture->failed = true;
        }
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
        std::fprintf(
            stderr, "framedump: <frames> and <every> must be positive whole numbers, not \"%s\" and \"%s\"\n",
            argv[3], argv[4]);
        return 2;
    }
    if (!Engine::CanOpenWindow()) {
        std::fprintf(stderr, "framedump: no display to open a window on (run it under xvfb-run, as "
                             "tools/framedump/compare.sh does)\n");
        return 1;
    }
    std::error_code ignored; // a folder that cannot be made is reported when its first file cannot be opened
    std::filesystem::create_directories(folder, ignored);
    Capture state;
    state.folder = folder;
    state.scene = scene;
    state.every = every;
    state.hashes.open(folder + "/" + scene + ".hashes");
    if (!state.hashes) {
        std::fprintf(stderr, "framedump: cannot write into %s (%s)\n", folder.c_str(), std::strerror(errno));
        return 1;
    }

    Engine engine(configuration);
    if (engine.GetProject() == nullptr) {
        std::fprintf(stderr,
                     "framedump: no project found through %s (run it from the repository root, or give "
                     "the path of a game_path.conf)\n",
                     configuration.c_str());
        return 1;
    }
    const std::string sceneFile = AssetLoader::BuildFullPath(scene, "scene", "Scenes");
    if (!std::filesystem::exists(sceneFile)) {
        std::fprintf(stderr, "framedump: the project has no scene \"%s\" (no file %s)\n", scene.c_str(),
                     sceneFile.c_str());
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
    if (state.frame != frames) {
        std::fprintf(stderr, "framedump: the window closed after %d of %d frames\n", state.frame, frames);
        return 1;
    }
    return state.failed ? 1 : 0;
}
