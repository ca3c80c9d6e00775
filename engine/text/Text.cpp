/*
 * Draws a string as a row of textured quads, one per byte, each showing one cell of a 16 x 16 font
 * image. Rendering picks a usable font, reads the owner's transform once, then derives a placement
 * and a texture-coordinate matrix for each glyph. The quad and program are shared by all texts, so
 * SetupDefaults has to run before anything is drawn, and after DeleteDefaults rendering does
 * nothing. The text, font file name and tint are what gets saved and loaded.
 */
#include "engine/text/Text.h"

#include "common/log/ReportBadData.h"
#include "engine/assets/AssetLoader.h"
#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"
#include "engine/transform/UI_Transform.h"
#include "graphics/render/Mesh.h"
#include "graphics/render/Texture.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderIndex.h"

#include <memory>
#include <utility>

namespace {

constexpr int kCellsPerSide = 16;
constexpr unsigned char kReplacementGlyph = '?';
const char* const kDefaultFont = "Test_Font.png";

// What every text draws its glyphs with.
struct SharedDefaults {
    Mesh quad;
    Shader program; // textured, tinted
};

// Exists exactly between SetupDefaults and DeleteDefaults; outside that span texts draw nothing.
std::unique_ptr<SharedDefaults> defaults;

std::string OwnerName(const Component& component) {
    return component.gameObject == nullptr ? std::string("(no object)") : component.gameObject->Name();
}

// "a/b/c.png" -> "c.png", as sprites store their image.
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Sizes must be non-zero multiples of 16, though not square: 256 x 128 passes with cells of 16 x
// 8, while 250 fails because 250 % 16 is 10. A null font fails too.
bool HoldsWholeCells(const Texture* font) {
    return font != nullptr && font->GetWidth() >= kCellsPerSide && font->GetHeight() >= kCellsPerSide &&
           font->GetWidth() % kCellsPerSide == 0 && font->GetHeight() % kCellsPerSide == 0;
}

Texture* DefaultFont() {
    return AssetLoader::Load<Texture>(kDefaultFont, "Art");
}

// Every code 0-127 has its own cell (control codes included: a font leaves those cells empty); bytes above
// 127 are not ASCII and show the replacement glyph.
unsigned GlyphCell(char character) {
    // Plain char may be signed, so without the cast byte 0xE9 could be -23 and pass the test
    // below; as 233 it becomes '?', cell 63.
    const auto code = static_cast<unsigned char>(character);
    return code <= 127 ? code : kReplacementGlyph;
}

} // namespace

Text::Text() = default;

Text::Text(std::string value) : text(std::move(value)), texture(DefaultFont()) {}

// Only the string is taken from the source here: the font is the default one and the copy has no
// owner. Clone and operator+ build on this constructor.
Text::Text(const Text& other) : Component(other), text(other.text), texture(DefaultFont()) {
    gameObject = nullptr;
}

Text Text::operator+(std::string more) const {
    Text result(*this);
    result.text += more;
    return result;
}

Text& Text::operator+=(std::string more) {
    text += more;
    return *this;
}

void Text::SetTexture(Texture* font) {
    texture = font;
    // The bad-size report is made once per assigned font, so a new font may be reported again.
    reportedFont = false;
}

// A null font is returned as it is, which makes Render draw nothing. A font of the wrong size
// stays assigned and is only substituted for drawing, so the check repeats on each call while the
// report does not.
Texture* Text::UsableFont() {
    if (texture == nullptr || HoldsWholeCells(texture)) {
        return texture;
    }
    if (!reportedFont) {
        reportedFont = true;
        ReportBadData("Text", texture->GetPath(),
                      "font of the text of \"" + OwnerName(*this) + "\" is " +
                          std::to_string(texture->GetWidth()) + " x " + std::to_string(texture->GetHeight()) +
                          ", not 16 x 16 whole cells; using \"" + kDefaultFont + "\"");
    }
    Texture* fallback = DefaultFont();
    // The default image is checked as well, since it may be missing or badly sized itself.
    return HoldsWholeCells(fallback) ? fallback : nullptr;
}

Matrix4x4 Text::GetOffsetPosition(int index) {
    return GlyphPlacement(BaseMatrix(), index);
}

// Prefers UI_Transform to Transform. The step is the distance between glyphs along world x and is
// used only when inOwnFrame is false; a world scale of 0.5 gives a step of 1.
Text::Placement Text::BaseMatrix() {
    Placement placement;
    if (gameObject != nullptr) {
        if (UI_Transform* screen = gameObject->components.GetComponent<UI_Transform>()) {
            placement.matrix = screen->GlobalMatrix();
            placement.inOwnFrame = true;
            return placement;
        }
        if (Transform* world = gameObject->components.GetComponent<Transform>()) {
            placement.matrix = world->GlobalMatrix();
            placement.step = 2.0f * world->GlobalScale().x;
            return placement;
        }
    }
    placement.step = 2.0f;
    return placement;
}

Matrix4x4 Text::GlyphPlacement(const Placement& placement, int index) {
    Matrix4x4 glyph = placement.matrix;
    if (placement.inOwnFrame) {
        // matrix x translation(2 i, 0, 0): two quad widths per glyph in the object's own frame, which the
        // object's matrix scales and turns once.
        glyph.col(3) += placement.matrix.col(0) * (2.0f * static_cast<float>(index));
    } else {
        // translation(2 s i, 0, 0) x matrix: the row runs along world x, each glyph 2 x s wide.
        glyph(0, 3) += placement.step * static_cast<float>(index) * placement.matrix(3, 3);
    }
    return glyph;
}

void Text::Render(Renderer& renderer) {
    // This must follow the same preference as BaseMatrix, or a matrix from one space would be
    // drawn as the other.
    const bool screenSpace =
        gameObject != nullptr && gameObject->components.GetComponent<UI_Transform>() != nullptr;
    const eTransformType type = screenSpace ? TRANSFORM_SCREEN : TRANSFORM_WORLD;
    if (text.empty() || defaults == nullptr) {
        return;
    }
    Texture* font = UsableFont();
    if (font == nullptr) {
        return;
    }
    std::size_t count = text.size();
    if (count > kMaxDrawnCharacters) {
        // The flag keeps an overlong text from being reported on every frame.
        if (!reportedLength) {
            reportedLength = true;
            ReportBadData("Text", "",
                          "text of \"" + OwnerName(*this) + "\": " + std::to_string(count) +
                              " characters; only the first " + std::to_string(kMaxDrawnCharacters) +
                              " are drawn",
                          LogLevel::Warn);
        }
        count = kMaxDrawnCharacters;
    }
    // Read once for the whole string, so the glyphs share one base and the owner's components are
    // not looked up per character.
    const Placement placement = BaseMatrix();
    for (std::size_t i = 0; i < count; ++i) {
        // Every byte takes up a place in the row: a newline does not start a new line, and a
        // two-byte UTF-8 character shows as two '?'.
        const Matrix4x4 uv = glyphs.getTransform(GlyphCell(text[i]));
        const Matrix4x4 position = GlyphPlacement(placement, static_cast<int>(i));
        renderer.Render(defaults->quad, defaults->program, font, position, uv, type, color);
    }
}

void Text::Save(Serializer& serializer) {
    serializer.AddProperty("Text", text);
    // Without a font the key is left out; Load turns an empty name into a null font.
    if (texture != nullptr) {
        serializer.AddProperty("FileName", FileNameOf(texture->GetPath()));
    }
    serializer.AddProperty("Red", color.Red());
    serializer.AddProperty("Blue", color.Blue());
    serializer.AddProperty("Green", color.Green());
    serializer.AddProperty("Alpha", color.Alpha());
}

void Text::Load(Deserializer& deserializer) {
    text = deserializer.GetStringProperty("Text");
    const std::string fileName = deserializer.GetStringProperty("FileName");
    // Going through SetTexture also clears the report flag for the loaded font.
    SetTexture(fileName.empty() ? nullptr : AssetLoader::Load<Texture>(fileName, "Art"));
    const auto red = static_cast<float>(deserializer.GetDoubleProperty("Red"));
    const auto blue = static_cast<float>(deserializer.GetDoubleProperty("Blue"));
    const auto green = static_cast<float>(deserializer.GetDoubleProperty("Green"));
    const auto alpha = static_cast<float>(deserializer.GetDoubleProperty("Alpha"));
    // The record is read in the order red, blue, green, but Color takes red, green, blue.
    color = Color(red, green, blue, alpha);
}

std::type_index Text::GetType() {
    static const std::type_index type(typeid(Text));
    return type;
}

std::type_index Text::Type() const {
    return GetType();
}

Component* Text::Clone() const {
    return new Text(*this);
}

void Text::SetupDefaults() {
    if (defaults != nullptr) {
        return;
    }
    // Built in a local first, so defaults stays null if construction throws. Once set, further
    // calls keep the existing pair.
    auto made = std::make_unique<SharedDefaults>();
    made->program.createShaderProgram(ShaderIndex::kTextureVertex, ShaderIndex::kTextureFragment);
    defaults = std::move(made);
}

void Text::DeleteDefaults() {
    // Resetting an empty pointer does nothing, so a repeated call is harmless, and SetupDefaults
    // can build a new pair afterwards.
    defaults.reset();
}
