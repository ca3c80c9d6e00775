// Image files through Texture, without an OpenGL context (the decoder and the size rule only): any bytes give
// a texture of a sane size or the empty 0 x 0 one, never a crash, a hang or a huge allocation.
#include "graphics/render/Texture.h"
#include "tools/fuzz/FuzzWorkspace.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Texture texture(fuzzing::WriteInput("Art/input.png", data, size));
    const int width = texture.GetWidth();
    const int height = texture.GetHeight();
    if (width < 0 || height < 0 || (width == 0) != (height == 0)) {
        fuzzing::Fail("texture of " + std::to_string(width) + " x " + std::to_string(height) +
                      ": a failed or empty decode must give 0 x 0");
    }
    return 0;
}
