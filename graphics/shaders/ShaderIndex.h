#pragma once
// The shader manager's indices of the built-in stages (sources in ShaderSources.h), named for
// Shader::createShaderProgram(vertex, fragment). Vertex and fragment stages are counted separately.

namespace ShaderIndex {
// Vertex stages.
inline constexpr int kColorVertex = 0; // position through "transform"
inline constexpr int kTextureVertex =
    1; // position through "transform", texture coordinates through "uvTransform"
inline constexpr int kVertexStages = 2;

// Fragment stages.
inline constexpr int kColorFragment = 0;       // flat "color"
inline constexpr int kTextureFragment = 1;     // "atexture" tinted by "color"
inline constexpr int kLightFragment = 2;       // one point light over "atexture"
inline constexpr int kLightSpriteFragment = 3; // a fixed glow around the screen centre
inline constexpr int kLightMapFragment = 4;    // nearly saturated opaque pixels become light
inline constexpr int kBlurFragment = 5;        // one direction of the Gaussian blur ("Switch")
inline constexpr int kBlendBlurFragment = 6;   // blurred light map added to the "backbuffer" scene
inline constexpr int kFragmentStages = 7;
} // namespace ShaderIndex
