// The font rasteriser is third-party code compiled here (from the system's stb headers).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
