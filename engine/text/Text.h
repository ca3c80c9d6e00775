#pragma once
// A string drawn with a bitmap font: an image of 16 x 16 glyph cells, cell k holding character code k,
// one textured quad per character laid out in a row from the owner's transform (glyph 0 centred on the
// owner's position, each glyph two scale units wide). World space on an object with a Transform, screen
// space on one with a UI_Transform. Texts are drawn at once by the TextSystem after the draw list.
//
// All texts share one quad and one program, made by SetupDefaults once a context and the shader manager
// exist and destroyed by DeleteDefaults; a text drawn outside that span draws nothing.

#include "engine/objects/Component.h"
#include "graphics/math/Matrix4x4.h"
#include "graphics/render/Color.h"
#include "graphics/render/UVList.h"

#include <cstddef>
#include <string>
#include <typeindex>

class Renderer;
class Texture;

// Holds fixed-size matrices: 16-byte aligned wherever it lives, new included.
class alignas(16) Text : public Component {
public:
    // Longer texts draw only their first kMaxDrawnCharacters characters.
    static constexpr std::size_t kMaxDrawnCharacters = 1024;

    // Empty, no font, invisible colour (0, 0, 0, 0).
    Text();
    // The text, with the default font "Test_Font.png" from "Art"; colour (0, 0, 0, 0) until SetColor.
    explicit Text(std::string text);
    // Copies only the text: the default font again, the default colour, no owner.
    Text(const Text& other);
    Text& operator=(const Text&) = delete;
    ~Text() override = default;

    // A copy (as the copy constructor) with the string appended.
    Text operator+(std::string more) const;
    Text& operator+=(std::string more);

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }
    void SetColor(Color value) { color = value; }
    Color GetColor() const { return color; }
    // Borrowed from the asset cache. A font whose sides are not multiples of 16 pixels is reported once
    // and the text is drawn with the default font instead.
    void SetTexture(Texture* font);
    Texture* GetTexture() const { return texture; }

    // Draws every character at once through the renderer; nothing for an empty text or without a font.
    // Each code 0-127 draws its own glyph cell; bytes above 127 are drawn as "?".
    void Render(Renderer& renderer);

    // "Text", "FileName" (font image in "Art"), "Red", "Blue", "Green", "Alpha".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();
    Component* Clone() const override;

    static void SetupDefaults();
    static void DeleteDefaults();

private:
    // Where glyph 0 stands and how the row steps on: in the object's own frame (screen) or along world x.
    struct Placement {
        Matrix4x4 matrix;
        float step = 0.0f; // world units per glyph along x, for a row in world space
        bool inOwnFrame = false;
    };
    // The matrix of glyph number index.
    Matrix4x4 GetOffsetPosition(int index);
    Placement BaseMatrix();
    static Matrix4x4 GlyphPlacement(const Placement& placement, int index);
    Texture* UsableFont();

    std::string text;
    Texture* texture = nullptr; // not owned
    UVList glyphs{16, 16};
    Color color;
    bool reportedLength = false;
    bool reportedFont = false;
};
static_assert(alignof(Text) >= 16, "Text holds fixed-size matrices");
