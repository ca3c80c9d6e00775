#pragma once
// A textured, tinted quad drawn at its owner's transform. A Sprite is both a component and a drawable:
// the SpriteSystem hands it straight to the renderer. An owner scaled (w, h) shows the sprite as a
// w x h rectangle centred on the owner's position; the owner's z is the depth key (lower is behind).
//
// All sprites built without a mesh and shader share the defaults: one owned quad and textured program that
// exist exactly between setupDefualts and deleteDefualts. Such a sprite finds them when it is drawn, so it
// may be made before set-up and outlive tear-down (it then draws nothing). The engine calls setupDefualts
// once a GL context and the shader manager exist and deleteDefualts at shutdown.

#include "engine/objects/Component.h"
#include "engine/registry/ReleaseRule.h"
#include "graphics/math/Matrix4x4.h"
#include "graphics/render/RenderObj.h"
#include "graphics/render/UVTransform.h"

#include <cstdint>
#include <typeindex>

class Mesh;
class Shader;
class Texture;

// Holds fixed-size matrices: 16-byte aligned wherever it lives, new included.
class alignas(16) Sprite : public Component, public RenderObj {
public:
    // The shared default quad and textured program, no texture, white tint, world space, drawn.
    Sprite();
    // The given shared mesh and shader (not owned) and borrowed texture; white tint, world space, drawn.
    Sprite(Mesh& mesh, Shader& shader, Texture* texture);
    // Mesh, shader (or the defaults), texture, transform type and tint of the source; the caches start
    // fresh and the copy is drawn whatever the source's draw flag. The copy has no owner.
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite() override = default;

    // Record keys: "Texture FileName" (file name in the project's "Art" folder), "Red", "Green", "Blue",
    // "Alpha".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();
    Component* Clone() const override;

    // A sprite on the defaults answers with the current defaults (placeholders owning nothing outside
    // set-up); SetMesh copies into the mesh in use, as for every drawable; SetShader leaves the defaults.
    Mesh& GetMesh() override;
    void SetMesh(Mesh& mesh) override;
    Shader& GetShader() override;
    void SetShader(Shader& shader) override;

    bool DoDraw() const { return draw; }
    void SetDraw(bool shouldDraw) { draw = shouldDraw; }

    // Owner's global matrix times the half-size matrix: from its UI_Transform when it has one (and the
    // transform type becomes screen space), otherwise from its Transform (world space). Read the transform
    // type after this call. A sprite with neither transform is drawn as a unit square at the origin.
    const Matrix4x4& GetTransform() override;
    const Matrix4x4& GetTextureTransform() override;
    // The z of the owner's global position (UI_Transform first, then Transform); 0 without either.
    const float& getDrawValue() override;

    // Render passes. A submitted drawable must stay unchanged until the renderer has drawn it, so once a
    // sprite is prepared for the current pass, GetTransform and getDrawValue answer from what was computed
    // then instead of looking the owner's transforms up again (the draw-list sort asks for the depth many
    // times per sprite). Outside a pass, and for sprites not prepared in it, both read the owner afresh.
    // The SpriteSystem starts a pass before it submits and ends it once the draw list has been drawn.
    static void StartRenderPass();
    static void EndRenderPass();
    // Computes the matrix and depth for the current pass and returns the matrix.
    const Matrix4x4& PrepareForRenderPass();

    // The texture-coordinate transform, for picking a cell of a sprite sheet or sliding the image.
    UVTransform& GetUVTransform() { return textureTransform; }

    // Create the shared quad and textured program (vertex 1, fragment 1), and destroy them. Both are safe
    // to call twice; a set-up whose program failed to build is tried again by the next call.
    static void setupDefualts();
    static void deleteDefualts();

    // The scrubber's rule for a queued sprite: it first leaves an owner that is still alive.
    static ReleaseOutcome ReleaseAtScrubber(ScrubberSystem& scrubber, Component& sprite);

private:
    bool PreparedForThisPass() const { return preparedPass == currentPass; }
    void ComputeTransformAndDepth();

    // The depth and its pass come first, next to the drawable base, because the draw-list sort reads them
    // many times per frame.
    float depth = 0.0f;             // storage for getDrawValue's reference
    std::uint64_t preparedPass = 0; // the render pass this sprite was last prepared for; 0: none
    Matrix4x4 worldMatrix;          // rewritten by every GetTransform
    UVTransform textureTransform;   // identity unless a caller moves it
    bool draw = true;               // false: neither submitted nor given a gizmo
    bool defaultMesh = false;       // GetMesh answers with the shared defaults
    bool defaultShader = false;     // GetShader answers with the shared defaults

    // Counted from 1, so a sprite never prepared (pass 0) is never taken as prepared.
    static inline std::uint64_t currentPass = 1;
};
static_assert(alignof(Sprite) >= 16, "Sprite holds fixed-size matrices");
