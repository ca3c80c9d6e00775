#pragma once

#include "tools/skelgen/AtlasPacker.h"

#include <functional>
#include <json/value.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

// How a key eases into the next one: linear, held (stepped), or a bezier whose control points are fractions
// of the key interval (x) and of the value change (y).
struct Curve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0.0f, cy1 = 0.0f, cx2 = 1.0f, cy2 = 1.0f;

    static Curve Linear() { return {}; }
    static Curve Stepped() { return {Kind::Stepped}; }
    static Curve Bezier(float cx1, float cy1, float cx2, float cy2) {
        return {Kind::Bezier, cx1, cy1, cx2, cy2};
    }
    static Curve EaseInOut() { return Bezier(0.42f, 0.0f, 0.58f, 1.0f); }
    static Curve EaseOut() { return Bezier(0.0f, 0.0f, 0.58f, 1.0f); }
    static Curve EaseIn() { return Bezier(0.42f, 0.0f, 1.0f, 1.0f); }
};

struct Key1 {
    float time;
    float value;
    Curve curve = Curve::EaseInOut();
};

struct Key2 {
    float time;
    float x;
    float y;
    Curve curve = Curve::EaseInOut();
};

struct ColorKey {
    float time;
    std::string color; // RRGGBBAA
    Curve curve = Curve::EaseInOut();
};

// The timelines of one animation, added bone by bone and slot by slot. Values are offsets from the setup pose
// (rotation in degrees, translation in pixels), scales are factors.
class AnimationBuilder {
public:
    explicit AnimationBuilder(Json::Value& animation) : json(animation) {}

    AnimationBuilder& Rotate(const std::string& bone, const std::vector<Key1>& keys);
    AnimationBuilder& Translate(const std::string& bone, const std::vector<Key2>& keys);
    AnimationBuilder& Scale(const std::string& bone, const std::vector<Key2>& keys);
    AnimationBuilder& Shear(const std::string& bone, const std::vector<Key2>& keys);
    AnimationBuilder& SlotColor(const std::string& slot, const std::vector<ColorKey>& keys);
    // An empty name hides the slot.
    AnimationBuilder& Attachment(const std::string& slot,
                                 const std::vector<std::pair<float, std::string>>& keys);
    AnimationBuilder& Event(float time, const std::string& name);
    // Deltas from the setup vertices, starting at float index `offset`.
    AnimationBuilder& Deform(const std::string& skin, const std::string& slot, const std::string& attachment,
                             float time, int offset, const std::vector<float>& deltas, Curve curve);
    AnimationBuilder& IkMix(const std::string& constraint, float time, float mix, bool bendPositive,
                            Curve curve);
    // Moves a slot `offset` places from its setup position in the draw order at `time`.
    AnimationBuilder& DrawOrder(float time, const std::vector<std::pair<std::string, int>>& offsets);

private:
    Json::Value& json;
};

// Builds a skeleton document in the editor's 3.6 JSON form. Bones and attachments are placed in character
// space (pixels, y up, the setup pose as drawn) and converted to the parent-relative values of the format, so
// a rig reads like the picture it makes.
class Rig {
public:
    Rig(std::string name, const PackedAtlas& atlas);

    // A bone from joint (x, y) to its end (endX, endY); a zero-length bone when both are equal.
    void Bone(const std::string& name, const std::string& parent, float x, float y, float endX, float endY,
              const std::string& transform = "normal");
    void Slot(const std::string& name, const std::string& bone, const std::string& attachment,
              const std::string& color = "", const std::string& blend = "");
    // A region whose image centre lies at (cx, cy), turned by `angle` degrees.
    void Region(const std::string& skin, const std::string& slot, const std::string& placeholder,
                const std::string& image, float cx, float cy, float angle = 0.0f,
                const std::string& color = "");
    // Bone influences of a point along a strip, `along` from 0 at the image's top (or left) edge to 1.
    using Weights = std::function<std::vector<std::pair<std::string, float>>(float along)>;
    // A mesh that divides the image into `segments` strips across its length (the height when `vertical`,
    // else the width). With weights, each vertex follows its bones; without, it is fixed to the slot's bone.
    void StripMesh(const std::string& skin, const std::string& slot, const std::string& placeholder,
                   const std::string& image, float cx, float cy, float angle, int segments, bool vertical,
                   const Weights& weights);
    void Ik(const std::string& name, const std::string& upper, const std::string& lower,
            const std::string& target, bool bendPositive);
    void Event(const std::string& name);
    AnimationBuilder Animation(const std::string& name);

    // Float count of a mesh's setup vertices (for deform keys).
    int MeshFloatCount(const std::string& skin, const std::string& slot,
                       const std::string& placeholder) const;

    Json::Value Document() const;

private:
    struct Placed {
        float x, y, angle;
    };

    std::string name;
    const PackedAtlas& atlas;
    Json::Value bones{Json::arrayValue};
    Json::Value slots{Json::arrayValue};
    Json::Value ik{Json::arrayValue};
    Json::Value skins{Json::objectValue};
    Json::Value events{Json::objectValue};
    Json::Value animations{Json::objectValue};
    std::map<std::string, Placed> placed;
    std::map<std::string, int> boneIndex;
    std::map<std::string, std::string> slotBone;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    bool bounded = false;

    const PackedRegion& Image(const std::string& image) const;
    const Placed& Joint(const std::string& bone) const;
    void Extend(float x, float y);
};
