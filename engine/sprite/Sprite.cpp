#include "engine/sprite/Sprite.h"

#include "common/log/ReportBadData.h"
#include "engine/assets/AssetLoader.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"
#include "engine/transform/UI_Transform.h"
#include "graphics/render/Colors.h"
#include "graphics/render/Mesh.h"
#include "graphics/render/Texture.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderIndex.h"

#include <cfloat>
#include <memory>
#include <string>

namespace {

// Turns the default 2 x 2 quad into a unit square before the owner's scale applies.
const Matrix4x4 kHalfSize = Matrix4x4::CreateScale(Vector3(0.5f, 0.5f, 1.0f));

// What every sprite built without a mesh and shader draws with.
struct SharedDefaults {
    Mesh quad;
    Shader program; // vertex 1, fragment 1
};

// Exists exactly between setupDefualts and deleteDefualts.
std::unique_ptr<SharedDefaults> defaults;

// What such sprites answer with outside that span: made once and never destroyed, because sprites may
// outlive everything else. Not meant to be drawn: their program is 0.
SharedDefaults& Placeholders() {
    static SharedDefaults* const placeholders = new SharedDefaults();
    return *placeholders;
}

SharedDefaults& CurrentDefaults() {
    return defaults != nullptr ? *defaults : Placeholders();
}

// "a/b/c.png" -> "c.png"; only the forward slash separates, so a back-slashed path is kept whole.
// The name a texture is loaded under: its path inside the "Art" folder, so that a name with folders (or with
// a dot before its last folder) reads back as the same file; a texture from elsewhere keeps its file name.
std::string ArtNameOf(const std::string& path) {
    const std::string art = AssetLoader::BuildFullPath("", "", "Art");
    if (path.size() > art.size() && path.compare(0, art.size(), art) == 0) {
        return path.substr(art.size());
    }
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A tint component from the record. Missing (read as -1), negative values and numbers beyond float range
// are not colours (the first two would hide the sprite, the last has no float value), so they are reported
// and replaced by 1 (white).
float ReadTint(Deserializer& deserializer, const char* key, const std::string& owner) {
    const double value = deserializer.GetDoubleProperty(key);
    if (value < 0.0 || value > static_cast<double>(FLT_MAX)) {
        ReportBadData("Sprite", deserializer.GetFileName(),
                      "sprite of \"" + owner + "\": \"" + key +
                          "\" is missing, negative or out of range; using 1");
        return 1.0f;
    }
    return static_cast<float>(value);
}

} // namespace

Sprite::Sprite()
    : RenderObj(Placeholders().quad, Placeholders().program, nullptr, TRANSFORM_WORLD, Colors::White()),
      defaultMesh(true), defaultShader(true) {}

Sprite::Sprite(Mesh& mesh, Shader& shader, Texture* texture)
    : RenderObj(mesh, shader, texture, TRANSFORM_WORLD, Colors::White()) {}

Sprite::Sprite(const Sprite& other)
    : Component(other), RenderObj(const_cast<Sprite&>(other)), defaultMesh(other.defaultMesh),
      defaultShader(other.defaultShader) {
    gameObject = nullptr;
    RenderObj::SetColor(const_cast<Sprite&>(other).GetColor());
}

std::type_index Sprite::GetType() {
    static const std::type_index type(typeid(Sprite));
    return type;
}

std::type_index Sprite::Type() const {
    return GetType();
}

Component* Sprite::Clone() const {
    return new Sprite(*this);
}

void Sprite::Save(Serializer& serializer) {
    Texture* texture = GetTexture();
    serializer.AddProperty("Texture FileName",
                           texture == nullptr ? std::string() : ArtNameOf(texture->GetPath()));
    const Color tint = GetColor();
    serializer.AddProperty("Red", tint.Red());
    serializer.AddProperty("Green", tint.Green());
    serializer.AddProperty("Blue", tint.Blue());
    serializer.AddProperty("Alpha", tint.Alpha());
}

void Sprite::Load(Deserializer& deserializer) {
    const std::string owner = gameObject == nullptr ? std::string() : gameObject->Name();
    const std::string fileName = deserializer.GetStringProperty("Texture FileName");
    if (fileName.empty()) {
        ReportBadData(
            "Sprite", deserializer.GetFileName(),
            "sprite of \"" + owner +
                "\": no \"Texture FileName\" naming an image; it is drawn as a plain quad in its tint");
        SetTexture(nullptr);
    } else {
        SetTexture(AssetLoader::Load<Texture>(fileName, "Art"));
    }
    const float red = ReadTint(deserializer, "Red", owner);
    const float green = ReadTint(deserializer, "Green", owner);
    const float blue = ReadTint(deserializer, "Blue", owner);
    const float alpha = ReadTint(deserializer, "Alpha", owner);
    SetColor(Color(red, green, blue, alpha));
}

void Sprite::StartRenderPass() {
    ++currentPass;
}

void Sprite::EndRenderPass() {
    // No sprite is prepared for the new number, so later reads go to the owner until the next pass.
    ++currentPass;
}

const Matrix4x4& Sprite::PrepareForRenderPass() {
    ComputeTransformAndDepth();
    preparedPass = currentPass;
    return worldMatrix;
}

void Sprite::ComputeTransformAndDepth() {
    if (gameObject != nullptr) {
        if (UI_Transform* screen = gameObject->components.GetComponent<UI_Transform>()) {
            SetTransformType(TRANSFORM_SCREEN);
            worldMatrix.noalias() = screen->GlobalMatrix() * kHalfSize;
            depth = screen->GlobalPosition().z;
            // Screen space has no depth range: z only orders the drawing (pages stand at 100 and more), so
            // the quad is drawn flat rather than clipped away.
            worldMatrix.row(2).setZero();
            return;
        }
        if (Transform* world = gameObject->components.GetComponent<Transform>()) {
            SetTransformType(TRANSFORM_WORLD);
            worldMatrix.noalias() = world->GlobalMatrix() * kHalfSize;
            depth = world->GlobalPosition().z;
            return;
        }
    }
    SetTransformType(TRANSFORM_WORLD);
    worldMatrix = kHalfSize;
    depth = 0.0f;
}

const Matrix4x4& Sprite::GetTransform() {
    if (!PreparedForThisPass()) {
        ComputeTransformAndDepth();
    }
    return worldMatrix;
}

const Matrix4x4& Sprite::GetTextureTransform() {
    return textureTransform.getTransform();
}

const float& Sprite::getDrawValue() {
    if (!PreparedForThisPass()) {
        ComputeTransformAndDepth();
    }
    return depth;
}

Mesh& Sprite::GetMesh() {
    return defaultMesh ? CurrentDefaults().quad : RenderObj::GetMesh();
}

void Sprite::SetMesh(Mesh& mesh) {
    GetMesh() = mesh;
}

Shader& Sprite::GetShader() {
    return defaultShader ? CurrentDefaults().program : RenderObj::GetShader();
}

void Sprite::SetShader(Shader& shader) {
    RenderObj::SetShader(shader);
    defaultShader = false;
}

void Sprite::setupDefualts() {
    if (defaults != nullptr && defaults->program.GetShaderProgramID() != 0) {
        return;
    }
    auto made = std::make_unique<SharedDefaults>();
    made->program.createShaderProgram(ShaderIndex::kTextureVertex, ShaderIndex::kTextureFragment);
    defaults = std::move(made);
}

void Sprite::deleteDefualts() {
    defaults.reset();
}

ReleaseOutcome Sprite::ReleaseAtScrubber(ScrubberSystem& scrubber, Component& sprite) {
    scrubber.DetachFromOwner(sprite);
    return ReleaseOutcome::Free;
}
