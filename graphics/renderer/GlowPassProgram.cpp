/*
 * Draws the two shader passes of a glow effect, each over a quad. One pass turns bright, nearly
 * opaque texels into light and blurs it horizontally; the other blurs its input vertically and
 * adds the result to a scene picture. The constructor picks the fragment source and stores the
 * uniforms that stay fixed, so Draw only binds and draws. Draw calls OpenGL directly, bypassing
 * GLStateCache, and leaves its program and textures bound, so it must not run between that cache's
 * Begin and End.
 */
#include "graphics/renderer/GlowPassProgram.h"

#include "graphics/math/Matrix4x4.h"
#include "graphics/render/Mesh.h"
#include "graphics/renderer/PrivateProgram.h"
#include "graphics/shaders/ShaderSources.h"
#include "graphics/window/GLFWWrapper.h"

#include <GL/glew.h>

namespace {

// The light map's and the blur's own arithmetic, statement for statement: the compiled code must round
// as theirs does.
#define VELMORA_GLOW_COMMON                                                                                  \
    "#version 330 core\n"                                                                                    \
    "in vec2 textCoord;\n"                                                                                   \
    "out vec4 outColor;\n"                                                                                   \
    "uniform sampler2D atexture;\n"                                                                          \
    "uniform sampler2D backbuffer;\n"                                                                        \
    "uniform float weight[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);\n"

// clang-format off
const char* const kLightMapAndHorizontalBlur = VELMORA_GLOW_COMMON
    "vec3 LightOf(vec4 s) {\n"
    "    vec4 light = vec4(0.0);\n"
    "    if (s.a >= 0.9) {\n"
    "        if (s.r > 0.98) {\n"
    "            light.r = 1.0;\n"
    "        }\n"
    "        if (s.g > 0.95) {\n"
    "            light.g = 1.0;\n"
    "        }\n"
    "        if (s.b > 0.95) {\n"
    "            light.b = 1.0;\n"
    "        }\n"
    "    }\n"
    "    return light.rgb;\n"
    "}\n"
    "void main() {\n"
    "    vec2 texel = 1.0 / vec2(textureSize(atexture, 0));\n"
    "    vec2 stride = vec2(texel.x, 0.0);\n"
    "    vec3 result = LightOf(texture(atexture, textCoord)) * weight[0];\n"
    "    for (int i = 1; i < 5; ++i) {\n"
    "        result += LightOf(texture(atexture, textCoord + stride * float(i))) * weight[i];\n"
    "        result += LightOf(texture(atexture, textCoord - stride * float(i))) * weight[i];\n"
    "    }\n"
    "    outColor = vec4(result, 0.0);\n"
    "}\n";

// The blend read the vertical blur back from an 8-bit buffer: the glow is rounded as storing it would.
const char* const kVerticalBlurAndBlend = VELMORA_GLOW_COMMON
    "void main() {\n"
    "    vec2 texel = 1.0 / vec2(textureSize(atexture, 0));\n"
    "    vec2 stride = vec2(0.0, texel.y);\n"
    "    vec3 result = texture(atexture, textCoord).rgb * weight[0];\n"
    "    for (int i = 1; i < 5; ++i) {\n"
    "        result += texture(atexture, textCoord + stride * float(i)).rgb * weight[i];\n"
    "        result += texture(atexture, textCoord - stride * float(i)).rgb * weight[i];\n"
    "    }\n"
    "    vec4 glow = vec4(roundEven(clamp(result, 0.0, 1.0) * 255.0) * (1.0 / 255.0), 0.0);\n"
    "    vec4 scene = texture(backbuffer, textCoord);\n"
    VELMORA_GLSL_ADD_GLOW
    "}\n";
// clang-format on

} // namespace

// Without a current context, or when linking yields 0, program stays 0 and both Draw and the
// destructor do nothing with it.
GlowPassProgram::GlowPassProgram(Kind kind) {
    if (!GLFWWrapper::HasCurrentContext()) {
        return;
    }
    // Both sources take nine samples along one axis. The weights add up to 0.227027 + 2 *
    // 0.3864862 = 0.9999994, so an evenly lit area keeps its brightness. The light test works per
    // channel: an 8-bit red of 250 (0.9804) counts as full light, 249 (0.9765) as none. In the
    // blend, a glow of 0.5 becomes 127.5, which rounds to the even 128 and is used as 128 / 255.
    program = LinkPrivateProgram(vertexTextureSource,
                                 kind == Kind::LightMapAndHorizontalBlur ? kLightMapAndHorizontalBlur
                                                                         : kVerticalBlurAndBlend,
                                 "Glow pass");
    if (program == 0) {
        return;
    }
    transformLocation = glGetUniformLocation(program, "transform");
    uvTransformLocation = glGetUniformLocation(program, "uvTransform");
    // glUniform calls act on the current program, so it is made current first; the values then
    // stay with it for later draws.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "atexture"), 0);
    // The light-map source declares backbuffer without reading it, so its location may be -1,
    // which glUniform1i ignores.
    glUniform1i(glGetUniformLocation(program, "backbuffer"), 1);
    // The quad covers the destination; frame-buffer textures hold their top row last, so v is mirrored as
    // for every device-space drawing.
    const Matrix4x4 identity;
    Matrix4x4 mirrored;
    // Negates v: where a texture repeats, v = 0.25 becomes -0.25 and samples the same row as 0.75.
    mirrored(1, 1) = -1.0f;
    glUniformMatrix4fv(transformLocation, 1, GL_FALSE, identity.data());
    glUniformMatrix4fv(uvTransformLocation, 1, GL_FALSE, mirrored.data());
    glUseProgram(0);
}

GlowPassProgram::~GlowPassProgram() {
    // Deleting needs a current context, so without one the name is left alone.
    if (program != 0 && GLFWWrapper::HasCurrentContext()) {
        glDeleteProgram(program);
    }
}

void GlowPassProgram::Draw(const Mesh& quad, unsigned texture, unsigned second) const {
    if (program == 0 || quad.GetVAO_ID() == 0) {
        return;
    }
    glUseProgram(program);
    // Unit 1 is filled first so that unit 0 is the active one when this returns.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, second);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(quad.GetVAO_ID());
    // The bound vertex array records the index buffer, so this comes after glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad.GetVBO_ID_indicies());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // A line or point mode left by an earlier draw would leave most of the destination uncovered.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // With an index buffer bound, the null pointer means byte offset 0 into it.
    glDrawElements(GL_TRIANGLES, quad.GetIndiceCount(), GL_UNSIGNED_INT, nullptr);
    GLFWWrapper::glErrorCheck("Error drawing a glow pass");
    // Unbinding keeps later index-buffer binds from altering the quad's vertex array.
    glBindVertexArray(0);
}
