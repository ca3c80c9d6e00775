/*
 * Builds the GLSL text of the built-in shaders as string constants, pasted together at compile
 * time from shared macros and a short body. Each string runs in the same order: version line with
 * the stage's inputs or output, shared uniforms, helper functions where needed, then main. Callers
 * steer the result through uniforms, and a textured vertex shader passes textCoord on to the
 * fragment shaders that sample. The header must stay included here: it declares the constants
 * extern, while a plain const at namespace scope is private to its file and would not link
 * elsewhere.
 */
#include "graphics/shaders/ShaderSources.h"

// Declared by every source, used or not, so that every program answers the same uniform names.
#define VELMORA_SHARED_UNIFORMS                                                                              \
    "uniform vec2 iCPosition;\n"                                                                             \
    "uniform float iCRadius;\n"                                                                              \
    "uniform bool iActive;\n"                                                                                \
    "uniform float iIntensity;\n"                                                                            \
    "uniform int Width;\n"                                                                                   \
    "uniform int Height;\n"                                                                                  \
    "uniform vec3 CColor;\n"                                                                                 \
    "uniform int Switch;\n"                                                                                  \
    "uniform sampler2D backbuffer;\n"

// GLSL allows only white space and comments before #version, so this macro must open the string,
// and the directive needs its own newline. The explicit locations let one vertex layout feed
// either vertex shader without asking the linked program for attribute positions.
#define VELMORA_VERTEX_INPUTS                                                                                \
    "#version 330 core\n"                                                                                    \
    "layout(location = 0) in vec2 position;\n"                                                               \
    "layout(location = 1) in vec2 aTextCoord;\n"

// Opens the string for the same reason as the vertex inputs. As the single output without a
// layout, outColor gets location 0, which is the first draw buffer.
#define VELMORA_FRAGMENT_HEADER                                                                              \
    "#version 330 core\n"                                                                                    \
    "out vec4 outColor;\n"

// Distance from the point light, measured in fractions of the drawable's height: horizontal offsets
// are stretched by the drawable's width / height (16:9 when the size is not known yet).
#define VELMORA_SCREEN_DISTANCE                                                                              \
    "float ScreenDistance(vec2 from, vec2 to) {\n"                                                           \
    "    float ratio = (Width > 0 && Height > 0) ? float(Width) / float(Height) : 1280.0 / 720.0;\n"         \
    "    vec2 delta = to - from;\n"                                                                          \
    "    return sqrt(delta.x * delta.x * ratio * ratio + delta.y * delta.y);\n"                              \
    "}\n"                                                                                                    \
    "vec2 ScreenPosition() {\n"                                                                              \
    "    return gl_FragCoord.xy / vec2(float(Width), float(Height));\n"                                      \
    "}\n"

// GLSL text reads best one line per source line.
// clang-format off
const char* const vertexSource = VELMORA_VERTEX_INPUTS VELMORA_SHARED_UNIFORMS
    "uniform mat4 transform;\n"
    "void main() {\n"
    "    gl_Position = transform * vec4(position, 0.0, 1.0);\n"
    "}\n";

// The 1.0 in the fourth component lets uvTransform's translation column move the texture
// coordinate; the 1.0 in the third also adds its third column. Fragment shaders that read
// textCoord must be linked with this shader, because vertexSource does not write it.
const char* const vertexTextureSource = VELMORA_VERTEX_INPUTS VELMORA_SHARED_UNIFORMS
    "uniform mat4 transform;\n"
    "uniform mat4 uvTransform;\n"
    "out vec2 textCoord;\n"
    "void main() {\n"
    "    gl_Position = transform * vec4(position, -0.5, 1.0);\n"
    "    textCoord = (uvTransform * vec4(aTextCoord, 1.0, 1.0)).xy;\n"
    "}\n";

// Reads no textCoord, so it links with either vertex shader.
const char* const fragmentSource = VELMORA_FRAGMENT_HEADER VELMORA_SHARED_UNIFORMS
    "uniform vec4 color;\n"
    "void main() {\n"
    "    outColor = color;\n"
    "}\n";

// The tint multiplies channel by channel: color (1, 1, 1, 0.5) keeps the texel's rgb and halves
// its alpha.
const char* const fragmentTextureSource = VELMORA_FRAGMENT_HEADER VELMORA_SHARED_UNIFORMS
    "in vec2 textCoord;\n"
    "uniform sampler2D atexture;\n"
    "uniform vec4 color;\n"
    "void main() {\n"
    "    outColor = texture(atexture, textCoord) * color;\n"
    "}\n";

const char* const fragmentLightSource = VELMORA_FRAGMENT_HEADER VELMORA_SHARED_UNIFORMS VELMORA_SCREEN_DISTANCE
    "in vec2 textCoord;\n"
    "uniform sampler2D atexture;\n"
    "void main() {\n"
    "    vec4 s = texture(atexture, textCoord);\n"
    "    if (s.a == 0.0) {\n"
    "        discard;\n"
    "    }\n"
    "    float d = ScreenDistance(iCPosition, ScreenPosition());\n"
    "    if (d < iCRadius) {\n"
    "        float f = (1.0 - d / iCRadius) * (1.0 - d / iCRadius);\n"
    "        s.rgb *= vec3(1.0) + CColor * iIntensity * f;\n"
    "    }\n"
    "    outColor = s;\n"
    "}\n";

const char* const fragmentLightSpriteSource = VELMORA_FRAGMENT_HEADER VELMORA_SHARED_UNIFORMS VELMORA_SCREEN_DISTANCE
    "uniform vec4 color;\n"
    "const float glowRadius = 0.3;\n"
    "void main() {\n"
    "    vec4 c = color;\n"
    "    float d = ScreenDistance(vec2(0.5, 0.5), ScreenPosition());\n"
    "    if (d < glowRadius) {\n"
    "        if (c.a == 0.0) {\n"
    "            c = vec4(0.1, 0.1, 0.1, 0.3);\n"
    "        }\n"
    "        float a = (1.0 - d / glowRadius) * (1.0 - d / glowRadius);\n"
    "        if (a <= 0.1) {\n"
    "            discard;\n"
    "        }\n"
    "        c.g *= 1.0 + a;\n"
    "        c.a *= 1.0 - (d / glowRadius) * (d / glowRadius);\n"
    "    }\n"
    "    outColor = c;\n"
    "}\n";

// Channels are tested separately and become exactly 0 or 1: an opaque texel (1.0, 0.5, 0.96) gives
// light (1, 0, 1, 1). Texels with alpha below 0.9, or with no channel over its threshold, give
// transparent black.
const char* const fragmentLightMap = VELMORA_FRAGMENT_HEADER VELMORA_SHARED_UNIFORMS
    "in vec2 textCoord;\n"
    "uniform sampler2D atexture;\n"
    "void main() {\n"
    "    vec4 s = texture(atexture, textCoord);\n"
    "    vec4 light = vec4(0.0);\n"
    "    if (s.a >= 0.9) {\n"
    "        if (s.r > 0.98) {\n"
    "            light.r = 1.0;\n"
    "            light.a = 1.0;\n"
    "        }\n"
    "        if (s.g > 0.95) {\n"
    "            light.g = 1.0;\n"
    "            light.a = 1.0;\n"
    "        }\n"
    "        if (s.b > 0.95) {\n"
    "            light.b = 1.0;\n"
    "            light.a = 1.0;\n"
    "        }\n"
    "    }\n"
    "    outColor = light;\n"
    "}\n";

// Switch 1 blurs along x and other values along y, so a full blur takes two passes, the second
// reading the first one's result. The centre weight plus twice the other four comes to about 1,
// which keeps the brightness. Alpha is written as 0, so adding the glow later leaves the scene's
// alpha alone.
const char* const fragmentBlurLightMap = VELMORA_FRAGMENT_HEADER VELMORA_SHARED_UNIFORMS
    "in vec2 textCoord;\n"
    "uniform sampler2D atexture;\n"
    "uniform float weight[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);\n"
    "void main() {\n"
    "    vec2 texel = 1.0 / vec2(textureSize(atexture, 0));\n"
    "    vec2 stride = (Switch == 1) ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);\n"
    "    vec3 result = texture(atexture, textCoord).rgb * weight[0];\n"
    "    for (int i = 1; i < 5; ++i) {\n"
    "        result += texture(atexture, textCoord + stride * float(i)).rgb * weight[i];\n"
    "        result += texture(atexture, textCoord - stride * float(i)).rgb * weight[i];\n"
    "    }\n"
    "    outColor = vec4(result, 0.0);\n"
    "}\n";

// Samplers start out on texture unit 0, so atexture and backbuffer must be given different units,
// or both would read the same texture. The shared macro relies on the local names glow and scene.
const char* const fragmentBlendBlurSource = VELMORA_FRAGMENT_HEADER VELMORA_SHARED_UNIFORMS
    "in vec2 textCoord;\n"
    "uniform sampler2D atexture;\n"
    "void main() {\n"
    "    vec4 glow = texture(atexture, textCoord);\n"
    "    vec4 scene = texture(backbuffer, textCoord);\n"
    VELMORA_GLSL_ADD_GLOW
    "}\n";
// clang-format on
