// Reader of the editor's JSON skeleton export.
#include "spine/SkeletonJson.h"

#include "AnimationTimelines.h"
#include "Internal.h"
#include "Json.h"
#include "SkeletonReading.h"
#include "spine/AtlasAttachmentLoader.h"
#include "spine/extension.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace spine_detail;

namespace {

// Adds the ownership flag behind the public struct. The functions below cast a spSkeletonJson back
// to this type, so the object must come from one of the create functions here.
struct JsonImpl : spSkeletonJson {
    bool ownsLoader = false;
};

// Reads two hex digits per channel in the order r, g, b, a. "ff8000" gives 1, 128/255 (about
// 0.502), 0 and an alpha of 1. Null or fewer than 6 characters gives the whole fallback, while bad
// digits turn only their own channel into 1.
spColor parseColor(const char* text, bool withAlpha, spColor fallback) {
    if (!text) {
        return fallback;
    }
    const std::size_t length = std::strlen(text);
    if (length < 6) {
        return fallback;
    }
    auto channel = [&](int index) {
        // Alpha is channel 3 and needs 8 characters. For "ff8000" the test is 8 > 6, so alpha
        // becomes 1 without reading past the text.
        if (static_cast<std::size_t>(index * 2 + 2) > length) {
            return 1.0f;
        }
        // The pair is copied out and terminated, because strtol on the full text would run on into
        // the digits of the next channels.
        const char digits[3] = {text[index * 2], text[index * 2 + 1], 0};
        char* end = nullptr;
        const long value = std::strtol(digits, &end, 16);
        // end marks the first character strtol did not convert: "40" reaches the terminator and
        // gives 64/255, while "4g" stops at the g and gives 1.
        return *end == 0 ? value / 255.0f : 1.0f;
    };
    return spColor{channel(0), channel(1), channel(2), withAlpha ? channel(3) : 1.0f};
}

// A missing value or one that is not an array gives an empty vector, and callers judge that by its
// length. An element that is not a number fails the whole read. Callers pass a scale of 1 for
// numbers that are not lengths, such as uvs.
std::vector<float> readFloats(const JsonValue* array, float scale) {
    std::vector<float> values;
    if (!array || !array->isArray()) {
        return values;
    }
    values.reserve(array->items.size());
    for (const JsonValue& item : array->items) {
        if (!item.isNumber()) {
            failRead("expected a number in an array");
        }
        values.push_back(static_cast<float>(item.number) * scale);
    }
    return values;
}

// Fills a vector of T from numbers between minimum and maximum, both included. A missing array
// gives an empty vector, as in readFloats.
template <typename T> std::vector<T> readIntegers(const JsonValue* array, long minimum, long maximum) {
    std::vector<T> values;
    if (!array || !array->isArray()) {
        return values;
    }
    for (const JsonValue& item : array->items) {
        // The range is tested on the parsed number before the cast, so a value that T cannot hold,
        // such as 70000 for an unsigned short, fails instead of being converted.
        if (!item.isNumber() || item.number < minimum || item.number > maximum) {
            failRead("expected an index in an array");
        }
        values.push_back(static_cast<T>(item.number));
    }
    return values;
}

// Builds one skeleton from one parsed document. Bones, slots, constraints, skins and events are
// stored in data_ right after they are created and before the rest of their fields are read. A
// failure halfway therefore leaves them reachable from data_, which the caller disposes of.
class JsonReader {
public:
    JsonReader(spSkeletonJson* owner, spSkeletonData* data)
        : owner_(owner), data_(data), scale_(owner->scale) {}

    // The order follows the lookups by name: slots and constraints need bones, path constraints
    // and skins need slots, and animations refer to everything before them. Moving a section ahead
    // of one it refers to makes its lookups fail.
    void read(const JsonValue& root) {
        if (!root.isObject()) {
            failRead("the document is not a skeleton");
        }
        readHeader(root.get("skeleton"));
        readBones(root.get("bones"));
        readSlots(root.get("slots"));
        readIk(root.get("ik"));
        readTransforms(root.get("transform"));
        readPaths(root.get("path"));
        readSkins(root.get("skins"));
        // A linked mesh may name a parent that stands later in the skins, so links wait until all
        // skins are read. They must be resolved before the animations, where deform timelines
        // measure the vertices of their attachment.
        resolveLinkedMeshes(data_, linkedMeshes_);
        readEvents(root.get("events"));
        readAnimations(root.get("animations"));
    }

private:
    // Returns a reference so that callers need no further null check. Sections that may be absent
    // test for null before they call it; bones do not, which makes them mandatory.
    static const JsonValue& requireArray(const JsonValue* value, const char* what) {
        if (!value || !value->isArray()) {
            failRead(std::string("missing ") + what);
        }
        return *value;
    }

    // The what argument names the object in the message: a slot with no bone fails with "slot
    // without bone".
    static const char* requireString(const JsonValue& map, const char* key, const char* what) {
        const char* value = map.getString(key, nullptr);
        if (!value) {
            failRead(std::string(what) + " without " + key);
        }
        return value;
    }

    // Turns the -1 of a failed lookup into a read failure, so the result can index data_->bones
    // directly.
    int boneIndex(const char* name) const {
        const int index = spSkeletonData_findBoneIndex(data_, name);
        if (index < 0) {
            failRead(std::string("bone not found: ") + name);
        }
        return index;
    }

    // The same for slots. It finds only what readSlots has stored already, so it is of use only to
    // the sections read after that.
    int slotIndex(const char* name) const {
        const int index = spSkeletonData_findSlotIndex(data_, name);
        if (index < 0) {
            failRead(std::string("slot not found: ") + name);
        }
        return index;
    }

    void readHeader(const JsonValue* skeleton) {
        if (!skeleton || !skeleton->isObject()) {
            failRead("missing skeleton header");
        }
        data_->hash = copyString(skeleton->getString("hash", nullptr));
        data_->version = copyString(skeleton->getString("spine", nullptr));
        // The version is checked before any bone or slot is read. It is stored in data_ first, so
        // the copied string is released along with data_ if the check fails.
        checkVersion(data_->version);
        data_->width = skeleton->getFloat("width", 0);
        data_->height = skeleton->getFloat("height", 0);
        data_->fps = skeleton->getFloat("fps", 0);
        data_->imagesPath = copyString(skeleton->getString("images", nullptr));
    }

    // Keeps two rules: the first bone is the only one without a parent, and each parent stands
    // before its children. Code that walks the array from the front therefore meets a parent
    // before any bone that hangs on it.
    void readBones(const JsonValue* value) {
        const JsonValue& bones = requireArray(value, "bones");
        // The array is sized for all entries at once, while bonesCount grows only as bones are
        // stored, so lookups made during the loop see just the bones read so far.
        data_->bones = newArray<spBoneData*>(static_cast<int>(bones.items.size()));
        for (const JsonValue& map : bones.items) {
            const char* name = requireString(map, "name", "bone");
            spBoneData* parent = nullptr;
            if (const char* parentName = map.getString("parent", nullptr)) {
                // Searches only the bones stored so far. A bone that names itself or a later bone
                // as its parent fails here, which also rules out cycles.
                parent = spSkeletonData_findBone(data_, parentName);
                if (!parent) {
                    failRead(std::string("parent bone not found: ") + parentName);
                }
            } else if (data_->bonesCount > 0) {
                failRead(std::string("bone without parent: ") + name);
            }
            // The count before storing is the position the bone is about to take, so the index it
            // is given matches its place in the array.
            spBoneData* bone = spBoneData_create(data_->bonesCount, name, parent);
            storeItem(data_->bones, data_->bonesCount, bone);
            // Only lengths and positions take the scale. Angles and scale factors are free of
            // units: with a scale of 0.5 an x of 100 becomes 50, while a rotation of 90 stays 90.
            bone->length = map.getFloat("length", 0) * scale_;
            bone->x = map.getFloat("x", 0) * scale_;
            bone->y = map.getFloat("y", 0) * scale_;
            bone->rotation = map.getFloat("rotation", 0);
            bone->scaleX = map.getFloat("scaleX", 1);
            bone->scaleY = map.getFloat("scaleY", 1);
            bone->shearX = map.getFloat("shearX", 0);
            bone->shearY = map.getFloat("shearY", 0);
            bone->transformMode = readTransformMode(map.getString("transform", "normal"));
        }
        // Later code relies on at least one bone, for example when readVertices uses bonesCount -
        // 1 as the highest index.
        if (data_->bonesCount == 0) {
            failRead("the skeleton has no bones");
        }
    }

    // The position in the list becomes the enum value, so "noScale" gives 3 and the list must keep
    // the order of spTransformMode. An unknown name fails the read, whereas readMode falls back to
    // a default.
    static spTransformMode readTransformMode(const char* name) {
        static const char* const names[] = {"normal", "onlyTranslation", "noRotationOrReflection", "noScale",
                                            "noScaleOrReflection"};
        for (int i = 0; name && i < 5; ++i) {
            if (std::strcmp(name, names[i]) == 0) {
                return static_cast<spTransformMode>(i);
            }
        }
        failRead(std::string("unknown transform mode: ") + (name ? name : ""));
    }

    void readSlots(const JsonValue* value) {
        if (!value) {
            return;
        }
        const JsonValue& slots = requireArray(value, "slots");
        data_->slots = newArray<spSlotData*>(static_cast<int>(slots.items.size()));
        for (const JsonValue& map : slots.items) {
            const char* name = requireString(map, "name", "slot");
            // The bone is resolved to a pointer here, which is why the bones have to be complete
            // before the slots are read.
            spBoneData* bone = data_->bones[boneIndex(requireString(map, "bone", "slot"))];
            spSlotData* slot = spSlotData_create(data_->slotsCount, name, bone);
            storeItem(data_->slots, data_->slotsCount, slot);
            // A slot without a color is opaque white, which is also the result for text too short
            // to hold three channels.
            slot->color = parseColor(map.getString("color", nullptr), true, spColor{1, 1, 1, 1});
            // darkColor is allocated only when the key is present, so its presence tells whether
            // the slot has a second color. Its alpha is set to 1, whatever the text holds.
            if (const char* dark = map.getString("dark", nullptr)) {
                slot->darkColor = new spColor(parseColor(dark, false, spColor{0, 0, 0, 1}));
            }
            spSlotData_setAttachmentName(slot, map.getString("attachment", nullptr));
            const char* blend = map.getString("blend", "normal");
            static const char* const blends[] = {"normal", "additive", "multiply", "screen"};
            // The position in blends becomes the enum value, so "multiply" gives 2. An unknown
            // name matches nothing and leaves the mode the slot was created with.
            for (int i = 0; blend && i < 4; ++i) {
                if (std::strcmp(blend, blends[i]) == 0) {
                    slot->blendMode = static_cast<spBlendMode>(i);
                }
            }
        }
    }

    // Resolves the names in "bones" to pointers into data_->bones and sets count to their number.
    // The caller owns the returned array, not the bones in it.
    spBoneData** readConstraintBones(const JsonValue& map, int& count) {
        const JsonValue& names = requireArray(map.get("bones"), "constraint bones");
        spBoneData** bones = newArray<spBoneData*>(static_cast<int>(names.items.size()));
        count = 0;
        for (const JsonValue& name : names.items) {
            if (!name.isString()) {
                // The array belongs to no constraint yet, so it has to be freed by hand before
                // failRead leaves the function. The same holds for the unknown name below.
                freeArray(bones);
                failRead("constraint bone is not a name");
            }
            const int index = spSkeletonData_findBoneIndex(data_, name.string.c_str());
            if (index < 0) {
                freeArray(bones);
                failRead("constraint bone not found: " + name.string);
            }
            bones[count++] = data_->bones[index];
        }
        return bones;
    }

    void readIk(const JsonValue* value) {
        if (!value) {
            return;
        }
        const JsonValue& list = requireArray(value, "ik");
        data_->ikConstraints = newArray<spIkConstraintData*>(static_cast<int>(list.items.size()));
        for (const JsonValue& map : list.items) {
            spIkConstraintData* ik = spIkConstraintData_create(requireString(map, "name", "ik constraint"));
            storeItem(data_->ikConstraints, data_->ikConstraintsCount, ik);
            ik->order = map.getInt("order", 0);
            // The count is written through the reference while the names are read, so it is final
            // only once the call has returned.
            ik->bones = readConstraintBones(map, ik->bonesCount);
            // The check comes after the bones are stored in ik, so on failure the array is
            // released with the constraint.
            if (ik->bonesCount < 1 || ik->bonesCount > 2) {
                failRead(std::string("ik constraint needs 1 or 2 bones: ") + ik->name);
            }
            ik->target = data_->bones[boneIndex(requireString(map, "target", "ik constraint"))];
            // The flag becomes a sign, 1 or -1, with 1 when the key is absent. Timeline keys in
            // readConstraintTimelines use the same mapping.
            ik->bendDirection = map.getBool("bendPositive", true) ? 1 : -1;
            ik->mix = map.getFloat("mix", 1);
        }
    }

    void readTransforms(const JsonValue* value) {
        if (!value) {
            return;
        }
        const JsonValue& list = requireArray(value, "transform");
        data_->transformConstraints =
            newArray<spTransformConstraintData*>(static_cast<int>(list.items.size()));
        for (const JsonValue& map : list.items) {
            spTransformConstraintData* constraint =
                spTransformConstraintData_create(requireString(map, "name", "transform constraint"));
            storeItem(data_->transformConstraints, data_->transformConstraintsCount, constraint);
            constraint->order = map.getInt("order", 0);
            constraint->bones = readConstraintBones(map, constraint->bonesCount);
            constraint->target =
                data_->bones[boneIndex(requireString(map, "target", "transform constraint"))];
            constraint->local = map.getBool("local", false);
            constraint->relative = map.getBool("relative", false);
            // The offsets default to 0, the scale offsets included, because they are added to
            // something rather than multiplied. The mixes below default to 1, which is full
            // effect.
            constraint->offsetRotation = map.getFloat("rotation", 0);
            constraint->offsetX = map.getFloat("x", 0) * scale_;
            constraint->offsetY = map.getFloat("y", 0) * scale_;
            constraint->offsetScaleX = map.getFloat("scaleX", 0);
            constraint->offsetScaleY = map.getFloat("scaleY", 0);
            constraint->offsetShearY = map.getFloat("shearY", 0);
            constraint->rotateMix = map.getFloat("rotateMix", 1);
            constraint->translateMix = map.getFloat("translateMix", 1);
            constraint->scaleMix = map.getFloat("scaleMix", 1);
            constraint->shearMix = map.getFloat("shearMix", 1);
        }
    }

    void readPaths(const JsonValue* value) {
        if (!value) {
            return;
        }
        const JsonValue& list = requireArray(value, "path");
        data_->pathConstraints = newArray<spPathConstraintData*>(static_cast<int>(list.items.size()));
        for (const JsonValue& map : list.items) {
            spPathConstraintData* constraint =
                spPathConstraintData_create(requireString(map, "name", "path constraint"));
            storeItem(data_->pathConstraints, data_->pathConstraintsCount, constraint);
            constraint->order = map.getInt("order", 0);
            constraint->bones = readConstraintBones(map, constraint->bonesCount);
            // The target is a slot here, not a bone as in the other two constraints, so this
            // section depends on readSlots.
            constraint->target = data_->slots[slotIndex(requireString(map, "target", "path constraint"))];
            // Each list passed to readMode must follow the order of its enum, because the position
            // found is cast to the enum value.
            constraint->positionMode = readMode(map.getString("positionMode", "percent"),
                                                {"fixed", "percent"}, SP_POSITION_MODE_PERCENT);
            constraint->spacingMode = readMode(map.getString("spacingMode", "length"),
                                               {"length", "fixed", "percent"}, SP_SPACING_MODE_LENGTH);
            constraint->rotateMode = readMode(map.getString("rotateMode", "tangent"),
                                              {"tangent", "chain", "chainScale"}, SP_ROTATE_MODE_TANGENT);
            constraint->offsetRotation = map.getFloat("rotation", 0);
            constraint->position = map.getFloat("position", 0);
            // Only a fixed position is a length. With a scale of 0.5 a fixed position of 100
            // becomes 50, while a percent position of 0.25 stays as it is. The mode must be read
            // first, and readPathTimelines has to apply the same rule to its keys.
            if (constraint->positionMode == SP_POSITION_MODE_FIXED) {
                constraint->position *= scale_;
            }
            constraint->spacing = map.getFloat("spacing", 0);
            // Spacing is scaled in the length and fixed modes and left alone in percent mode,
            // where it is a fraction.
            if (constraint->spacingMode == SP_SPACING_MODE_LENGTH ||
                constraint->spacingMode == SP_SPACING_MODE_FIXED) {
                constraint->spacing *= scale_;
            }
            constraint->rotateMix = map.getFloat("rotateMix", 1);
            constraint->translateMix = map.getFloat("translateMix", 1);
        }
    }

    // Returns the position of name in names as a Mode: "chainScale" in the rotate list gives 2. A
    // null or unknown name gives the fallback, so a misspelt mode does not stop the read.
    template <typename Mode>
    static Mode readMode(const char* name, std::initializer_list<const char*> names, Mode fallback) {
        int i = 0;
        for (const char* candidate : names) {
            if (name && std::strcmp(name, candidate) == 0) {
                return static_cast<Mode>(i);
            }
            ++i;
        }
        return fallback;
    }

    // Walks three nested objects: skin name, slot name, then placeholder name. In each of them
    // keys[i] is the name of items[i].
    void readSkins(const JsonValue* value) {
        if (!value) {
            return;
        }
        if (!value->isObject()) {
            failRead("skins is not an object");
        }
        data_->skins = newArray<spSkin*>(static_cast<int>(value->items.size()));
        for (std::size_t s = 0; s < value->items.size(); ++s) {
            const std::string& skinName = value->keys[s];
            spSkin* skin = spSkin_create(skinName.c_str());
            storeItem(data_->skins, data_->skinsCount, skin);
            // defaultSkin is a second pointer to a skin that is also in the skins array. The array
            // owns it, and spSkeletonData_dispose releases it once, through that array.
            if (skinName == "default") {
                data_->defaultSkin = skin;
            }
            const JsonValue& slots = value->items[s];
            for (std::size_t i = 0; i < slots.items.size(); ++i) {
                const int slot = slotIndex(slots.keys[i].c_str());
                const JsonValue& entries = slots.items[i];
                for (std::size_t e = 0; e < entries.items.size(); ++e) {
                    AttachmentPtr attachment =
                        readAttachment(entries.items[e], skin, slot, entries.keys[e].c_str());
                    // A null attachment is not an error: the entry is left out of the skin and
                    // reading goes on. A deform timeline that names it later fails, since the skin
                    // lookup finds nothing.
                    if (attachment) {
                        // release gives up the smart pointer's ownership in favor of the skin. The
                        // attachment is filed under its placeholder key, which may differ from the
                        // name it carries.
                        spSkin_addAttachment(skin, slot, entries.keys[e].c_str(), attachment.release());
                    }
                }
            }
        }
    }

    // Reads either plain x, y pairs or weighted vertices and tells them apart by length alone.
    // verticesLength counts floats, two per vertex. A weighted vertex with at least one bone takes
    // five or more numbers, so its list is longer than verticesLength.
    VertexData readVertices(const JsonValue& map, int verticesLength, const char* name) {
        VertexData data;
        data.worldVerticesLength = verticesLength;
        // Read with a scale of 1 because a weighted list mixes positions with counts, bone indices
        // and weights. The scale is applied below, once it is known which numbers are positions.
        std::vector<float> values = readFloats(map.get("vertices"), 1);
        if (static_cast<int>(values.size()) == verticesLength) {
            for (float& v : values) {
                v *= scale_;
            }
            data.vertices = std::move(values);
            return data;
        }
        // Counts and bone indices are checked as read numbers, before they become integers.
        auto integerUpTo = [](float value, double maximum) {
            // A NaN fails the first comparison, and a fraction such as 1.5 fails the last one, so
            // only whole numbers from 0 to maximum pass.
            return value >= 0 && value <= maximum && value == std::floor(value);
        };
        // Each vertex is a bone count followed by four numbers per bone: index, x, y, weight. The
        // list 1, 0, 10, 20, 1 at a scale of 1 gives bones {1, 0} and vertices {10, 20, 1}. The
        // loop has no step of its own, as its body moves i.
        for (std::size_t i = 0; i < values.size();) {
            const float count = values[i++];
            // The limit is the number of whole groups of four that are left. With 7 numbers
            // remaining it is 1.75, so a count of 1 passes and 2 fails, which keeps the inner loop
            // within values.
            if (!integerUpTo(count, static_cast<double>(values.size() - i) / 4)) {
                failRead(std::string("attachment ") + name + " has truncated weights");
            }
            const int boneCount = static_cast<int>(count);
            data.bones.push_back(boneCount);
            for (std::size_t n = i + static_cast<std::size_t>(boneCount) * 4; i < n; i += 4) {
                // The subtraction of 1.0 is done in double and gives the highest valid index: with
                // 3 bones, 2 passes and 3 fails.
                if (!integerUpTo(values[i], data_->bonesCount - 1.0)) {
                    failRead(std::string("attachment ") + name + " is weighted to an unknown bone");
                }
                data.bones.push_back(static_cast<int>(values[i]));
                data.vertices.push_back(values[i + 1] * scale_);
                data.vertices.push_back(values[i + 2] * scale_);
                // The weight is the third number of each triple and a fraction, not a length, so
                // it is stored without the scale.
                data.vertices.push_back(values[i + 3]);
            }
        }
        // The loop proves that each group is complete but not that there are as many vertices as
        // expected, so the expected number, half of verticesLength, is passed on here.
        checkVertexData(data, verticesLength / 2, data_->bonesCount, name);
        return data;
    }

    // Chooses the attachment by its "type" and builds it through the owner's loader. placeholder
    // is the key in the skin and stands in for a missing name; the name in turn stands in for a
    // missing path. An unknown type fails the read.
    AttachmentPtr readAttachment(const JsonValue& map, spSkin* skin, int slot, const char* placeholder) {
        if (!map.isObject()) {
            failRead(std::string("attachment is not an object: ") + placeholder);
        }
        const char* name = map.getString("name", placeholder);
        if (!name) {
            name = placeholder;
        }
        const char* pathValue = map.getString("path", name);
        const char* path = pathValue ? pathValue : name;
        // A std::string cannot be built from null, so the value is tested before it is used and
        // "region" takes the place of a null.
        const std::string type = map.getString("type", "region") ? map.getString("type", "region") : "region";
        spAttachmentLoader* loader = owner_->attachmentLoader;
        const spColor color = parseColor(map.getString("color", nullptr), true, spColor{1, 1, 1, 1});
        if (type == "region") {
            RegionValues values;
            values.x = map.getFloat("x", 0) * scale_;
            values.y = map.getFloat("y", 0) * scale_;
            values.scaleX = map.getFloat("scaleX", 1);
            values.scaleY = map.getFloat("scaleY", 1);
            values.rotation = map.getFloat("rotation", 0);
            // Width and height default to 32 before scaling, so at a scale of 0.5 a region without
            // a size becomes 16 by 16.
            values.width = map.getFloat("width", 32) * scale_;
            values.height = map.getFloat("height", 32) * scale_;
            values.color = color;
            return makeRegion(loader, skin, name, path, values);
        }
        // The mesh names share one path, because readVertices finds out from the data whether the
        // mesh is weighted. Only the presence of a parent makes a difference.
        if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh" || type == "linkedmesh") {
            const char* parent = map.getString("parent", nullptr);
            // A mesh of any of these types counts as linked once it has a parent, and "linkedmesh"
            // without one is an error.
            if (type == "linkedmesh" || parent) {
                if (!parent) {
                    failRead(std::string("linked mesh without parent: ") + name);
                }
                AttachmentPtr mesh =
                    makeLinkedMesh(loader, skin, name, path, color, map.getBool("deform", true),
                                   map.getFloat("width", 32) * scale_, map.getFloat("height", 32) * scale_);
                // The reference is recorded only for a mesh that was made, since
                // resolveLinkedMeshes would otherwise be given a null mesh.
                if (mesh) {
                    const char* skinName = map.getString("skin", nullptr);
                    // The raw pointer stays valid after the mesh is returned, because release in
                    // readSkins hands over the same object without moving it. A missing skin name
                    // is passed on as an empty string.
                    linkedMeshes_.push_back(LinkedMeshRef{reinterpret_cast<spMeshAttachment*>(mesh.get()),
                                                          skinName ? skinName : "", slot, parent});
                }
                return mesh;
            }
            MeshValues values;
            values.color = color;
            values.uvs = readFloats(map.get("uvs"), 1);
            // uvs come first because their number fixes the number of vertices: 8 uv values mean 4
            // vertices, so a plain mesh must have 8 position values.
            values.vertices = readVertices(map, static_cast<int>(values.uvs.size()), name);
            // The bound is the largest value an unsigned short holds, so no index wraps round in
            // the conversion.
            values.triangles = readIntegers<unsigned short>(map.get("triangles"), 0, 65535);
            values.hullLength = map.getInt("hull", 0);
            values.edges = readIntegers<int>(map.get("edges"), 0, 2000000000L);
            values.width = map.getFloat("width", 32) * scale_;
            values.height = map.getFloat("height", 32) * scale_;
            return makeMesh(loader, skin, name, path, std::move(values));
        }
        const int vertexCount = map.getInt("vertexCount", 0);
        // The limit keeps vertexCount * 2 far inside the range of int, with 2000000 as its highest
        // value, and rules out negative lengths.
        if (vertexCount < 0 || vertexCount > 1000000) {
            failRead(std::string("attachment has a bad vertex count: ") + name);
        }
        if (type == "boundingbox") {
            return makeBoundingBox(loader, skin, name, readVertices(map, vertexCount * 2, name), color);
        }
        if (type == "path") {
            std::vector<float> lengths = readFloats(map.get("lengths"), scale_);
            // Expects one length for every three vertices: a vertexCount of 6 needs 2 lengths. A
            // missing "lengths" array reads as empty and fails here unless vertexCount is below 3.
            if (static_cast<int>(lengths.size()) != vertexCount / 3) {
                failRead(std::string("path has the wrong number of lengths: ") + name);
            }
            return makePath(loader, skin, name, readVertices(map, vertexCount * 2, name), std::move(lengths),
                            map.getBool("closed", false), map.getBool("constantSpeed", true), color);
        }
        if (type == "point") {
            return makePoint(loader, skin, name, map.getFloat("x", 0) * scale_, map.getFloat("y", 0) * scale_,
                             map.getFloat("rotation", 0), color);
        }
        if (type == "clipping") {
            // endSlot stays null when there is no "end" key, while an "end" that names an unknown
            // slot fails in slotIndex.
            spSlotData* endSlot = nullptr;
            if (const char* end = map.getString("end", nullptr)) {
                endSlot = data_->slots[slotIndex(end)];
            }
            return makeClipping(loader, skin, name, readVertices(map, vertexCount * 2, name), endSlot, color);
        }
        failRead("unknown attachment type: " + type);
    }

    // Must run before the animations, whose event keys look events up by name. The numbers and the
    // string read here are also the defaults for keys that leave them out.
    void readEvents(const JsonValue* value) {
        if (!value) {
            return;
        }
        if (!value->isObject()) {
            failRead("events is not an object");
        }
        data_->events = newArray<spEventData*>(static_cast<int>(value->items.size()));
        for (std::size_t i = 0; i < value->items.size(); ++i) {
            const JsonValue& map = value->items[i];
            spEventData* event = spEventData_create(value->keys[i].c_str());
            storeItem(data_->events, data_->eventsCount, event);
            event->intValue = map.getInt("int", 0);
            event->floatValue = map.getFloat("float", 0);
            event->stringValue = copyString(map.getString("string", nullptr));
        }
    }

    // Sets the curve that leads from this key to the next. Without a "curve", or with one that is
    // neither "stepped" nor an array of at least four values, the timeline keeps the curve it was
    // created with.
    static void readCurve(const JsonValue& key, spCurveTimeline* timeline, int frameIndex) {
        const JsonValue* curve = key.get("curve");
        if (!curve) {
            return;
        }
        if (curve->isString() && curve->string == "stepped") {
            spCurveTimeline_setStepped(timeline, frameIndex);
        } else if (curve->isArray() && curve->items.size() >= 4) {
            spCurveTimeline_setCurve(timeline, frameIndex, curve->items[0].asFloat(),
                                     curve->items[1].asFloat(), curve->items[2].asFloat(),
                                     curve->items[3].asFloat());
        }
    }

    static float keyTime(const JsonValue& key) { return key.getFloat("time", 0); }

    // Adds a timeline with one key per array element: fill(timeline, i, key) sets key i's values; on curve
    // timelines each key but the last also gives the curve to the next.
    template <typename Timeline, typename Create, typename Fill>
    Timeline* addTimeline(const JsonValue& keys, Create create, Fill fill) {
        // An empty list is refused here, so create is called with a count of at least 1.
        if (!keys.isArray() || keys.items.empty()) {
            failRead("timeline without keys");
        }
        const int count = static_cast<int>(keys.items.size());
        // timelines_ takes the timeline before any key is read, because fill may fail. The
        // static_cast turns what create returns into the type that fill works with.
        Timeline* timeline = timelines_.keep(static_cast<Timeline*>(create(count)));
        const auto key = [&keys](int i) -> const JsonValue& {
            return keys.items[static_cast<std::size_t>(i)];
        };
        // The key reader fills the key and returns its time, so the values are set before the time
        // is reported. Both callbacks refer to locals of this function and must not be kept beyond
        // the call.
        timelines_.readKeys(
            timeline, count,
            [&](int i) {
                fill(timeline, i, key(i));
                return keyTime(key(i));
            },
            [&](spCurveTimeline* curves, int i) { readCurve(key(i), curves, i); });
        return timeline;
    }

    // Each kind of timeline has its own key format, so the kind picks both the create function and
    // the fill. The slot index is set afterwards, as it applies to the whole timeline and not to
    // one key.
    void readSlotTimelines(const JsonValue* slots) {
        if (!slots) {
            return;
        }
        for (std::size_t s = 0; s < slots->items.size(); ++s) {
            const int slot = slotIndex(slots->keys[s].c_str());
            const JsonValue& timelines = slots->items[s];
            for (std::size_t t = 0; t < timelines.items.size(); ++t) {
                const std::string& kind = timelines.keys[t];
                const JsonValue& keys = timelines.items[t];
                if (kind == "attachment") {
                    auto* timeline = addTimeline<spAttachmentTimeline>(
                        keys, spAttachmentTimeline_create,
                        [](spAttachmentTimeline* tl, int i, const JsonValue& key) {
                            // A key without a name passes null in place of an attachment name.
                            spAttachmentTimeline_setFrame(tl, i, keyTime(key),
                                                          key.getString("name", nullptr));
                        });
                    timeline->slotIndex = slot;
                } else if (kind == "color") {
                    auto* timeline = addTimeline<spColorTimeline>(
                        keys, spColorTimeline_create, [](spColorTimeline* tl, int i, const JsonValue& key) {
                            const spColor c =
                                parseColor(key.getString("color", nullptr), true, spColor{1, 1, 1, 1});
                            spColorTimeline_setFrame(tl, i, keyTime(key), c.r, c.g, c.b, c.a);
                        });
                    timeline->slotIndex = slot;
                } else if (kind == "twoColor") {
                    auto* timeline = addTimeline<spTwoColorTimeline>(
                        keys, spTwoColorTimeline_create,
                        [](spTwoColorTimeline* tl, int i, const JsonValue& key) {
                            const spColor l =
                                parseColor(key.getString("light", nullptr), true, spColor{1, 1, 1, 1});
                            // The dark color is read without alpha and defaults to black, whereas
                            // the light one defaults to opaque white. Only r, g and b of it reach
                            // the timeline.
                            const spColor d =
                                parseColor(key.getString("dark", nullptr), false, spColor{0, 0, 0, 1});
                            spTwoColorTimeline_setFrame(tl, i, keyTime(key), l.r, l.g, l.b, l.a, d.r, d.g,
                                                        d.b);
                        });
                    timeline->slotIndex = slot;
                } else {
                    // An unknown kind stops the read instead of being skipped, so an animation
                    // never loads with one of its slot timelines silently left out.
                    failRead("unknown slot timeline: " + kind);
                }
            }
        }
    }

    // Translate, scale and shear share one branch because their keys all hold x and y. They differ
    // in three choices: the create function, the value for a missing axis and whether the scale
    // applies.
    void readBoneTimelines(const JsonValue* bones) {
        if (!bones) {
            return;
        }
        for (std::size_t b = 0; b < bones->items.size(); ++b) {
            const int bone = boneIndex(bones->keys[b].c_str());
            const JsonValue& timelines = bones->items[b];
            for (std::size_t t = 0; t < timelines.items.size(); ++t) {
                const std::string& kind = timelines.keys[t];
                const JsonValue& keys = timelines.items[t];
                spBaseTimeline* timeline;
                if (kind == "rotate") {
                    timeline = addTimeline<spBaseTimeline>(
                        keys, spRotateTimeline_create, [](spBaseTimeline* tl, int i, const JsonValue& key) {
                            spRotateTimeline_setFrame(tl, i, keyTime(key), key.getFloat("angle", 0));
                        });
                } else if (kind == "translate" || kind == "scale" || kind == "shear") {
                    const bool isScale = kind == "scale";
                    // Only a translation is a length. At a scale of 0.5 a translate key with x 10
                    // stores 5, while a scale key with x 2 still stores 2.
                    const float timelineScale = kind == "translate" ? scale_ : 1;
                    // A missing axis must leave the bone as it is, which means 1 for a factor and
                    // 0 for an offset: a scale key with only x 2 stores 2 and 1.
                    const float fallback = isScale ? 1.0f : 0.0f;
                    // The conditional needs the three create functions to share one signature, and
                    // the common setFrame below relies on them sharing one frame layout.
                    auto create = isScale           ? spScaleTimeline_create
                                  : kind == "shear" ? spShearTimeline_create
                                                    : spTranslateTimeline_create;
                    timeline = addTimeline<spBaseTimeline>(
                        keys, create, [&](spBaseTimeline* tl, int i, const JsonValue& key) {
                            spTranslateTimeline_setFrame(tl, i, keyTime(key),
                                                         key.getFloat("x", fallback) * timelineScale,
                                                         key.getFloat("y", fallback) * timelineScale);
                        });
                } else {
                    failRead("unknown bone timeline: " + kind);
                }
                // Set in one place for all kinds, which works because each branch gives a
                // spBaseTimeline and the last one leaves through failRead.
                timeline->boneIndex = bone;
            }
        }
    }

    // The animation uses the keys "ik", "transform" and "paths", while the setup section for path
    // constraints is called "path". Each constraint is found by name first and then turned into
    // its index, which is what a timeline stores.
    void readConstraintTimelines(const JsonValue& animation) {
        if (const JsonValue* ik = animation.get("ik")) {
            for (std::size_t c = 0; c < ik->items.size(); ++c) {
                spIkConstraintData* constraint = spSkeletonData_findIkConstraint(data_, ik->keys[c].c_str());
                if (!constraint) {
                    failRead("ik constraint not found: " + ik->keys[c]);
                }
                auto* timeline = addTimeline<spIkConstraintTimeline>(
                    ik->items[c], spIkConstraintTimeline_create,
                    [](spIkConstraintTimeline* tl, int i, const JsonValue& key) {
                        // A key without values means full mix and a positive bend. These are fixed
                        // defaults and not the values of the constraint's setup.
                        spIkConstraintTimeline_setFrame(tl, i, keyTime(key), key.getFloat("mix", 1),
                                                        key.getBool("bendPositive", true) ? 1 : -1);
                    });
                timeline->ikConstraintIndex =
                    indexOf(data_->ikConstraints, data_->ikConstraintsCount, constraint);
            }
        }
        if (const JsonValue* transform = animation.get("transform")) {
            for (std::size_t c = 0; c < transform->items.size(); ++c) {
                spTransformConstraintData* constraint =
                    spSkeletonData_findTransformConstraint(data_, transform->keys[c].c_str());
                if (!constraint) {
                    failRead("transform constraint not found: " + transform->keys[c]);
                }
                auto* timeline = addTimeline<spTransformConstraintTimeline>(
                    transform->items[c], spTransformConstraintTimeline_create,
                    [](spTransformConstraintTimeline* tl, int i, const JsonValue& key) {
                        spTransformConstraintTimeline_setFrame(
                            tl, i, keyTime(key), key.getFloat("rotateMix", 1),
                            key.getFloat("translateMix", 1), key.getFloat("scaleMix", 1),
                            key.getFloat("shearMix", 1));
                    });
                timeline->transformConstraintIndex =
                    indexOf(data_->transformConstraints, data_->transformConstraintsCount, constraint);
            }
        }
        if (const JsonValue* paths = animation.get("paths")) {
            for (std::size_t c = 0; c < paths->items.size(); ++c) {
                spPathConstraintData* constraint =
                    spSkeletonData_findPathConstraint(data_, paths->keys[c].c_str());
                if (!constraint) {
                    failRead("path constraint not found: " + paths->keys[c]);
                }
                // Both the constraint and its index are passed on: the timelines store the index,
                // while the modes of the constraint decide how their values are scaled.
                const int index = indexOf(data_->pathConstraints, data_->pathConstraintsCount, constraint);
                readPathTimelines(paths->items[c], constraint, index);
            }
        }
    }

    // Reads the position, spacing and mix timelines of one path constraint. Position and spacing
    // keys differ only in their name and scaling, so they share one branch.
    void readPathTimelines(const JsonValue& timelines, const spPathConstraintData* constraint, int index) {
        for (std::size_t t = 0; t < timelines.items.size(); ++t) {
            const std::string& kind = timelines.keys[t];
            const JsonValue& keys = timelines.items[t];
            if (kind == "position" || kind == "spacing") {
                const bool spacing = kind == "spacing";
                float timelineScale = 1;
                // Mirrors the rules of readPaths, so that keys and setup values are in the same
                // unit. With a fixed position and a scale of 0.5 a key of 100 stores 50; in
                // percent mode 0.25 stays 0.25. A change to one place needs the same change in the
                // other.
                if (spacing && (constraint->spacingMode == SP_SPACING_MODE_LENGTH ||
                                constraint->spacingMode == SP_SPACING_MODE_FIXED)) {
                    timelineScale = scale_;
                } else if (!spacing && constraint->positionMode == SP_POSITION_MODE_FIXED) {
                    timelineScale = scale_;
                }
                auto* timeline = addTimeline<spPathConstraintPositionTimeline>(
                    keys,
                    [spacing](int count) {
                        // The spacing timeline is handled through the position type so that both
                        // fit one fill. This relies on the two types having the same layout.
                        return spacing ? reinterpret_cast<spPathConstraintPositionTimeline*>(
                                             spPathConstraintSpacingTimeline_create(count))
                                       : spPathConstraintPositionTimeline_create(count);
                    },
                    [&](spPathConstraintPositionTimeline* tl, int i, const JsonValue& key) {
                        // The value sits under the name of the timeline itself, so a spacing key
                        // holds "spacing" and a position key holds "position".
                        spPathConstraintPositionTimeline_setFrame(
                            tl, i, keyTime(key), key.getFloat(kind.c_str(), 0) * timelineScale);
                    });
                timeline->pathConstraintIndex = index;
            } else if (kind == "mix") {
                auto* timeline = addTimeline<spPathConstraintMixTimeline>(
                    keys, spPathConstraintMixTimeline_create,
                    [](spPathConstraintMixTimeline* tl, int i, const JsonValue& key) {
                        spPathConstraintMixTimeline_setFrame(tl, i, keyTime(key),
                                                             key.getFloat("rotateMix", 1),
                                                             key.getFloat("translateMix", 1));
                    });
                timeline->pathConstraintIndex = index;
            } else {
                failRead("unknown path timeline: " + kind);
            }
        }
    }

    // Compares pointers, not names. The callers pass an item they have just found in the same
    // array and checked for null, so the search ends at a match.
    template <typename T> static int indexOf(T* const* items, int count, const T* item) {
        for (int i = 0; i < count; ++i) {
            if (items[i] == item) {
                return i;
            }
        }
        return 0;
    }

    // Walks skin, slot and attachment names. All three must exist by now, so this depends on
    // readSkins as well as readSlots.
    void readDeformTimelines(const JsonValue* deform) {
        if (!deform) {
            return;
        }
        for (std::size_t s = 0; s < deform->items.size(); ++s) {
            spSkin* skin = spSkeletonData_findSkin(data_, deform->keys[s].c_str());
            if (!skin) {
                failRead("deform skin not found: " + deform->keys[s]);
            }
            const JsonValue& slots = deform->items[s];
            for (std::size_t sl = 0; sl < slots.items.size(); ++sl) {
                const int slot = slotIndex(slots.keys[sl].c_str());
                const JsonValue& attachments = slots.items[sl];
                for (std::size_t a = 0; a < attachments.items.size(); ++a) {
                    readDeformTimeline(attachments.items[a], skin, slot, attachments.keys[a]);
                }
            }
        }
    }

    // Turns sparse keys into full vertex arrays. Each key holds a run of values and the place
    // where the run starts; everything outside the run keeps its setup value.
    void readDeformTimeline(const JsonValue& keys, spSkin* skin, int slot,
                            const std::string& attachmentName) {
        spAttachment* attachment = spSkin_getAttachment(skin, slot, attachmentName.c_str());
        // Regions and points are refused because the cast below treats the attachment as a
        // spVertexAttachment and reads its bones and vertices.
        if (!attachment || attachment->type == SP_ATTACHMENT_REGION ||
            attachment->type == SP_ATTACHMENT_POINT) {
            failRead("deform attachment not found: " + attachmentName);
        }
        const auto* vertexAttachment = reinterpret_cast<const spVertexAttachment*>(attachment);
        // Decides what a frame holds: bare offsets for a weighted attachment, and final positions,
        // setup plus offset, for a plain one.
        const bool weighted = vertexAttachment->bones != nullptr;
        const int deformLength = deformLengthOf(vertexAttachment);
        std::vector<float> deform(static_cast<std::size_t>(deformLength));
        auto* timeline = addTimeline<spDeformTimeline>(
            keys, [deformLength](int count) { return spDeformTimeline_create(count, deformLength); },
            [&](spDeformTimeline* tl, int i, const JsonValue& key) {
                // One buffer serves all keys, so it is cleared each time; otherwise the offsets of
                // the previous key would show through wherever this key has none.
                std::fill(deform.begin(), deform.end(), 0.0f);
                const JsonValue* vertices = key.get("vertices");
                if (vertices) {
                    const std::vector<float> values = readFloats(vertices, scale_);
                    const int start = key.getInt("offset", 0);
                    // Negative starts are ruled out before the cast, which would turn them into
                    // huge numbers. With a length of 8, a start of 6 and 2 values fit exactly,
                    // while 3 values give 9 > 8 and fail.
                    if (start < 0 || static_cast<std::size_t>(start) + values.size() > deform.size()) {
                        failRead("deform key runs past the vertices of " + attachmentName);
                    }
                    std::copy(values.begin(), values.end(), deform.begin() + start);
                }
                // The setup vertices were scaled in readVertices and the offsets by readFloats
                // above, so both are in the same unit when they are added. A setup x of 10 with an
                // offset of 3 stores 13. A key without "vertices" stores the plain setup shape.
                if (!weighted) {
                    for (int v = 0; v < deformLength; ++v) {
                        deform[static_cast<std::size_t>(v)] += vertexAttachment->vertices[v];
                    }
                }
                spDeformTimeline_setFrame(tl, i, keyTime(key), deform.data());
            });
        timeline->slotIndex = slot;
        timeline->attachment = attachment;
    }

    // Each key lists only the slots that move. buildDrawOrder turns these moves into an order for
    // all slots, and that full order is stored.
    void readDrawOrderTimeline(const JsonValue* keys) {
        if (!keys) {
            return;
        }
        const int slotCount = data_->slotsCount;
        addTimeline<spDrawOrderTimeline>(
            *keys, [slotCount](int count) { return spDrawOrderTimeline_create(count, slotCount); },
            [&](spDrawOrderTimeline* tl, int i, const JsonValue& key) {
                const JsonValue* offsets = key.get("offsets");
                if (!offsets) {
                    // Without "offsets" the frame gets null in place of an order, which sets it
                    // apart from a key that lists its moves.
                    spDrawOrderTimeline_setFrame(tl, i, keyTime(key), nullptr);
                    return;
                }
                // Each pair is a slot index and its offset. The slot name is required, while a
                // missing offset counts as 0.
                std::vector<std::pair<int, int>> moves;
                for (const JsonValue& offset : offsets->items) {
                    moves.emplace_back(slotIndex(requireString(offset, "slot", "draw order offset")),
                                       offset.getInt("offset", 0));
                }
                const std::vector<int> drawOrder = buildDrawOrder(slotCount, moves);
                spDrawOrderTimeline_setFrame(tl, i, keyTime(key), drawOrder.data());
            });
    }

    void readEventTimeline(const JsonValue* keys) {
        if (!keys) {
            return;
        }
        addTimeline<spEventTimeline>(
            *keys, spEventTimeline_create, [&](spEventTimeline* tl, int i, const JsonValue& key) {
                const char* name = requireString(key, "name", "event key");
                // The lookup comes before the event is created, so failing on an unknown name
                // leaves no event behind that nobody owns.
                spEventData* eventData = spSkeletonData_findEvent(data_, name);
                if (!eventData) {
                    failRead(std::string("event not found: ") + name);
                }
                spEvent* event = spEvent_create(keyTime(key), eventData);
                // Values missing from the key come from the event's setup data: with a setup int
                // of 5, a key without "int" gives 5 and a key with 7 gives 7.
                event->intValue = key.getInt("int", eventData->intValue);
                event->floatValue = key.getFloat("float", eventData->floatValue);
                // The string is copied even when it comes from the setup data, so that the event
                // does not share its text with eventData.
                event->stringValue = copyString(key.getString("string", eventData->stringValue));
                spEventTimeline_setFrame(tl, i, event);
            });
    }

    // The section readers put their timelines into timelines_, and makeAnimation turns what has
    // gathered there into one animation. All readers of an animation must therefore run before
    // that call.
    void readAnimations(const JsonValue* value) {
        if (!value) {
            return;
        }
        data_->animations = newArray<spAnimation*>(static_cast<int>(value->items.size()));
        for (std::size_t a = 0; a < value->items.size(); ++a) {
            const JsonValue& map = value->items[a];
            readSlotTimelines(map.get("slots"));
            readBoneTimelines(map.get("bones"));
            readConstraintTimelines(map);
            // Deform and draw order timelines are accepted under two spellings each. When both are
            // present, "deform" and "drawOrder" win and the other one is ignored.
            readDeformTimelines(map.get("deform") ? map.get("deform") : map.get("ffd"));
            readDrawOrderTimeline(map.get("drawOrder") ? map.get("drawOrder") : map.get("draworder"));
            readEventTimeline(map.get("events"));
            storeItem(data_->animations, data_->animationsCount,
                      timelines_.makeAnimation(value->keys[a].c_str()));
        }
    }

    // owner_ and data_ are borrowed, and both must outlive the reader. The reader fills data_ but
    // leaves its disposal to spSkeletonJson_readSkeletonData.
    spSkeletonJson* owner_;
    spSkeletonData* data_;
    float scale_;
    // Filled by readAttachment and used once, after all skins are read. The meshes themselves
    // belong to their skins.
    std::vector<LinkedMeshRef> linkedMeshes_;
    AnimationTimelines timelines_;
};

} // namespace

// The loader stays the caller's: ownsLoader keeps its default of false, so spSkeletonJson_dispose
// leaves it alone. It must live as long as it is used for reading.
spSkeletonJson* spSkeletonJson_createWithLoader(spAttachmentLoader* attachmentLoader) {
    auto* self = new JsonImpl();
    self->scale = 1;
    self->attachmentLoader = attachmentLoader;
    return self;
}

// Makes an atlas loader that nobody outside holds, so ownsLoader is set and spSkeletonJson_dispose
// releases it. The atlas itself is not disposed of here.
spSkeletonJson* spSkeletonJson_create(spAtlas* atlas) {
    spSkeletonJson* self = spSkeletonJson_createWithLoader(&spAtlasAttachmentLoader_create(atlas)->super);
    static_cast<JsonImpl*>(self)->ownsLoader = true;
    return self;
}

void spSkeletonJson_dispose(spSkeletonJson* self) {
    if (!self) {
        return;
    }
    // The object was allocated as a JsonImpl, so it is cast back both to reach ownsLoader and to
    // be deleted as the type it was created as.
    auto* json = static_cast<JsonImpl*>(self);
    if (json->ownsLoader) {
        spAttachmentLoader_dispose(self->attachmentLoader);
    }
    freeString(self->error);
    delete json;
}

// Returns a skeleton that the caller must dispose of, or null with the reason in self->error. The
// error of an earlier read is cleared first, so after a success error is null.
spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* self, const char* json) {
    setError(self->error, "");
    freeString(self->error);
    self->error = nullptr;
    if (!json) {
        setError(self->error, "no skeleton text");
        return nullptr;
    }
    JsonValue root;
    std::string parseError;
    // The text is parsed in full before any skeleton data is created, so this failure has nothing
    // to dispose of.
    if (!parseJson(json, std::strlen(json), root, parseError)) {
        setError(self->error, "malformed skeleton JSON: " + parseError);
        return nullptr;
    }
    spSkeletonData* data = spSkeletonData_create();
    try {
        // The reader is a temporary and is destroyed during unwinding, before the handler runs. It
        // is therefore gone, along with the timelines it holds, when the half-filled data is
        // disposed of.
        JsonReader(self, data).read(root);
    } catch (const ReadFailure& failure) {
        spSkeletonData_dispose(data);
        setError(self->error, failure.message);
        return nullptr;
    }
    return data;
}

// Loads the whole file into memory and passes it on as text. Errors in reading the file and errors
// in its content both end up in self->error with a null result.
spSkeletonData* spSkeletonJson_readSkeletonDataFile(spSkeletonJson* self, const char* path) {
    int length = 0;
    char* json = _spUtil_readFile(path, &length);
    if (!json) {
        // path may be null here, and a std::string cannot be joined with a null pointer, so an
        // empty text takes its place.
        setError(self->error, std::string("unable to read skeleton file: ") + (path ? path : ""));
        return nullptr;
    }
    // The reader needs terminated text; the file may hold a 0 byte before its end.
    std::string text(json, static_cast<std::size_t>(std::max(0, length)));
    // text has its own copy by now, so the buffer can go before the checks below and no return
    // path has to free it.
    _spFree(json);
    // text was built with an explicit length and so keeps any 0 bytes. The reader measures with
    // strlen and would stop at the first one, taking part of the file for the whole.
    if (text.find('\0') != std::string::npos) {
        setError(self->error, std::string("skeleton file is not text: ") + path);
        return nullptr;
    }
    return spSkeletonJson_readSkeletonData(self, text.c_str());
}
