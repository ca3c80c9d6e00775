// The one translation unit that compiles the image decoder and the resampler of the graphics library.
// The game's art is PNG only; the other decoders are left out so that no hostile file can reach them.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>
