/*
 * Turns a skeleton document in the 3.6 JSON form into the matching binary form, and reports the
 * first fault it meets as a message. A converter walks the parsed document once, section by
 * section, and appends each value to a shared byte writer. The output carries no field names, so
 * the order of the write calls is the format itself. Early sections fill tables from name to index
 * that later sections use to replace names with numbers, which fixes the order of the sections.
 * Member names come from a separate key order, since parsed JSON objects list theirs sorted by
 * name. A fault is thrown from any depth and becomes text at the outer entry point.
 */
#include "tools/skelgen/SkeletonBinary.h"

#include "engine/serialization/JsonDocument.h"
#include "tools/skelgen/ByteWriter.h"
#include "tools/skelgen/KeyOrder.h"

#include <algorithm>
#include <json/reader.h>
#include <json/value.h>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

// A document fault; caught at the converter's edge and turned into its message.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The codes of the 3.6 binary format.
constexpr std::uint8_t kRegion = 0, kBoundingBox = 1, kMesh = 2, kLinkedMesh = 3, kPath = 4, kPoint = 5,
                       kClipping = 6;
constexpr std::uint8_t kSlotAttachment = 0, kSlotColor = 1, kSlotTwoColor = 2;
constexpr std::uint8_t kBoneRotate = 0, kBoneTranslate = 1, kBoneScale = 2, kBoneShear = 3;
constexpr std::uint8_t kPathPosition = 0, kPathSpacing = 1, kPathMix = 2;
constexpr std::uint8_t kCurveLinear = 0, kCurveStepped = 1, kCurveBezier = 2;
constexpr std::uint32_t kBoneColor = 0x9b9b9bff;
// Besides being the default tint, this value marks a slot without a dark colour. A parsed
// six-digit colour is at most 0x00ffffff, so the two can't be confused.
constexpr std::uint32_t kWhite = 0xffffffff;
// Colours the editor shows an attachment kind in when the document names none (written only with the
// nonessential data). The bounding-box colour is confirmed by an editor export, the others are not.
constexpr std::uint32_t kBoundingBoxColor = 0x60f000ff, kPathColor = 0xff7f00ff, kPointColor = 0xf1f100ff,
                        kClippingColor = 0xce3a3aff;

// Reads exactly `digits` hex digits, most significant first, in either case. Callers pass 8 for
// RRGGBBAA, which just fills the 32 bits, or 6 for RRGGBB, which leaves the top byte zero. `what`
// names the owner of the colour in the message.
std::uint32_t ParseHex(const std::string& hex, std::size_t digits, const std::string& what) {
    if (hex.size() != digits) {
        throw Fault(what + ": colour \"" + hex + "\" is not " + std::to_string(digits) + " hex digits");
    }
    std::uint32_t value = 0;
    for (const char c : hex) {
        std::uint32_t d = 0;
        if (c >= '0' && c <= '9') {
            d = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            d = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            d = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            throw Fault(what + ": colour \"" + hex + "\" is not hexadecimal");
        }
        // Each digit shifts the earlier ones up by four bits: "9b" gives 9, then 9 * 16 + 11 =
        // 155, which is 0x9b.
        value = value << 4 | d;
    }
    return value;
}

// One conversion of one document. It holds only references to the document, the key order and the
// writer, so all three must outlive it. The name tables fill up during the run, so an instance
// serves for a single Run.
class Converter {
public:
    Converter(const Json::Value& document, const KeyOrder& order, ByteWriter& out)
        : doc(document), order(order), out(out) {}

    // The sequence is both the layout of the file and a chain of dependencies. Header sets
    // `nonessential`, which bones and attachments consult; slots look up bones; constraints look
    // up bones or slots; skins look up slots; animations look up everything before them. Moving a
    // call would break the layout, and often a lookup too.
    void Run() {
        Header();
        Bones();
        Slots();
        Ik();
        Transforms();
        Paths();
        Skins();
        Events();
        Animations();
    }

private:
    const Json::Value& doc;
    const KeyOrder& order;
    ByteWriter& out;
    // Decided once in Header and written there as a flag. The optional fields further on must
    // follow the same flag, or the reader would take the wrong number of bytes.
    bool nonessential = false;
    // Name to position in the written list, one table per kind. A reference in the binary is this
    // position, so a table must number its entries exactly as they are written.
    std::map<std::string, int> bones, slots, iks, transforms, paths, skins, events;
    std::vector<std::string> skinOrder;
    std::vector<std::string> eventOrder;

    // --- primitives --------------------------------------------------------------------------------------

    static float Num(const Json::Value& v, const char* key, float fallback) {
        const Json::Value& x = v[key];
        return x.isNumeric() ? static_cast<float>(x.asDouble()) : fallback;
    }
    // A number that doesn't fit an int makes asInt throw a Json::Exception, which Write turns into
    // a message.
    static int Int(const Json::Value& v, const char* key, int fallback) {
        const Json::Value& x = v[key];
        return x.isNumeric() ? x.asInt() : fallback;
    }
    static bool Bool(const Json::Value& v, const char* key, bool fallback) {
        const Json::Value& x = v[key];
        return x.isBool() ? x.asBool() : fallback;
    }
    static std::string Str(const Json::Value& v, const char* key, const std::string& fallback = {}) {
        const Json::Value& x = v[key];
        return x.isString() ? x.asString() : fallback;
    }

    // An absent colour takes the fallback, but a colour string that is present must be eight valid
    // digits or the conversion stops.
    void Color(const Json::Value& v, const char* key, std::uint32_t fallback, const std::string& what) {
        const Json::Value& x = v[key];
        out.Int(x.isString() ? ParseHex(x.asString(), 8, what) : fallback);
    }
    // Absent is written as a null string, which is distinct from an empty one. Use it where the
    // reader must be able to tell that no name was given.
    void OptString(const Json::Value& v, const char* key) {
        const Json::Value& x = v[key];
        if (x.isString()) {
            out.String(x.asString());
        } else {
            out.NullString();
        }
    }
    void WriteUnlessDefault(const std::string& value, const std::string& fallback) {
        if (value == fallback) {
            out.NullString();
        } else {
            out.String(value);
        }
    }
    // Counts and indices go through the varint form with `true`, meant for values that aren't
    // negative. The integers of events, which may well be negative, are written with `false`
    // instead.
    void Count(std::size_t n) { out.Varint(static_cast<std::int32_t>(n), true); }
    void Index(int i) { out.Varint(i, true); }

    // Resolves a name to its index or stops the conversion. `what` is the start of the sentence
    // that the message completes, such as: target bone "hand" does not exist. The fixed tables of
    // modes go through here as well, so an unknown mode is reported in the same way.
    static int Find(const std::map<std::string, int>& table, const std::string& name,
                    const std::string& what) {
        const auto found = table.find(name);
        if (found == table.end()) {
            throw Fault(what + " \"" + name + "\" does not exist");
        }
        return found->second;
    }

    // Numbers a whole list before any entry of it is written. Thus an entry may be looked up while
    // its own list is being written, and a bone listed ahead of its parent gets a message about
    // the order rather than about a missing bone.
    static void Name(std::map<std::string, int>& table, const Json::Value& array, const std::string& what) {
        for (Json::ArrayIndex i = 0; i < array.size(); ++i) {
            const std::string name = array[i]["name"].asString();
            // emplace leaves an existing entry alone and reports it, so a repeated name is caught
            // instead of silently redirecting references to the later entry.
            if (!table.emplace(name, static_cast<int>(i)).second) {
                throw Fault(what + " \"" + name + "\" is named twice");
            }
        }
    }

    static const Json::Value& Array(const Json::Value& v, const char* key) {
        static const Json::Value empty(Json::arrayValue);
        const Json::Value& x = v[key];
        if (x.isNull()) {
            return empty;
        }
        if (!x.isArray()) {
            throw Fault(std::string("\"") + key + "\" is not an array");
        }
        return x;
    }

    // --- setup data --------------------------------------------------------------------------------------

    void Header() {
        const Json::Value& s = doc["skeleton"];
        const std::string version = Str(s, "spine");
        // rfind with position 0 tests only the start of the string. "3.6" and "3.6.53" pass, while
        // "3.60" and a missing version are refused.
        if (version.rfind("3.6.", 0) != 0 && version != "3.6") {
            throw Fault("the document is of version \"" + version + "\", not 3.6");
        }
        OptString(s, "hash");
        out.String(version);
        out.Float(Num(s, "width", 0.0f));
        out.Float(Num(s, "height", 0.0f));
        // Either member is taken as the sign that the document carries the editor's extra data.
        // With "images" alone, the frame rate falls back to 30.
        nonessential = s.isMember("images") || s.isMember("fps");
        out.Bool(nonessential);
        if (nonessential) {
            out.Float(Num(s, "fps", 30.0f));
            OptString(s, "images");
        }
    }

    void Bones() {
        const Json::Value& list = Array(doc, "bones");
        Name(bones, list, "bone");
        Count(list.size());
        // The numbers are the codes written to the file, so they are part of the format and not
        // free to be renumbered.
        static const std::map<std::string, int> modes = {{"normal", 0},
                                                         {"onlyTranslation", 1},
                                                         {"noRotationOrReflection", 2},
                                                         {"noScale", 3},
                                                         {"noScaleOrReflection", 4}};
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            const Json::Value& b = list[i];
            const std::string name = b["name"].asString();
            out.String(name);
            // The first bone is the root and is written without a parent index; the reader knows
            // from its position that none follows. Hence a parent named on the first bone is a
            // fault, as there is no place to write it.
            if (i > 0) {
                const int parent = Find(bones, Str(b, "parent"), "parent of bone \"" + name + "\": bone");
                // A parent must have a smaller index, so that it exists by the time its child is
                // read. The comparison also refuses a bone that names itself, where both numbers
                // are equal.
                if (parent >= static_cast<int>(i)) {
                    throw Fault("bone \"" + name + "\" comes before its parent");
                }
                Index(parent);
            } else if (b.isMember("parent")) {
                throw Fault("the first bone \"" + name + "\" has a parent");
            }
            out.Float(Num(b, "rotation", 0.0f));
            out.Float(Num(b, "x", 0.0f));
            out.Float(Num(b, "y", 0.0f));
            out.Float(Num(b, "scaleX", 1.0f));
            out.Float(Num(b, "scaleY", 1.0f));
            out.Float(Num(b, "shearX", 0.0f));
            out.Float(Num(b, "shearY", 0.0f));
            out.Float(Num(b, "length", 0.0f));
            Index(Find(modes, Str(b, "transform", "normal"), "transform mode of bone \"" + name + "\":"));
            // Comes after all other fields of the bone and only with the extra data, in step with
            // the flag in the header.
            if (nonessential) {
                Color(b, "color", kBoneColor, "bone " + name);
            }
        }
    }

    void Slots() {
        const Json::Value& list = Array(doc, "slots");
        Name(slots, list, "slot");
        Count(list.size());
        static const std::map<std::string, int> blends = {
            {"normal", 0}, {"additive", 1}, {"multiply", 2}, {"screen", 3}};
        for (const Json::Value& s : list) {
            const std::string name = s["name"].asString();
            out.String(name);
            Index(Find(bones, Str(s, "bone"), "bone of slot \"" + name + "\":"));
            Color(s, "color", kWhite, "slot " + name);
            // The dark colour is optional and has no alpha, hence six digits. kWhite takes its
            // place when there is none.
            const Json::Value& dark = s["dark"];
            out.Int(dark.isString() ? ParseHex(dark.asString(), 6, "slot " + name) : kWhite);
            // The setup attachment is written as a plain name and isn't checked, because the skins
            // that define attachments are handled later.
            OptString(s, "attachment");
            Index(Find(blends, Str(s, "blend", "normal"), "blend mode of slot \"" + name + "\":"));
        }
    }

    // The bone list shared by the three kinds of constraint: a count, then one index per bone in
    // the order of the document. It goes between the constraint's order and its target.
    void ConstraintBones(const Json::Value& c, const std::string& what) {
        const Json::Value& list = Array(c, "bones");
        Count(list.size());
        for (const Json::Value& b : list) {
            Index(Find(bones, b.asString(), what + ": bone"));
        }
    }

    void Ik() {
        const Json::Value& list = Array(doc, "ik");
        Name(iks, list, "IK constraint");
        Count(list.size());
        for (const Json::Value& c : list) {
            const std::string what = "IK constraint \"" + c["name"].asString() + "\"";
            out.String(c["name"].asString());
            Index(Int(c, "order", 0));
            ConstraintBones(c, what);
            Index(Find(bones, Str(c, "target"), what + ": target bone"));
            out.Float(Num(c, "mix", 1.0f));
            // The bend direction is a signed byte in the format: 1, or -1, whose bit pattern is
            // 0xff. The animation keys use the same pair.
            out.Byte(Bool(c, "bendPositive", true) ? 1 : 0xff);
        }
    }

    void Transforms() {
        const Json::Value& list = Array(doc, "transform");
        Name(transforms, list, "transform constraint");
        Count(list.size());
        for (const Json::Value& c : list) {
            const std::string what = "transform constraint \"" + c["name"].asString() + "\"";
            out.String(c["name"].asString());
            Index(Int(c, "order", 0));
            ConstraintBones(c, what);
            Index(Find(bones, Str(c, "target"), what + ": target bone"));
            out.Bool(Bool(c, "local", false));
            out.Bool(Bool(c, "relative", false));
            // The order of the names in these two lists is the order of the floats in the file.
            // Offsets default to 0 and mixes to 1, so a constraint that names no mix acts in full.
            for (const char* key : {"rotation", "x", "y", "scaleX", "scaleY", "shearY"}) {
                out.Float(Num(c, key, 0.0f));
            }
            for (const char* key : {"rotateMix", "translateMix", "scaleMix", "shearMix"}) {
                out.Float(Num(c, key, 1.0f));
            }
        }
    }

    void Paths() {
        const Json::Value& list = Array(doc, "path");
        Name(paths, list, "path constraint");
        Count(list.size());
        static const std::map<std::string, int> position = {{"fixed", 0}, {"percent", 1}};
        static const std::map<std::string, int> spacing = {{"length", 0}, {"fixed", 1}, {"percent", 2}};
        static const std::map<std::string, int> rotate = {{"tangent", 0}, {"chain", 1}, {"chainScale", 2}};
        for (const Json::Value& c : list) {
            const std::string what = "path constraint \"" + c["name"].asString() + "\"";
            out.String(c["name"].asString());
            Index(Int(c, "order", 0));
            ConstraintBones(c, what);
            // Unlike the other two kinds, a path constraint targets a slot, because the path is an
            // attachment shown in that slot. The lookup is therefore in `slots`, not `bones`.
            Index(Find(slots, Str(c, "target"), what + ": target slot"));
            Index(Find(position, Str(c, "positionMode", "percent"), what + ": position mode"));
            Index(Find(spacing, Str(c, "spacingMode", "length"), what + ": spacing mode"));
            Index(Find(rotate, Str(c, "rotateMode", "tangent"), what + ": rotate mode"));
            out.Float(Num(c, "rotation", 0.0f));
            out.Float(Num(c, "position", 0.0f));
            out.Float(Num(c, "spacing", 0.0f));
            out.Float(Num(c, "rotateMix", 1.0f));
            out.Float(Num(c, "translateMix", 1.0f));
        }
    }

    // --- skins and attachments ---------------------------------------------------------------------------

    void Skins() {
        const Json::Value& all = doc["skins"];
        if (!all.isNull() && !all.isObject()) {
            throw Fault("\"skins\" is not an object");
        }
        // The default skin holds index 0 whether or not the document has one and wherever it
        // stands there. The others are numbered from 1 in document order: with "hero", "default",
        // "foe" the indices are default 0, hero 1, foe 2. Deform timelines refer to skins by these
        // numbers.
        skinOrder.push_back("default");
        skins["default"] = 0;
        for (const std::string& name : order.Members("/skins", all)) {
            if (name != "default") {
                skins[name] = static_cast<int>(skinOrder.size());
                skinOrder.push_back(name);
            }
        }
        // The default skin comes first, without a name and outside the count, so that three skins
        // in all give a count of 2. On a document without skins the lookup yields a null value and
        // not a fault.
        SkinBody("default", all["default"]);
        Count(skinOrder.size() - 1);
        for (std::size_t i = 1; i < skinOrder.size(); ++i) {
            out.String(skinOrder[i]);
            SkinBody(skinOrder[i], all[skinOrder[i]]);
        }
    }

    // Writes the slots of a skin and, for each slot, its attachments. The slots are collected and
    // sorted first, since their order depends on the indices; the attachments within a slot keep
    // the order of the document. The path strings follow the nesting of the document, as the key
    // order is asked by path.
    void SkinBody(const std::string& skin, const Json::Value& body) {
        const std::string path = "/skins/" + skin;
        // Slots in setup order, as the editor writes them.
        std::vector<std::pair<int, std::string>> slotNames;
        for (const std::string& slot : order.Members(path, body)) {
            slotNames.emplace_back(Find(slots, slot, "skin \"" + skin + "\": slot"), slot);
        }
        // Pairs compare by index first, and slot indices are unique, so the name never decides the
        // order.
        std::sort(slotNames.begin(), slotNames.end());
        Count(slotNames.size());
        for (const auto& [slotIndex, slot] : slotNames) {
            Index(slotIndex);
            const Json::Value& entries = body[slot];
            const std::vector<std::string> names = order.Members(path + "/" + slot, entries);
            Count(names.size());
            for (const std::string& placeholder : names) {
                out.String(placeholder);
                Attachment(placeholder, entries[placeholder], "skin \"" + skin + "\", slot \"" + slot + "\"");
            }
        }
    }

    // Writes a flag for weighted or fixed, then the vertex data. The vertex count must already
    // have been written by the caller, as it isn't repeated here and the reader needs it to know
    // where the data ends.
    void Vertices(const Json::Value& a, int vertexCount, const std::string& what) {
        const Json::Value& v = Array(a, "vertices");
        // The JSON form has no flag of its own; the length tells the two layouts apart. Four fixed
        // vertices are 8 numbers (x, y each), while four vertices with one bone each are 4 * (1 +
        // 4) = 20.
        if (static_cast<int>(v.size()) == vertexCount * 2) {
            out.Bool(false);
            for (const Json::Value& x : v) {
                out.Float(static_cast<float>(x.asDouble()));
            }
            return;
        }
        out.Bool(true);
        Json::ArrayIndex i = 0;
        // A weighted vertex is a bone count followed by four numbers per bone: the bone's index,
        // x, y and the weight. With two bones it takes 1 + 2 * 4 = 9 numbers. `i` runs through the
        // flat list across all vertices.
        for (int vertex = 0; vertex < vertexCount; ++vertex) {
            if (i >= v.size()) {
                throw Fault(what + ": the weighted vertices end early");
            }
            const int count = v[i++].asInt();
            // Checked before the count is written and before the inner loop reads, so that the
            // four reads per bone stay within the list.
            if (count < 0 || i + static_cast<Json::ArrayIndex>(count) * 4 > v.size()) {
                throw Fault(what + ": a weighted vertex runs past the end");
            }
            Count(static_cast<std::size_t>(count));
            for (int k = 0; k < count; ++k) {
                const int bone = v[i++].asInt();
                // Here the document already refers to bones by index, so there is no name to look
                // up and only the range is checked. The table has one entry per bone, because Name
                // refuses duplicates, so its size is the number of bones.
                if (bone < 0 || bone >= static_cast<int>(bones.size())) {
                    throw Fault(what + ": vertex bone " + std::to_string(bone) + " does not exist");
                }
                Index(bone);
                out.Float(static_cast<float>(v[i++].asDouble()));
                out.Float(static_cast<float>(v[i++].asDouble()));
                out.Float(static_cast<float>(v[i++].asDouble()));
            }
        }
        // Leftover numbers mean that the vertex count and the list disagree. Without this check
        // the surplus would be dropped without a message.
        if (i != v.size()) {
            throw Fault(what + ": more vertex values than vertices");
        }
    }

    void Shorts(const Json::Value& list) {
        Count(list.size());
        for (const Json::Value& x : list) {
            out.Short(x.asInt());
        }
    }

    // Writes the name, the type code and then the fields of that type. The reader picks its layout
    // by the code alone, so each branch must write exactly the fields of its type, in order, with
    // the extra ones last and only under `nonessential`.
    void Attachment(const std::string& placeholder, const Json::Value& a, const std::string& where) {
        const std::string what = where + ", attachment \"" + placeholder + "\"";
        // A name or path equal to what it defaults to is written as no string.
        const std::string name = Str(a, "name", placeholder);
        WriteUnlessDefault(name, placeholder);
        // The defaults form a chain: the name falls back to the placeholder and the path to the
        // name. With placeholder "head", name "hat" and no path, the path is "hat", and only the
        // name is written as a string.
        const std::string path = Str(a, "path", name);
        const std::string type = Str(a, "type", "region");
        if (type == "region") {
            out.Byte(kRegion);
            WriteUnlessDefault(path, name);
            out.Float(Num(a, "rotation", 0.0f));
            out.Float(Num(a, "x", 0.0f));
            out.Float(Num(a, "y", 0.0f));
            out.Float(Num(a, "scaleX", 1.0f));
            out.Float(Num(a, "scaleY", 1.0f));
            out.Float(Num(a, "width", 32.0f));
            out.Float(Num(a, "height", 32.0f));
            Color(a, "color", kWhite, what);
        } else if (type == "boundingbox") {
            out.Byte(kBoundingBox);
            const int n = Int(a, "vertexCount", 0);
            Count(static_cast<std::size_t>(n));
            Vertices(a, n, what);
            if (nonessential) {
                Color(a, "color", kBoundingBoxColor, what);
            }
        } else if (type == "mesh") {
            out.Byte(kMesh);
            WriteUnlessDefault(path, name);
            Color(a, "color", kWhite, what);
            const Json::Value& uvs = Array(a, "uvs");
            // A mesh states no vertex count; it follows from the texture coordinates, two per
            // vertex. With 8 numbers in "uvs" the count is 4, and Vertices later uses the same
            // count to tell fixed from weighted data.
            const int n = static_cast<int>(uvs.size() / 2);
            Count(static_cast<std::size_t>(n));
            for (const Json::Value& x : uvs) {
                out.Float(static_cast<float>(x.asDouble()));
            }
            Shorts(Array(a, "triangles"));
            Vertices(a, n, what);
            Index(Int(a, "hull", 0));
            if (nonessential) {
                Shorts(Array(a, "edges"));
                out.Float(Num(a, "width", 0.0f));
                out.Float(Num(a, "height", 0.0f));
            }
        } else if (type == "linkedmesh") {
            out.Byte(kLinkedMesh);
            WriteUnlessDefault(path, name);
            Color(a, "color", kWhite, what);
            OptString(a, "skin");
            out.String(Str(a, "parent"));
            out.Bool(Bool(a, "deform", true));
            if (nonessential) {
                out.Float(Num(a, "width", 0.0f));
                out.Float(Num(a, "height", 0.0f));
            }
        } else if (type == "path") {
            out.Byte(kPath);
            out.Bool(Bool(a, "closed", false));
            out.Bool(Bool(a, "constantSpeed", true));
            const int n = Int(a, "vertexCount", 0);
            Count(static_cast<std::size_t>(n));
            Vertices(a, n, what);
            const Json::Value& lengths = Array(a, "lengths");
            // The lengths are written without a count of their own, because the reader derives it
            // from the vertex count: 9 vertices mean 3 lengths. A different number would shift
            // everything after it, so it has to be refused here.
            if (static_cast<int>(lengths.size()) != n / 3) {
                throw Fault(what + ": a path needs one length per three vertices");
            }
            for (const Json::Value& x : lengths) {
                out.Float(static_cast<float>(x.asDouble()));
            }
            if (nonessential) {
                Color(a, "color", kPathColor, what);
            }
        } else if (type == "point") {
            out.Byte(kPoint);
            out.Float(Num(a, "rotation", 0.0f));
            out.Float(Num(a, "x", 0.0f));
            out.Float(Num(a, "y", 0.0f));
            if (nonessential) {
                Color(a, "color", kPointColor, what);
            }
        } else if (type == "clipping") {
            out.Byte(kClipping);
            Index(Find(slots, Str(a, "end"), what + ": end slot"));
            const int n = Int(a, "vertexCount", 0);
            Count(static_cast<std::size_t>(n));
            Vertices(a, n, what);
            if (nonessential) {
                Color(a, "color", kClippingColor, what);
            }
        } else {
            throw Fault(what + ": unknown attachment type \"" + type + "\"");
        }
    }

    // --- events and animations ---------------------------------------------------------------------------

    void Events() {
        const Json::Value& all = doc["events"];
        // Fixes the numbering of the events, which the event keys of the animations refer to. The
        // table is filled in the same loop that writes the entries, so index and position can't
        // drift apart.
        eventOrder = order.Members("/events", all);
        Count(eventOrder.size());
        for (std::size_t i = 0; i < eventOrder.size(); ++i) {
            const Json::Value& e = all[eventOrder[i]];
            events[eventOrder[i]] = static_cast<int>(i);
            out.String(eventOrder[i]);
            out.Varint(Int(e, "int", 0), false);
            out.Float(Num(e, "float", 0.0f));
            out.String(Str(e, "string"));
        }
    }

    // Writes the easing from this key to the next. The last key has no successor, so nothing at
    // all is written for it, not even the code for linear.
    void Curve(const Json::Value& key, bool last, const std::string& what) {
        if (last) {
            return;
        }
        const Json::Value& c = key["curve"];
        if (c.isNull()) {
            out.Byte(kCurveLinear);
        } else if (c.isString() && c.asString() == "stepped") {
            out.Byte(kCurveStepped);
        } else if (c.isArray() && c.size() == 4) {
            out.Byte(kCurveBezier);
            for (const Json::Value& x : c) {
                out.Float(static_cast<float>(x.asDouble()));
            }
        } else {
            throw Fault(what + ": a curve is \"stepped\", four numbers or absent");
        }
    }

    // Writes the frames of one timeline: the count, then per frame what `frame` writes and, except after the
    // last, its curve.
    template <class FrameFn>
    void Frames(const Json::Value& keys, const std::string& what, bool curves, FrameFn&& frame) {
        // An empty timeline is a fault here, so callers whose timeline may be missing altogether
        // handle that case before the call.
        if (!keys.isArray() || keys.empty()) {
            throw Fault(what + ": a timeline needs an array of keys");
        }
        Count(keys.size());
        for (Json::ArrayIndex i = 0; i < keys.size(); ++i) {
            // For three keys with curves this yields the count 3, then time, values, curve, time,
            // values, curve, time, values. `frame` must write the values only, since time and
            // curve are handled here.
            out.Float(Num(keys[i], "time", 0.0f));
            frame(keys[i]);
            if (curves) {
                Curve(keys[i], i + 1 == keys.size(), what);
            }
        }
    }

    void Animations() {
        const Json::Value& all = doc["animations"];
        const std::vector<std::string> names = order.Members("/animations", all);
        Count(names.size());
        for (const std::string& name : names) {
            out.String(name);
            Animation("/animations/" + name, all[name], "animation \"" + name + "\"");
        }
    }

    // Writes the eight groups of one animation in the fixed order of the format. There is no
    // marker between them, so an absent group still has to write its zero count.
    void Animation(const std::string& path, const Json::Value& a, const std::string& what) {
        SlotTimelines(path + "/slots", a["slots"], what);
        BoneTimelines(path + "/bones", a["bones"], what);
        IkTimelines(path + "/ik", a["ik"], what);
        TransformTimelines(path + "/transform", a["transform"], what);
        PathTimelines(path + "/paths", a["paths"], what);
        DeformTimelines(path + "/deform", a.isMember("deform") ? a["deform"] : a["ffd"], what);
        // Two spellings of the member are accepted; "drawOrder" wins when both are present.
        DrawOrder(a.isMember("drawOrder") ? a["drawOrder"] : a["draworder"], what);
        EventKeys(a["events"], what);
    }

    void SlotTimelines(const std::string& path, const Json::Value& group, const std::string& what) {
        const std::vector<std::string> names = order.Members(path, group);
        Count(names.size());
        for (const std::string& slot : names) {
            const std::string where = what + ", slot \"" + slot + "\"";
            Index(Find(slots, slot, what + ": slot"));
            const Json::Value& timelines = group[slot];
            const std::vector<std::string> kinds = order.Members(path + "/" + slot, timelines);
            Count(kinds.size());
            for (const std::string& kind : kinds) {
                const Json::Value& keys = timelines[kind];
                if (kind == "attachment") {
                    out.Byte(kSlotAttachment);
                    // Attachments switch at once and can't be blended, so their keys carry no
                    // curve. A key without a name is written as a null string, which hides the
                    // slot.
                    Frames(keys, where, false, [&](const Json::Value& k) { OptString(k, "name"); });
                } else if (kind == "color") {
                    out.Byte(kSlotColor);
                    Frames(keys, where, true,
                           [&](const Json::Value& k) { Color(k, "color", kWhite, where); });
                } else if (kind == "twoColor") {
                    out.Byte(kSlotTwoColor);
                    Frames(keys, where, true, [&](const Json::Value& k) {
                        Color(k, "light", kWhite, where);
                        // A dark colour missing from a key becomes black. This differs from the
                        // setup slot, where a missing one is marked as absent.
                        out.Int(ParseHex(Str(k, "dark", "000000"), 6, where));
                    });
                } else {
                    throw Fault(where + ": unknown slot timeline \"" + kind + "\"");
                }
            }
        }
    }

    void BoneTimelines(const std::string& path, const Json::Value& group, const std::string& what) {
        const std::vector<std::string> names = order.Members(path, group);
        Count(names.size());
        for (const std::string& bone : names) {
            const std::string where = what + ", bone \"" + bone + "\"";
            Index(Find(bones, bone, what + ": bone"));
            const Json::Value& timelines = group[bone];
            const std::vector<std::string> kinds = order.Members(path + "/" + bone, timelines);
            Count(kinds.size());
            for (const std::string& kind : kinds) {
                const Json::Value& keys = timelines[kind];
                if (kind == "rotate") {
                    out.Byte(kBoneRotate);
                    Frames(keys, where, true,
                           [&](const Json::Value& k) { out.Float(Num(k, "angle", 0.0f)); });
                    continue;
                }
                // Translate, scale and shear share one frame layout of x and y and differ only in
                // the code and the default. Scales are factors, so a missing scale is 1, while a
                // missing offset is 0. Rotation has a single value and is dealt with above.
                float fallback = 0.0f;
                if (kind == "translate") {
                    out.Byte(kBoneTranslate);
                } else if (kind == "scale") {
                    out.Byte(kBoneScale);
                    fallback = 1.0f;
                } else if (kind == "shear") {
                    out.Byte(kBoneShear);
                } else {
                    throw Fault(where + ": unknown bone timeline \"" + kind + "\"");
                }
                Frames(keys, where, true, [&](const Json::Value& k) {
                    out.Float(Num(k, "x", fallback));
                    out.Float(Num(k, "y", fallback));
                });
            }
        }
    }

    void IkTimelines(const std::string& path, const Json::Value& group, const std::string& what) {
        const std::vector<std::string> names = order.Members(path, group);
        Count(names.size());
        for (const std::string& name : names) {
            const std::string where = what + ", IK constraint \"" + name + "\"";
            Index(Find(iks, name, what + ": IK constraint"));
            // An IK constraint has just one timeline, so the keys hang directly under its name,
            // without the level of timeline kinds that bones and slots have. The transform
            // constraints below are built the same way.
            Frames(group[name], where, true, [&](const Json::Value& k) {
                out.Float(Num(k, "mix", 1.0f));
                out.Byte(Bool(k, "bendPositive", true) ? 1 : 0xff);
            });
        }
    }

    void TransformTimelines(const std::string& path, const Json::Value& group, const std::string& what) {
        const std::vector<std::string> names = order.Members(path, group);
        Count(names.size());
        for (const std::string& name : names) {
            const std::string where = what + ", transform constraint \"" + name + "\"";
            Index(Find(transforms, name, what + ": transform constraint"));
            Frames(group[name], where, true, [&](const Json::Value& k) {
                for (const char* key : {"rotateMix", "translateMix", "scaleMix", "shearMix"}) {
                    out.Float(Num(k, key, 1.0f));
                }
            });
        }
    }

    void PathTimelines(const std::string& path, const Json::Value& group, const std::string& what) {
        const std::vector<std::string> names = order.Members(path, group);
        Count(names.size());
        for (const std::string& name : names) {
            const std::string where = what + ", path constraint \"" + name + "\"";
            Index(Find(paths, name, what + ": path constraint"));
            const Json::Value& timelines = group[name];
            const std::vector<std::string> kinds = order.Members(path + "/" + name, timelines);
            Count(kinds.size());
            for (const std::string& kind : kinds) {
                const Json::Value& keys = timelines[kind];
                if (kind == "position" || kind == "spacing") {
                    out.Byte(kind == "position" ? kPathPosition : kPathSpacing);
                    // In these two kinds the value of a key bears the same name as the timeline,
                    // so the kind doubles as the member name. The pointer belongs to `kind` and is
                    // used only while that string lives.
                    const char* key = kind.c_str();
                    Frames(keys, where, true, [&](const Json::Value& k) { out.Float(Num(k, key, 0.0f)); });
                } else if (kind == "mix") {
                    out.Byte(kPathMix);
                    Frames(keys, where, true, [&](const Json::Value& k) {
                        out.Float(Num(k, "rotateMix", 1.0f));
                        out.Float(Num(k, "translateMix", 1.0f));
                    });
                } else {
                    throw Fault(where + ": unknown path timeline \"" + kind + "\"");
                }
            }
        }
    }

    // Goes down three levels, skin, slot and attachment, each with its own count. Skins and slots
    // are written as indices, the attachment by its name, which isn't checked against the skin.
    void DeformTimelines(const std::string& path, const Json::Value& group, const std::string& what) {
        const std::vector<std::string> skinNames = order.Members(path, group);
        Count(skinNames.size());
        for (const std::string& skin : skinNames) {
            Index(Find(skins, skin, what + ": deform skin"));
            const Json::Value& bySlot = group[skin];
            const std::vector<std::string> slotNames = order.Members(path + "/" + skin, bySlot);
            Count(slotNames.size());
            for (const std::string& slot : slotNames) {
                Index(Find(slots, slot, what + ": deform slot"));
                const Json::Value& byAttachment = bySlot[slot];
                const std::vector<std::string> names =
                    order.Members(path + "/" + skin + "/" + slot, byAttachment);
                Count(names.size());
                for (const std::string& attachment : names) {
                    const std::string where = what + ", deform of \"" + attachment + "\"";
                    out.String(attachment);
                    Frames(byAttachment[attachment], where, true, [&](const Json::Value& k) {
                        const Json::Value& v = k["vertices"];
                        // A key without deltas is written as a zero count and no offset. The
                        // return leaves only the lambda, so Frames still adds the curve for this
                        // key.
                        if (!v.isArray() || v.empty()) {
                            Count(0);
                            return;
                        }
                        Count(v.size());
                        // The offset says at which float of the setup vertices the deltas begin.
                        // Two deltas at offset 4 are written as 2, 4 and the two values, and apply
                        // to floats 4 and 5.
                        Index(Int(k, "offset", 0));
                        for (const Json::Value& x : v) {
                            out.Float(static_cast<float>(x.asDouble()));
                        }
                    });
                }
            }
        }
    }

    void DrawOrder(const Json::Value& keys, const std::string& what) {
        // A missing timeline is simply a zero count. It has to be handled here, because Frames
        // refuses anything but an array with keys.
        if (keys.isNull()) {
            Count(0);
            return;
        }
        const std::string where = what + ", draw order";
        Frames(keys, where, false, [&](const Json::Value& k) {
            const Json::Value& offsets = Array(k, "offsets");
            Count(offsets.size());
            for (const Json::Value& o : offsets) {
                Index(Find(slots, Str(o, "slot"), where + ": slot"));
                Index(Int(o, "offset", 0));
            }
        });
    }

    void EventKeys(const Json::Value& keys, const std::string& what) {
        if (keys.isNull()) {
            Count(0);
            return;
        }
        const std::string where = what + ", events";
        Frames(keys, where, false, [&](const Json::Value& k) {
            const std::string name = Str(k, "name");
            // Looked up before the defaults are read, so an unknown event stops with a message
            // instead of taking zeros.
            const int index = Find(events, name, where + ": event");
            const Json::Value& defaults = doc["events"][name];
            Index(index);
            // A key's own value comes first, then the one in the event's definition, then 0. If
            // the event has "int" 5 and the key has none, 5 is written. The binary form always
            // holds a number here, so the default must be settled now.
            out.Varint(Int(k, "int", Int(defaults, "int", 0)), false);
            out.Float(Num(k, "float", Num(defaults, "float", 0.0f)));
            // The string is handled differently from the numbers: a flag says whether the key has
            // its own, and the text follows only then. Without it the reader uses the string of
            // the event's definition.
            const bool hasString = k.isMember("string");
            out.Bool(hasString);
            if (hasString) {
                out.String(Str(k, "string"));
            }
        });
    }
};

} // namespace

// Returns an empty string on success and otherwise the message. The writer is filled as the
// conversion goes along, so after a message it may hold the beginning of a file and its content is
// of no use.
std::string SkeletonBinary::Write(const Json::Value& document, const KeyOrder& order, ByteWriter& out) {
    if (!document.isObject()) {
        return "the document is not a JSON object";
    }
    try {
        Converter(document, order, out).Run();
    } catch (const Fault& fault) {
        // Faults found by the checks above arrive here with a full message. The next handler takes
        // the exceptions JsonCpp raises itself, for instance when an element of a number list
        // can't be read as a number.
        return fault.what();
    } catch (const Json::Exception& fault) {
        return std::string("a value has the wrong type: ") + fault.what();
    }
    return {};
}

bool SkeletonBinary::Convert(const std::string& jsonText, std::vector<std::uint8_t>& bytes,
                             std::string& error) {
    // Takes the key order from the same text that is then parsed, for callers that have no order
    // of their own and no need of the float offsets.
    return Convert(jsonText, KeyOrder::Scan(jsonText), bytes, error, nullptr);
}

// `order` must describe the members of this same text, since its names are looked up in the parsed
// document. `floatOffsets` may be null when the caller doesn't want them.
bool SkeletonBinary::Convert(const std::string& jsonText, const KeyOrder& order,
                             std::vector<std::uint8_t>& bytes, std::string& error,
                             std::vector<std::size_t>* floatOffsets) {
    Json::Value document;
    std::string problem;
    // The engine's guarded reader: a document nested too deep is a message, not a throw.
    if (!JsonDocument::Parse(jsonText, document, problem)) {
        error = "not valid JSON: " + problem;
        return false;
    }
    // The conversion goes to a local writer, and `bytes` and `floatOffsets` are assigned only once
    // it has succeeded. On failure both keep what they held before, and only `error` changes.
    ByteWriter out;
    // Replaces whatever `error` held, so it ends up empty on success.
    error = Write(document, order, out);
    if (!error.empty()) {
        return false;
    }
    bytes = out.Bytes();
    if (floatOffsets != nullptr) {
        *floatOffsets = out.FloatOffsets();
    }
    return true;
}
