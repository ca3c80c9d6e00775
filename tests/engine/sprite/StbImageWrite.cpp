// The PNG writer used by the drawing tests to make their textures.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
