#pragma once
// The GLSL 330 core sources of the built-in programs. Every vertex shader reads attribute 0 "position"
// (vec2) and attribute 1 "aTextCoord" (vec2). Every source declares the light uniforms ("iCPosition",
// "iCRadius", "iActive", "iIntensity", "Width", "Height", "CColor", "Switch") and the sampler "backbuffer",
// so that one Shader class serves every program.

// Vertex shaders, by manager index.
extern const char* const vertexSource;        // 0: transform x (x, y, 0, 1)
extern const char* const vertexTextureSource; // 1: transform x (x, y, -0.5, 1), textCoord through uvTransform

// Fragment shaders, by manager index.
extern const char* const fragmentSource;            // 0: color
extern const char* const fragmentTextureSource;     // 1: atexture sample tinted by color
extern const char* const fragmentLightSource;       // 2: one point light over atexture
extern const char* const fragmentLightSpriteSource; // 3: a fixed glow around the screen centre
extern const char* const fragmentLightMap;          // 4: nearly saturated opaque pixels become light
extern const char* const fragmentBlurLightMap;      // 5: one direction of a 9-tap Gaussian blur
extern const char* const fragmentBlendBlurSource;   // 6: blurred light map added to the backbuffer scene

// The blend's rule, shared with the renderer's joined glow pass so both add the glow the same way: a
// glow channel at full strength leaves the scene as it is. Reads vec4 "glow" and "scene", writes outColor.
#define VELMORA_GLSL_ADD_GLOW                                                                                \
    "    if (glow.r != 1.0 && glow.g != 1.0 && glow.b != 1.0) {\n"                                           \
    "        outColor = scene + glow;\n"                                                                     \
    "    } else {\n"                                                                                         \
    "        outColor = scene;\n"                                                                            \
    "    }\n"
