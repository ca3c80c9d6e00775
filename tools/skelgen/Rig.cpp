/*
 * Builds a Spine skeleton as a JSON document from bones, slots and pictures that are all placed in
 * one shared drawing space. Rig remembers where each bone lies and uses that to turn positions
 * into the bone-relative values the format stores, widening the drawing's bounds with each picture
 * on the way. Bones must be declared before their children and slots, and slots before their
 * pictures, as later calls look up what earlier ones recorded. AnimationBuilder appends keys to
 * one animation's part of the JSON in the order of the calls, without sorting them. Document
 * gathers the pieces and adds the size and a hash.
 */
#include "tools/skelgen/Rig.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr float kDegrees = 57.29577951308232f;

// Values are kept to a fixed number of decimals so the document reads well and converts exactly.
double Round(float value, double scale = 100.0) {
    const double r = std::round(static_cast<double>(value) * scale) / scale;
    // Rounding a small negative such as -0.004 gives -0.0, which compares equal to 0.0 but would
    // be written with its sign. This returns a plain zero, so such noise does not alter the text
    // or its hash.
    return r == 0.0 ? 0.0 : r;
}

// Turns counter-clockwise with y up. Passing a bone's negated angle turns an offset in the shared
// space into the bone's own axes: (0, 50) seen from a bone at 90 degrees becomes (50, 0), which is
// 50 along the bone.
void Rotate(float x, float y, float degrees, float& outX, float& outY) {
    const float c = std::cos(degrees / kDegrees);
    const float s = std::sin(degrees / kDegrees);
    outX = x * c - y * s;
    outY = x * s + y * c;
}

// A curve of another kind adds no member, which Spine reads as linear.
void SetCurve(Json::Value& key, const Curve& curve) {
    if (curve.kind == Curve::Kind::Stepped) {
        key["curve"] = "stepped";
    } else if (curve.kind == Curve::Kind::Bezier) {
        Json::Value c(Json::arrayValue);
        for (const float v : {curve.cx1, curve.cy1, curve.cx2, curve.cy2}) {
            c.append(Round(v, 1000.0));
        }
        key["curve"] = c;
    }
}

Json::Value& Timeline(Json::Value& animation, const char* group, const std::string& target,
                      const char* kind) {
    // Missing levels are created on the way, so the caller gets a place inside the animation
    // itself that becomes an array at the first append. Naming a bone or slot with no keys still
    // leaves an empty entry behind.
    return animation[group][target][kind];
}

} // namespace

// A second call for the same bone adds to the existing keys rather than replacing them, so times
// have to rise across calls too. Angles are relative to the rest pose, not to the shared space.
AnimationBuilder& AnimationBuilder::Rotate(const std::string& bone, const std::vector<Key1>& keys) {
    Json::Value& timeline = Timeline(json, "bones", bone, "rotate");
    for (const Key1& k : keys) {
        Json::Value key;
        key["time"] = Round(k.time, 1000.0);
        key["angle"] = Round(k.value);
        SetCurve(key, k.curve);
        timeline.append(key);
    }
    return *this;
}

namespace {

// `scale` sets the decimals kept for x and y: 100 for two, 1000 for three. Times keep three in
// either case.
void AppendKeys2(Json::Value& timeline, const std::vector<Key2>& keys, double scale) {
    for (const Key2& k : keys) {
        Json::Value key;
        key["time"] = Round(k.time, 1000.0);
        key["x"] = Round(k.x, scale);
        key["y"] = Round(k.y, scale);
        SetCurve(key, k.curve);
        timeline.append(key);
    }
}

} // namespace

AnimationBuilder& AnimationBuilder::Translate(const std::string& bone, const std::vector<Key2>& keys) {
    AppendKeys2(Timeline(json, "bones", bone, "translate"), keys, 100.0);
    return *this;
}

AnimationBuilder& AnimationBuilder::Scale(const std::string& bone, const std::vector<Key2>& keys) {
    // Factors lie close to 1, so they keep three decimals; with two, 1.004 would turn into 1.
    AppendKeys2(Timeline(json, "bones", bone, "scale"), keys, 1000.0);
    return *this;
}

AnimationBuilder& AnimationBuilder::Shear(const std::string& bone, const std::vector<Key2>& keys) {
    AppendKeys2(Timeline(json, "bones", bone, "shear"), keys, 100.0);
    return *this;
}

AnimationBuilder& AnimationBuilder::SlotColor(const std::string& slot, const std::vector<ColorKey>& keys) {
    Json::Value& timeline = Timeline(json, "slots", slot, "color");
    for (const ColorKey& k : keys) {
        Json::Value key;
        key["time"] = Round(k.time, 1000.0);
        key["color"] = k.color;
        SetCurve(key, k.curve);
        timeline.append(key);
    }
    return *this;
}

AnimationBuilder& AnimationBuilder::Attachment(const std::string& slot,
                                               const std::vector<std::pair<float, std::string>>& keys) {
    Json::Value& timeline = Timeline(json, "slots", slot, "attachment");
    for (const auto& [time, name] : keys) {
        Json::Value key;
        key["time"] = Round(time, 1000.0);
        // An empty name becomes a JSON null, which tells a reader to show nothing in the slot from
        // that time on.
        key["name"] = name.empty() ? Json::Value() : Json::Value(name);
        timeline.append(key);
    }
    return *this;
}

// The name is not looked up here; Rig::Event is what declares it in the document.
AnimationBuilder& AnimationBuilder::Event(float time, const std::string& name) {
    Json::Value key;
    key["time"] = Round(time, 1000.0);
    key["name"] = name;
    json["events"].append(key);
    return *this;
}

AnimationBuilder& AnimationBuilder::Deform(const std::string& skin, const std::string& slot,
                                           const std::string& attachment, float time, int offset,
                                           const std::vector<float>& deltas, Curve curve) {
    Json::Value key;
    key["time"] = Round(time, 1000.0);
    // With no deltas the key has neither offset nor vertices, which readers take as the undeformed
    // mesh. Otherwise `offset` is the index of the first float changed, so leading zeros can be
    // left out.
    if (!deltas.empty()) {
        key["offset"] = offset;
        Json::Value values(Json::arrayValue);
        for (const float d : deltas) {
            values.append(Round(d));
        }
        key["vertices"] = values;
    }
    SetCurve(key, curve);
    json["deform"][skin][slot][attachment].append(key);
    return *this;
}

AnimationBuilder& AnimationBuilder::IkMix(const std::string& constraint, float time, float mix,
                                          bool bendPositive, Curve curve) {
    Json::Value key;
    key["time"] = Round(time, 1000.0);
    key["mix"] = Round(mix, 1000.0);
    // Written even when true, unlike in Rig::Ik, so each key states its bend direction outright.
    key["bendPositive"] = bendPositive;
    SetCurve(key, curve);
    json["ik"][constraint].append(key);
    return *this;
}

AnimationBuilder& AnimationBuilder::DrawOrder(float time,
                                              const std::vector<std::pair<std::string, int>>& offsets) {
    Json::Value key;
    key["time"] = Round(time, 1000.0);
    // Made an array from the start so that an empty list is written as [] and not null; such a key
    // restores the normal slot order.
    Json::Value list(Json::arrayValue);
    for (const auto& [slot, offset] : offsets) {
        Json::Value o;
        o["slot"] = slot;
        o["offset"] = offset;
        list.append(o);
    }
    key["offsets"] = list;
    json["drawOrder"].append(key);
    return *this;
}

Rig::Rig(std::string name, const PackedAtlas& atlas) : name(std::move(name)), atlas(atlas) {}

// Throws rather than returning null, so a misspelt image name stops the build of the skeleton with
// the rig's name in the message.
const PackedRegion& Rig::Image(const std::string& image) const {
    const PackedRegion* region = atlas.Find(image);
    if (region == nullptr) {
        throw std::logic_error(name + ": no part image \"" + image + "\"");
    }
    return *region;
}

// Gives a bone's position and angle in the shared space. Because it throws for an unknown name, it
// is also what enforces that bones are declared before they are used.
const Rig::Placed& Rig::Joint(const std::string& bone) const {
    const auto found = placed.find(bone);
    if (found == placed.end()) {
        throw std::logic_error(name + ": no bone \"" + bone + "\"");
    }
    return found->second;
}

void Rig::Extend(float x, float y) {
    // The first point sets both ends of the range. Starting from zero instead would pull the
    // origin into the bounds: a drawing from y = 50 to 120 would count as 120 high, not 70.
    if (!bounded) {
        minX = maxX = x;
        minY = maxY = y;
        bounded = true;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

void Rig::Bone(const std::string& bone, const std::string& parent, float x, float y, float endX, float endY,
               const std::string& transform) {
    // Start and end are in the shared space. A bone with no length has no direction, so it gets
    // angle 0 and writes no length.
    const float length = std::hypot(endX - x, endY - y);
    const float angle = length > 0.0f ? std::atan2(endY - y, endX - x) * kDegrees : 0.0f;
    Json::Value b;
    b["name"] = bone;
    float localX = x;
    float localY = y;
    float localAngle = angle;
    // Bones that do not inherit rotation keep their rotation as drawn; their position still follows the
    // parent.
    const bool ownRotation = transform == "onlyTranslation" || transform == "noRotationOrReflection";
    // The offset from the parent's joint is turned back by the parent's angle. If a parent runs
    // from (0, 0) to (3, 50), at 86.57 degrees, a child going on in the same direction from (3,
    // 50) gets x = 50.09, while its y and rotation round to 0. A bone without a parent keeps its
    // coordinates as given.
    if (!parent.empty()) {
        const Placed& p = Joint(parent);
        b["parent"] = parent;
        ::Rotate(x - p.x, y - p.y, -p.angle, localX, localY);
        localAngle = ownRotation ? angle : angle - p.angle;
    }
    if (length > 0.0f) {
        b["length"] = Round(length);
    }
    // The test is made on the rounded value, so a tiny remainder such as -0.003 counts as zero and
    // the member is left out; readers assume 0 for it.
    if (Round(localX) != 0.0) {
        b["x"] = Round(localX);
    }
    if (Round(localY) != 0.0) {
        b["y"] = Round(localY);
    }
    if (Round(localAngle) != 0.0) {
        b["rotation"] = Round(localAngle);
    }
    if (transform != "normal") {
        b["transform"] = transform;
    }
    // Kept rounded like the document so children are placed from what a reader will compute.
    const float inherited = parent.empty() || ownRotation ? 0.0f : Joint(parent).angle;
    // A child's rotation is measured from the parent's rounded angle, so rounding does not build
    // up along a chain: each bone stays within half of the last decimal of its drawn angle.
    placed[bone] = {x, y, static_cast<float>(Round(localAngle)) + inherited};
    // Taken before the append so that it equals the bone's position in the array. Weighted meshes
    // refer to bones by this number, and taking it afterwards would shift each reference by one.
    boneIndex[bone] = static_cast<int>(bones.size());
    bones.append(b);
}

void Rig::Slot(const std::string& slot, const std::string& bone, const std::string& attachment,
               const std::string& color, const std::string& blend) {
    // Called only for its check that the bone exists; the result is not needed.
    Joint(bone);
    Json::Value s;
    s["name"] = slot;
    s["bone"] = bone;
    if (!attachment.empty()) {
        s["attachment"] = attachment;
    }
    if (!color.empty()) {
        s["color"] = color;
    }
    if (!blend.empty()) {
        s["blend"] = blend;
    }
    // Region and StripMesh find the slot's bone through this map, so they fail for a slot not yet
    // added.
    slotBone[slot] = bone;
    slots.append(s);
}

void Rig::Region(const std::string& skin, const std::string& slot, const std::string& placeholder,
                 const std::string& image, float cx, float cy, float angle, const std::string& color) {
    const PackedRegion& region = Image(image);
    const Placed& bone = Joint(slotBone.at(slot));
    Json::Value a;
    // A reader uses the placeholder's name as the image path when none is given, so it is written
    // only when the two differ.
    if (image != placeholder) {
        a["path"] = image;
    }
    float x = 0.0f;
    float y = 0.0f;
    ::Rotate(cx - bone.x, cy - bone.y, -bone.angle, x, y);
    a["x"] = Round(x);
    a["y"] = Round(y);
    // `angle` is in the shared space, so the bone's own angle is taken off. A picture at 90
    // degrees on a bone at 86.57 is stored with a rotation of 3.43.
    if (Round(angle - bone.angle) != 0.0) {
        a["rotation"] = Round(angle - bone.angle);
    }
    a["width"] = region.width;
    a["height"] = region.height;
    if (!color.empty()) {
        a["color"] = color;
    }
    skins[skin][slot][placeholder] = a;
    // The four turned corners widen the bounds, not just the centre. A 40 by 20 picture at 90
    // degrees reaches 10 to each side and 20 up and down. Only the rest pose counts; animations do
    // not widen the bounds.
    for (const float sx : {-0.5f, 0.5f}) {
        for (const float sy : {-0.5f, 0.5f}) {
            float wx = 0.0f;
            float wy = 0.0f;
            ::Rotate(sx * static_cast<float>(region.width), sy * static_cast<float>(region.height), angle, wx,
                     wy);
            Extend(cx + wx, cy + wy);
        }
    }
}

void Rig::StripMesh(const std::string& skin, const std::string& slot, const std::string& placeholder,
                    const std::string& image, float cx, float cy, float angle, int segments, bool vertical,
                    const Weights& weights) {
    const PackedRegion& region = Image(image);
    const float w = static_cast<float>(region.width);
    const float h = static_cast<float>(region.height);
    // The hull runs down one long edge and back up the other, so every vertex is on it.
    std::vector<std::pair<float, float>> uv;
    // `segments` must be at least 1, since t divides by it. The strip gets segments + 1 rows of
    // two vertices: with 4 segments, vertices 0 to 4 run along the first edge and 5 to 9 come back
    // along the other, so vertex i lies across from count - 1 - i. Callers that deform the mesh
    // rely on the first edge coming first.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        uv.emplace_back(vertical ? 0.0f : t, vertical ? t : 0.0f);
    }
    for (int i = segments; i >= 0; --i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        uv.emplace_back(vertical ? 1.0f : t, vertical ? t : 1.0f);
    }
    const int count = static_cast<int>(uv.size());
    Json::Value a;
    a["type"] = "mesh";
    if (image != placeholder) {
        a["path"] = image;
    }
    Json::Value uvs(Json::arrayValue);
    Json::Value vertices(Json::arrayValue);
    Json::Value triangles(Json::arrayValue);
    const Placed& slotJoint = Joint(slotBone.at(slot));
    // v grows down the image while y grows upwards, hence 0.5 - v.
    for (const auto& [u, v] : uv) {
        uvs.append(Round(u, 100000.0));
        uvs.append(Round(v, 100000.0));
        float wx = 0.0f;
        float wy = 0.0f;
        ::Rotate((u - 0.5f) * w, (0.5f - v) * h, angle, wx, wy);
        const float px = cx + wx;
        const float py = cy + wy;
        Extend(px, py);
        // With no weight function a vertex is just x and y relative to the slot's bone, giving as
        // many numbers as there are uvs. Readers tell the two mesh forms apart by comparing those
        // lengths.
        if (!weights) {
            float lx = 0.0f;
            float ly = 0.0f;
            ::Rotate(px - slotJoint.x, py - slotJoint.y, -slotJoint.angle, lx, ly);
            vertices.append(Round(lx));
            vertices.append(Round(ly));
            continue;
        }
        // The function gets the position along the strip from 0 to 1, so both vertices of a row
        // receive the same weights and bend together. Each vertex is stored as the number of bones
        // followed by bone index, x, y and weight for each, so two bones take 9 numbers. The
        // position is repeated in each bone's own axes, because a reader blends the results of
        // moving it with each bone.
        const auto influences = weights(vertical ? v : u);
        vertices.append(static_cast<int>(influences.size()));
        for (const auto& [bone, weight] : influences) {
            const Placed& joint = Joint(bone);
            float lx = 0.0f;
            float ly = 0.0f;
            ::Rotate(px - joint.x, py - joint.y, -joint.angle, lx, ly);
            vertices.append(boneIndex.at(bone));
            vertices.append(Round(lx));
            vertices.append(Round(ly));
            vertices.append(Round(weight, 10000.0));
        }
    }
    // Each segment is a four-sided cell cut into two triangles. With 4 segments, so 10 vertices,
    // the first cell has corners 0, 1, 9 and 8 and gives the triangles 0, 1, 9 and 9, 1, 8.
    for (int i = 0; i < segments; ++i) {
        const int left = i;
        const int leftNext = i + 1;
        const int right = count - 1 - i;
        const int rightNext = count - 2 - i;
        for (const int index : {left, leftNext, right, right, leftNext, rightNext}) {
            triangles.append(index);
        }
    }
    a["uvs"] = uvs;
    a["triangles"] = triangles;
    a["vertices"] = vertices;
    a["hull"] = count;
    a["width"] = region.width;
    a["height"] = region.height;
    skins[skin][slot][placeholder] = a;
}

int Rig::MeshFloatCount(const std::string& skin, const std::string& slot,
                        const std::string& placeholder) const {
    // There are two uvs per vertex, which equals the deform length only for a mesh without
    // weights; a weighted one takes a pair per influence. A mesh that was not added gives 0.
    return static_cast<int>(skins[skin][slot][placeholder]["uvs"].size());
}

void Rig::Ik(const std::string& constraint, const std::string& upper, const std::string& lower,
             const std::string& target, bool bendPositive) {
    Json::Value c;
    c["name"] = constraint;
    // Numbers the constraints in the order they are declared, which is the order in which they are
    // applied.
    c["order"] = static_cast<int>(ik.size());
    c["bones"].append(upper);
    c["bones"].append(lower);
    c["target"] = target;
    if (!bendPositive) {
        c["bendPositive"] = false;
    }
    ik.append(c);
}

void Rig::Event(const std::string& event) {
    // An empty object declares the event without any default values.
    events[event] = Json::Value(Json::objectValue);
}

AnimationBuilder Rig::Animation(const std::string& animation) {
    // The builder works on the entry inside the rig, created on first use. Asking for the same
    // name again goes on adding to that animation.
    return AnimationBuilder(animations[animation]);
}

Json::Value Rig::Document() const {
    Json::Value doc;
    Json::Value& skeleton = doc["skeleton"];
    skeleton["spine"] = "3.6.32";
    // The size comes from the pictures placed so far, so this is to be called after the rig is
    // complete.
    skeleton["width"] = Round(maxX - minX);
    skeleton["height"] = Round(maxY - minY);
    doc["bones"] = bones;
    doc["slots"] = slots;
    if (!ik.empty()) {
        doc["ik"] = ik;
    }
    doc["skins"] = skins;
    if (!events.empty()) {
        doc["events"] = events;
    }
    doc["animations"] = animations;
    // A content hash in place of the editor's: it changes exactly when the document does.
    std::uint64_t hash = 1469598103934665603ull;
    // The text is taken before the hash member is added, so the hash does not depend on itself.
    // Each byte is mixed in by XOR and a multiplication that wraps at 64 bits. The cast keeps
    // bytes above 127 from being sign-extended where char is signed, which would give another hash
    // there.
    for (const char c : doc.toStyledString()) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    // 64 bits make 16 hex digits, padded with zeros, plus the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    skeleton["hash"] = text;
    return doc;
}
