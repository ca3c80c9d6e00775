// Reader of the editor's binary skeleton export: big-endian, variable-length integers, sections in a fixed
// order. Every count is checked against the bytes left before anything is allocated for it.
#include "spine/SkeletonBinary.h"

#include "AnimationTimelines.h"
#include "Internal.h"
#include "SkeletonReading.h"
#include "spine/AtlasAttachmentLoader.h"
#include "spine/extension.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

using namespace spine_detail;

namespace {

struct BinaryImpl : spSkeletonBinary {
    bool ownsLoader = false;
};

enum AttachmentCode { kRegion, kBoundingBox, kMesh, kLinkedMesh, kPath, kPoint, kClipping };
enum SlotTimelineCode { kSlotAttachment, kSlotColor, kSlotTwoColor };
enum BoneTimelineCode { kBoneRotate, kBoneTranslate, kBoneScale, kBoneShear };
enum PathTimelineCode { kPathPosition, kPathSpacing, kPathMix };
enum CurveCode { kCurveLinear, kCurveStepped, kCurveBezier };

class Input {
public:
    Input(const unsigned char* data, int length)
        : cursor_(data), end_(data + std::max(0, length)), start_(data) {}

    std::size_t remaining() const { return static_cast<std::size_t>(end_ - cursor_); }

    [[noreturn]] void truncated() const {
        failRead("skeleton data ends early (at byte " + std::to_string(cursor_ - start_) + ")");
    }

    unsigned char readByte() {
        if (cursor_ >= end_) {
            truncated();
        }
        return *cursor_++;
    }
    signed char readSignedByte() { return static_cast<signed char>(readByte()); }
    bool readBool() { return readByte() != 0; }
    short readShort() {
        const unsigned hi = readByte(), lo = readByte();
        return static_cast<short>((hi << 8) | lo);
    }
    int readInt() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | readByte();
        }
        return static_cast<int>(value);
    }
    int readVarint(bool optimizePositive) {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const unsigned char b = readByte();
            value |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                break;
            }
            if (shift == 28) {
                failRead("malformed variable-length integer");
            }
        }
        if (!optimizePositive) {
            value = (value >> 1) ^ (0u - (value & 1));
        }
        return static_cast<int>(value);
    }
    // A count of items that each take at least minBytes: it must fit in what is left.
    int readCount(std::size_t minBytes = 1) {
        const int count = readVarint(true);
        if (count < 0 || static_cast<std::size_t>(count) * std::max<std::size_t>(1, minBytes) > remaining()) {
            failRead("a count runs past the end of the skeleton data (" + std::to_string(count) +
                     " at byte " + std::to_string(cursor_ - start_) + ")");
        }
        return count;
    }
    // An index into a list of `size` items.
    int readIndex(int size, const char* what) {
        const int index = readVarint(true);
        if (index < 0 || index >= size) {
            failRead(std::string("skeleton data refers to an unknown ") + what + " (" +
                     std::to_string(index) + ")");
        }
        return index;
    }
    // A finite number (times scale): infinities and NaNs are damage, which posing would spread.
    float readFloat(float scale = 1) {
        const std::uint32_t bits = static_cast<std::uint32_t>(readInt());
        float value;
        std::memcpy(&value, &bits, sizeof value);
        value *= scale;
        if (!std::isfinite(value)) {
            failRead("skeleton data holds a number that is not finite (at byte " +
                     std::to_string(cursor_ - start_ - 4) + ")");
        }
        return value;
    }
    std::optional<std::string> readString() {
        const int length = readVarint(true);
        if (length == 0) {
            return std::nullopt;
        }
        const std::size_t bytes = static_cast<std::size_t>(length - 1);
        if (length < 0 || bytes > remaining()) {
            failRead("a string runs past the end of the skeleton data");
        }
        std::string text(reinterpret_cast<const char*>(cursor_), bytes);
        cursor_ += bytes;
        return text;
    }
    std::string readRequiredString(const char* what) {
        std::optional<std::string> text = readString();
        if (!text) {
            failRead(std::string("skeleton data has an unnamed ") + what);
        }
        return *text;
    }
    spColor readColor() {
        const std::uint32_t c = static_cast<std::uint32_t>(readInt());
        return spColor{((c >> 24) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f,
                       (c & 0xFF) / 255.0f};
    }

private:
    const unsigned char* cursor_;
    const unsigned char* end_;
    const unsigned char* start_;
};

const char* cString(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

class BinaryReader {
public:
    BinaryReader(spSkeletonBinary* owner, spSkeletonData* data, Input& input)
        : owner_(owner), data_(data), input_(input), scale_(owner->scale) {}

    void read() {
        readHeader();
        readBones();
        readSlots();
        readIk();
        readTransforms();
        readPaths();
        readSkins();
        resolveLinkedMeshes(data_, linkedMeshes_);
        readEvents();
        readAnimations();
    }

private:
    void readHeader() {
        data_->hash = copyString(cString(input_.readString()));
        data_->version = copyString(cString(input_.readString()));
        checkVersion(data_->version);
        data_->width = input_.readFloat();
        data_->height = input_.readFloat();
        nonessential_ = input_.readBool();
        if (nonessential_) {
            data_->fps = input_.readFloat();
            data_->imagesPath = copyString(cString(input_.readString()));
        }
    }

    void readBones() {
        const int count = input_.readCount(34);
        if (count == 0) {
            failRead("the skeleton has no bones");
        }
        data_->bones = newArray<spBoneData*>(count);
        for (int i = 0; i < count; ++i) {
            const std::string name = input_.readRequiredString("bone");
            spBoneData* parent = i == 0 ? nullptr : data_->bones[input_.readIndex(i, "parent bone")];
            spBoneData* bone = spBoneData_create(i, name.c_str(), parent);
            storeItem(data_->bones, data_->bonesCount, bone);
            bone->rotation = input_.readFloat();
            bone->x = input_.readFloat(scale_);
            bone->y = input_.readFloat(scale_);
            bone->scaleX = input_.readFloat();
            bone->scaleY = input_.readFloat();
            bone->shearX = input_.readFloat();
            bone->shearY = input_.readFloat();
            bone->length = input_.readFloat(scale_);
            const int mode = input_.readVarint(true);
            if (mode < 0 || mode > SP_TRANSFORMMODE_NOSCALEORREFLECTION) {
                failRead("unknown transform mode " + std::to_string(mode) + " of bone " + name);
            }
            bone->transformMode = static_cast<spTransformMode>(mode);
            if (nonessential_) {
                input_.readInt();
            }
        }
    }

    void readSlots() {
        const int count = input_.readCount(11);
        data_->slots = newArray<spSlotData*>(count);
        for (int i = 0; i < count; ++i) {
            const std::string name = input_.readRequiredString("slot");
            spBoneData* bone = data_->bones[input_.readIndex(data_->bonesCount, "bone")];
            spSlotData* slot = spSlotData_create(i, name.c_str(), bone);
            storeItem(data_->slots, data_->slotsCount, slot);
            slot->color = input_.readColor();
            const int dark = input_.readInt();
            if (dark != -1) {
                slot->darkColor = new spColor{((dark >> 16) & 0xFF) / 255.0f, ((dark >> 8) & 0xFF) / 255.0f,
                                              (dark & 0xFF) / 255.0f, 1};
            }
            spSlotData_setAttachmentName(slot, cString(input_.readString()));
            const int blend = input_.readVarint(true);
            if (blend < 0 || blend > SP_BLEND_MODE_SCREEN) {
                failRead("unknown blend mode of slot " + name);
            }
            slot->blendMode = static_cast<spBlendMode>(blend);
        }
    }

    spBoneData** readConstraintBones(int& count) {
        const int n = input_.readCount();
        spBoneData** bones = newArray<spBoneData*>(n);
        count = 0;
        try {
            for (int i = 0; i < n; ++i) {
                bones[count++] = data_->bones[input_.readIndex(data_->bonesCount, "constraint bone")];
            }
        } catch (...) {
            freeArray(bones);
            count = 0;
            throw;
        }
        return bones;
    }

    void readIk() {
        const int count = input_.readCount(9);
        data_->ikConstraints = newArray<spIkConstraintData*>(count);
        for (int i = 0; i < count; ++i) {
            spIkConstraintData* ik =
                spIkConstraintData_create(input_.readRequiredString("ik constraint").c_str());
            storeItem(data_->ikConstraints, data_->ikConstraintsCount, ik);
            ik->order = input_.readVarint(true);
            ik->bones = readConstraintBones(ik->bonesCount);
            if (ik->bonesCount < 1 || ik->bonesCount > 2) {
                failRead(std::string("ik constraint needs 1 or 2 bones: ") + ik->name);
            }
            ik->target = data_->bones[input_.readIndex(data_->bonesCount, "ik target")];
            ik->mix = input_.readFloat();
            ik->bendDirection = input_.readSignedByte() < 0 ? -1 : 1;
        }
    }

    void readTransforms() {
        const int count = input_.readCount(45);
        data_->transformConstraints = newArray<spTransformConstraintData*>(count);
        for (int i = 0; i < count; ++i) {
            spTransformConstraintData* constraint =
                spTransformConstraintData_create(input_.readRequiredString("transform constraint").c_str());
            storeItem(data_->transformConstraints, data_->transformConstraintsCount, constraint);
            constraint->order = input_.readVarint(true);
            constraint->bones = readConstraintBones(constraint->bonesCount);
            constraint->target = data_->bones[input_.readIndex(data_->bonesCount, "transform target")];
            constraint->local = input_.readBool();
            constraint->relative = input_.readBool();
            constraint->offsetRotation = input_.readFloat();
            constraint->offsetX = input_.readFloat(scale_);
            constraint->offsetY = input_.readFloat(scale_);
            constraint->offsetScaleX = input_.readFloat();
            constraint->offsetScaleY = input_.readFloat();
            constraint->offsetShearY = input_.readFloat();
            constraint->rotateMix = input_.readFloat();
            constraint->translateMix = input_.readFloat();
            constraint->scaleMix = input_.readFloat();
            constraint->shearMix = input_.readFloat();
        }
    }

    void readPaths() {
        const int count = input_.readCount(27);
        data_->pathConstraints = newArray<spPathConstraintData*>(count);
        for (int i = 0; i < count; ++i) {
            spPathConstraintData* constraint =
                spPathConstraintData_create(input_.readRequiredString("path constraint").c_str());
            storeItem(data_->pathConstraints, data_->pathConstraintsCount, constraint);
            constraint->order = input_.readVarint(true);
            constraint->bones = readConstraintBones(constraint->bonesCount);
            constraint->target = data_->slots[input_.readIndex(data_->slotsCount, "path target slot")];
            const int position = input_.readVarint(true), spacing = input_.readVarint(true),
                      rotate = input_.readVarint(true);
            if (position < 0 || position > 1 || spacing < 0 || spacing > 2 || rotate < 0 || rotate > 2) {
                failRead(std::string("unknown mode of path constraint ") + constraint->name);
            }
            constraint->positionMode = static_cast<spPositionMode>(position);
            constraint->spacingMode = static_cast<spSpacingMode>(spacing);
            constraint->rotateMode = static_cast<spRotateMode>(rotate);
            constraint->offsetRotation = input_.readFloat();
            constraint->position = input_.readFloat();
            if (constraint->positionMode == SP_POSITION_MODE_FIXED) {
                constraint->position *= scale_;
            }
            constraint->spacing = input_.readFloat();
            if (constraint->spacingMode == SP_SPACING_MODE_LENGTH ||
                constraint->spacingMode == SP_SPACING_MODE_FIXED) {
                constraint->spacing *= scale_;
            }
            constraint->rotateMix = input_.readFloat();
            constraint->translateMix = input_.readFloat();
        }
    }

    void readSkins() {
        // The default skin comes first, without a name; a slot count of 0 means there is none.
        const int defaultSlots = input_.readCount(2);
        spSkin* defaultSkin = nullptr;
        if (defaultSlots > 0) {
            defaultSkin = spSkin_create("default");
            pendingSkin_.reset(defaultSkin);
            readSkinBody(defaultSkin, defaultSlots);
        }
        // The named skins: their number decides the size of the skin list.
        const int count = input_.readCount(2);
        data_->skins = newArray<spSkin*>(count + (defaultSkin ? 1 : 0));
        if (defaultSkin) {
            storeItem(data_->skins, data_->skinsCount, pendingSkin_.release());
            data_->defaultSkin = defaultSkin;
        }
        for (int i = 0; i < count; ++i) {
            spSkin* skin = spSkin_create(input_.readRequiredString("skin").c_str());
            storeItem(data_->skins, data_->skinsCount, skin);
            readSkinBody(skin, input_.readCount(2));
        }
    }

    void readSkinBody(spSkin* skin, int slotCount) {
        for (int i = 0; i < slotCount; ++i) {
            const int slotIndex = input_.readIndex(data_->slotsCount, "skin slot");
            const int entries = input_.readCount(2);
            for (int e = 0; e < entries; ++e) {
                const std::string placeholder = input_.readRequiredString("skin placeholder");
                AttachmentPtr attachment = readAttachment(skin, slotIndex, placeholder);
                if (attachment) {
                    spSkin_addAttachment(skin, slotIndex, placeholder.c_str(), attachment.release());
                }
            }
        }
    }

    std::vector<float> readFloats(int count, float scale) {
        if (count < 0 || static_cast<std::size_t>(count) * 4 > input_.remaining()) {
            input_.truncated();
        }
        std::vector<float> values(static_cast<std::size_t>(count));
        for (float& value : values) {
            value = input_.readFloat(scale);
        }
        return values;
    }

    VertexData readVertices(int vertexCount, const std::string& name) {
        VertexData data;
        data.worldVerticesLength = vertexCount * 2;
        if (!input_.readBool()) {
            data.vertices = readFloats(vertexCount * 2, scale_);
            return data;
        }
        for (int v = 0; v < vertexCount; ++v) {
            const int influences = input_.readCount(13);
            data.bones.push_back(influences);
            for (int i = 0; i < influences; ++i) {
                data.bones.push_back(input_.readIndex(data_->bonesCount, "weighted bone"));
                data.vertices.push_back(input_.readFloat(scale_));
                data.vertices.push_back(input_.readFloat(scale_));
                data.vertices.push_back(input_.readFloat());
            }
        }
        checkVertexData(data, vertexCount, data_->bonesCount, name.c_str());
        return data;
    }

    int readVertexCount() {
        // Each vertex takes at least a byte in what follows.
        return input_.readCount(1);
    }

    AttachmentPtr readAttachment(spSkin* skin, int slotIndex, const std::string& placeholder) {
        const std::optional<std::string> nameValue = input_.readString();
        const std::string name = nameValue ? *nameValue : placeholder;
        const int type = input_.readByte();
        spAttachmentLoader* loader = owner_->attachmentLoader;
        switch (type) {
        case kRegion: {
            const std::optional<std::string> pathValue = input_.readString();
            const std::string path = pathValue ? *pathValue : name;
            RegionValues values;
            values.rotation = input_.readFloat();
            values.x = input_.readFloat(scale_);
            values.y = input_.readFloat(scale_);
            values.scaleX = input_.readFloat();
            values.scaleY = input_.readFloat();
            values.width = input_.readFloat(scale_);
            values.height = input_.readFloat(scale_);
            values.color = input_.readColor();
            return makeRegion(loader, skin, name.c_str(), path.c_str(), values);
        }
        case kBoundingBox: {
            const int vertexCount = readVertexCount();
            VertexData vertices = readVertices(vertexCount, name);
            const spColor color = nonessential_ ? input_.readColor() : spColor{0, 0, 0, 0};
            return makeBoundingBox(loader, skin, name.c_str(), std::move(vertices), color);
        }
        case kMesh: {
            const std::optional<std::string> pathValue = input_.readString();
            const std::string path = pathValue ? *pathValue : name;
            MeshValues values;
            values.color = input_.readColor();
            const int vertexCount = readVertexCount();
            values.uvs = readFloats(vertexCount * 2, 1);
            const int triangleCount = input_.readCount(2);
            values.triangles.resize(static_cast<std::size_t>(triangleCount));
            for (unsigned short& index : values.triangles) {
                index = static_cast<unsigned short>(input_.readShort());
            }
            values.vertices = readVertices(vertexCount, name);
            values.hullLength = input_.readVarint(true);
            if (nonessential_) {
                const int edgeCount = input_.readCount(2);
                values.edges.resize(static_cast<std::size_t>(edgeCount));
                for (int& edge : values.edges) {
                    edge = static_cast<unsigned short>(input_.readShort());
                }
                values.width = input_.readFloat(scale_);
                values.height = input_.readFloat(scale_);
            }
            return makeMesh(loader, skin, name.c_str(), path.c_str(), std::move(values));
        }
        case kLinkedMesh: {
            const std::optional<std::string> pathValue = input_.readString();
            const std::string path = pathValue ? *pathValue : name;
            const spColor color = input_.readColor();
            const std::optional<std::string> skinName = input_.readString();
            const std::string parent = input_.readRequiredString("linked mesh parent");
            const bool inheritDeform = input_.readBool();
            float width = 0, height = 0;
            if (nonessential_) {
                width = input_.readFloat(scale_);
                height = input_.readFloat(scale_);
            }
            AttachmentPtr mesh =
                makeLinkedMesh(loader, skin, name.c_str(), path.c_str(), color, inheritDeform, width, height);
            if (mesh) {
                linkedMeshes_.push_back(LinkedMeshRef{reinterpret_cast<spMeshAttachment*>(mesh.get()),
                                                      skinName ? *skinName : "", slotIndex, parent});
            }
            return mesh;
        }
        case kPath: {
            const bool closed = input_.readBool();
            const bool constantSpeed = input_.readBool();
            const int vertexCount = readVertexCount();
            VertexData vertices = readVertices(vertexCount, name);
            std::vector<float> lengths = readFloats(vertexCount / 3, scale_);
            const spColor color = nonessential_ ? input_.readColor() : spColor{0, 0, 0, 0};
            return makePath(loader, skin, name.c_str(), std::move(vertices), std::move(lengths), closed,
                            constantSpeed, color);
        }
        case kPoint: {
            const float rotation = input_.readFloat();
            const float x = input_.readFloat(scale_);
            const float y = input_.readFloat(scale_);
            const spColor color = nonessential_ ? input_.readColor() : spColor{0, 0, 0, 0};
            return makePoint(loader, skin, name.c_str(), x, y, rotation, color);
        }
        case kClipping: {
            spSlotData* endSlot = data_->slots[input_.readIndex(data_->slotsCount, "clipping end slot")];
            const int vertexCount = readVertexCount();
            VertexData vertices = readVertices(vertexCount, name);
            const spColor color = nonessential_ ? input_.readColor() : spColor{0, 0, 0, 0};
            return makeClipping(loader, skin, name.c_str(), std::move(vertices), endSlot, color);
        }
        default:
            failRead("unknown attachment type " + std::to_string(type) + " of " + name);
        }
    }

    void readEvents() {
        const int count = input_.readCount(7);
        data_->events = newArray<spEventData*>(count);
        for (int i = 0; i < count; ++i) {
            spEventData* event = spEventData_create(input_.readRequiredString("event").c_str());
            storeItem(data_->events, data_->eventsCount, event);
            event->intValue = input_.readVarint(false);
            event->floatValue = input_.readFloat();
            event->stringValue = copyString(cString(input_.readString()));
        }
    }

    void readCurve(spCurveTimeline* timeline, int frameIndex) {
        switch (input_.readByte()) {
        case kCurveLinear:
            break;
        case kCurveStepped:
            spCurveTimeline_setStepped(timeline, frameIndex);
            break;
        case kCurveBezier: {
            const float cx1 = input_.readFloat(), cy1 = input_.readFloat();
            const float cx2 = input_.readFloat(), cy2 = input_.readFloat();
            spCurveTimeline_setCurve(timeline, frameIndex, cx1, cy1, cx2, cy2);
            break;
        }
        default:
            failRead("unknown curve type");
        }
    }

    // The key count of a timeline that must have keys, each of at least minimumKeyBytes.
    int readKeyCount(int minimumKeyBytes) {
        const int frames = input_.readCount(minimumKeyBytes);
        if (frames == 0) {
            failRead("timeline without keys");
        }
        return frames;
    }

    // Keeps the timeline and reads its keys: each key's time, then what setKey(i, time) reads and stores,
    // then (curve timelines) the curve to the next key.
    template <typename Timeline, typename SetKey>
    Timeline* readKeys(Timeline* timeline, int frames, SetKey&& setKey) {
        timelines_.keep(timeline);
        timelines_.readKeys(
            timeline, frames,
            [&](int i) {
                const float time = input_.readFloat();
                setKey(i, time);
                return time;
            },
            [&](spCurveTimeline* curves, int i) { readCurve(curves, i); });
        return timeline;
    }

    void readSlotTimelines() {
        const int slotCount = input_.readCount(2);
        for (int s = 0; s < slotCount; ++s) {
            const int slotIndex = input_.readIndex(data_->slotsCount, "animated slot");
            const int timelineCount = input_.readCount(2);
            for (int t = 0; t < timelineCount; ++t) {
                const int type = input_.readByte();
                const int frames = readKeyCount(5);
                switch (type) {
                case kSlotAttachment: {
                    auto* timeline = spAttachmentTimeline_create(frames);
                    timeline->slotIndex = slotIndex;
                    readKeys(timeline, frames, [&](int i, float time) {
                        spAttachmentTimeline_setFrame(timeline, i, time, cString(input_.readString()));
                    });
                    break;
                }
                case kSlotColor: {
                    auto* timeline = spColorTimeline_create(frames);
                    timeline->slotIndex = slotIndex;
                    readKeys(timeline, frames, [&](int i, float time) {
                        const spColor c = input_.readColor();
                        spColorTimeline_setFrame(timeline, i, time, c.r, c.g, c.b, c.a);
                    });
                    break;
                }
                case kSlotTwoColor: {
                    auto* timeline = spTwoColorTimeline_create(frames);
                    timeline->slotIndex = slotIndex;
                    readKeys(timeline, frames, [&](int i, float time) {
                        const spColor light = input_.readColor();
                        const int dark = input_.readInt();
                        spTwoColorTimeline_setFrame(timeline, i, time, light.r, light.g, light.b, light.a,
                                                    ((dark >> 16) & 0xFF) / 255.0f,
                                                    ((dark >> 8) & 0xFF) / 255.0f, (dark & 0xFF) / 255.0f);
                    });
                    break;
                }
                default:
                    failRead("unknown slot timeline type " + std::to_string(type));
                }
            }
        }
    }

    void readBoneTimelines() {
        const int boneCount = input_.readCount(2);
        for (int b = 0; b < boneCount; ++b) {
            const int boneIndex = input_.readIndex(data_->bonesCount, "animated bone");
            const int timelineCount = input_.readCount(2);
            for (int t = 0; t < timelineCount; ++t) {
                const int type = input_.readByte();
                const int frames = readKeyCount(8);
                if (type == kBoneRotate) {
                    auto* timeline = spRotateTimeline_create(frames);
                    timeline->boneIndex = boneIndex;
                    readKeys(timeline, frames, [&](int i, float time) {
                        spRotateTimeline_setFrame(timeline, i, time, input_.readFloat());
                    });
                } else if (type == kBoneTranslate || type == kBoneScale || type == kBoneShear) {
                    spBaseTimeline* timeline = type == kBoneScale   ? spScaleTimeline_create(frames)
                                               : type == kBoneShear ? spShearTimeline_create(frames)
                                                                    : spTranslateTimeline_create(frames);
                    const float timelineScale = type == kBoneTranslate ? scale_ : 1;
                    timeline->boneIndex = boneIndex;
                    readKeys(timeline, frames, [&](int i, float time) {
                        const float x = input_.readFloat(timelineScale);
                        const float y = input_.readFloat(timelineScale);
                        spTranslateTimeline_setFrame(timeline, i, time, x, y);
                    });
                } else {
                    failRead("unknown bone timeline type " + std::to_string(type));
                }
            }
        }
    }

    void readConstraintTimelines() {
        const int ikCount = input_.readCount(2);
        for (int c = 0; c < ikCount; ++c) {
            const int index = input_.readIndex(data_->ikConstraintsCount, "ik constraint");
            const int frames = readKeyCount(10);
            auto* timeline = spIkConstraintTimeline_create(frames);
            timeline->ikConstraintIndex = index;
            readKeys(timeline, frames, [&](int i, float time) {
                const float mix = input_.readFloat();
                const int bend = input_.readSignedByte();
                spIkConstraintTimeline_setFrame(timeline, i, time, mix, bend < 0 ? -1 : 1);
            });
        }
        const int transformCount = input_.readCount(2);
        for (int c = 0; c < transformCount; ++c) {
            const int index = input_.readIndex(data_->transformConstraintsCount, "transform constraint");
            const int frames = readKeyCount(21);
            auto* timeline = spTransformConstraintTimeline_create(frames);
            timeline->transformConstraintIndex = index;
            readKeys(timeline, frames, [&](int i, float time) {
                const float rotate = input_.readFloat(), translate = input_.readFloat();
                const float scale = input_.readFloat(), shear = input_.readFloat();
                spTransformConstraintTimeline_setFrame(timeline, i, time, rotate, translate, scale, shear);
            });
        }
        const int pathCount = input_.readCount(2);
        for (int c = 0; c < pathCount; ++c) {
            const int index = input_.readIndex(data_->pathConstraintsCount, "path constraint");
            const spPathConstraintData* constraint = data_->pathConstraints[index];
            const int timelineCount = input_.readCount(2);
            for (int t = 0; t < timelineCount; ++t) {
                const int type = input_.readByte();
                const int frames = readKeyCount(8);
                if (type == kPathPosition || type == kPathSpacing) {
                    float timelineScale = 1;
                    spPathConstraintPositionTimeline* timeline;
                    if (type == kPathSpacing) {
                        timeline = reinterpret_cast<spPathConstraintPositionTimeline*>(
                            spPathConstraintSpacingTimeline_create(frames));
                        if (constraint->spacingMode == SP_SPACING_MODE_LENGTH ||
                            constraint->spacingMode == SP_SPACING_MODE_FIXED) {
                            timelineScale = scale_;
                        }
                    } else {
                        timeline = spPathConstraintPositionTimeline_create(frames);
                        if (constraint->positionMode == SP_POSITION_MODE_FIXED) {
                            timelineScale = scale_;
                        }
                    }
                    timeline->pathConstraintIndex = index;
                    readKeys(timeline, frames, [&](int i, float time) {
                        spPathConstraintPositionTimeline_setFrame(timeline, i, time,
                                                                  input_.readFloat(timelineScale));
                    });
                } else if (type == kPathMix) {
                    auto* timeline = spPathConstraintMixTimeline_create(frames);
                    timeline->pathConstraintIndex = index;
                    readKeys(timeline, frames, [&](int i, float time) {
                        const float rotate = input_.readFloat(), translate = input_.readFloat();
                        spPathConstraintMixTimeline_setFrame(timeline, i, time, rotate, translate);
                    });
                } else {
                    failRead("unknown path timeline type " + std::to_string(type));
                }
            }
        }
    }

    void readDeformTimelines() {
        const int skinCount = input_.readCount(2);
        for (int s = 0; s < skinCount; ++s) {
            spSkin* skin = data_->skins[input_.readIndex(data_->skinsCount, "deformed skin")];
            const int slotCount = input_.readCount(2);
            for (int sl = 0; sl < slotCount; ++sl) {
                const int slotIndex = input_.readIndex(data_->slotsCount, "deformed slot");
                const int attachmentCount = input_.readCount(2);
                for (int a = 0; a < attachmentCount; ++a) {
                    readDeformTimeline(skin, slotIndex, input_.readRequiredString("deformed attachment"));
                }
            }
        }
    }

    void readDeformTimeline(spSkin* skin, int slotIndex, const std::string& attachmentName) {
        spAttachment* attachment = spSkin_getAttachment(skin, slotIndex, attachmentName.c_str());
        if (!attachment || attachment->type == SP_ATTACHMENT_REGION ||
            attachment->type == SP_ATTACHMENT_POINT) {
            failRead("deform attachment not found: " + attachmentName);
        }
        const auto* vertexAttachment = reinterpret_cast<const spVertexAttachment*>(attachment);
        const bool weighted = vertexAttachment->bones != nullptr;
        const int deformLength = deformLengthOf(vertexAttachment);
        const int frames = readKeyCount(5);
        auto* timeline = spDeformTimeline_create(frames, deformLength);
        timeline->slotIndex = slotIndex;
        timeline->attachment = attachment;
        std::vector<float> deform(static_cast<std::size_t>(deformLength));
        readKeys(timeline, frames, [&](int i, float time) {
            std::fill(deform.begin(), deform.end(), 0.0f);
            int end = input_.readVarint(true);
            if (end != 0) {
                const int start = input_.readVarint(true);
                if (end < 0 || start < 0 || end > deformLength || start > deformLength - end) {
                    failRead("deform key runs past the vertices of " + attachmentName);
                }
                end += start;
                for (int v = start; v < end; ++v) {
                    deform[static_cast<std::size_t>(v)] = input_.readFloat(scale_);
                }
            }
            if (!weighted) {
                for (int v = 0; v < deformLength; ++v) {
                    deform[static_cast<std::size_t>(v)] += vertexAttachment->vertices[v];
                }
            }
            spDeformTimeline_setFrame(timeline, i, time, deform.data());
        });
    }

    void readDrawOrderTimeline() {
        const int frames = input_.readCount(5);
        if (frames == 0) {
            return;
        }
        const int slotCount = data_->slotsCount;
        auto* timeline = spDrawOrderTimeline_create(frames, slotCount);
        readKeys(timeline, frames, [&](int i, float time) {
            const int offsetCount = input_.readCount(2);
            std::vector<std::pair<int, int>> moves;
            for (int o = 0; o < offsetCount; ++o) {
                const int slot = input_.readIndex(slotCount, "draw order slot");
                moves.emplace_back(slot, input_.readVarint(true));
            }
            const std::vector<int> drawOrder = buildDrawOrder(slotCount, moves);
            spDrawOrderTimeline_setFrame(timeline, i, time, drawOrder.data());
        });
    }

    void readEventTimeline() {
        const int frames = input_.readCount(7);
        if (frames == 0) {
            return;
        }
        auto* timeline = spEventTimeline_create(frames);
        readKeys(timeline, frames, [&](int i, float time) {
            spEventData* eventData = data_->events[input_.readIndex(data_->eventsCount, "event")];
            spEvent* event = spEvent_create(time, eventData);
            spEventTimeline_setFrame(timeline, i, event);
            event->intValue = input_.readVarint(false);
            event->floatValue = input_.readFloat();
            event->stringValue =
                copyString(input_.readBool() ? cString(input_.readString()) : eventData->stringValue);
        });
    }

    void readAnimations() {
        const int count = input_.readCount(8);
        data_->animations = newArray<spAnimation*>(count);
        for (int a = 0; a < count; ++a) {
            const std::string name = input_.readRequiredString("animation");
            readSlotTimelines();
            readBoneTimelines();
            readConstraintTimelines();
            readDeformTimelines();
            readDrawOrderTimeline();
            readEventTimeline();
            storeItem(data_->animations, data_->animationsCount, timelines_.makeAnimation(name.c_str()));
        }
    }

    struct SkinDeleter {
        void operator()(spSkin* skin) const { spSkin_dispose(skin); }
    };

    spSkeletonBinary* owner_;
    spSkeletonData* data_;
    Input& input_;
    float scale_;
    bool nonessential_ = false;
    std::vector<LinkedMeshRef> linkedMeshes_;
    AnimationTimelines timelines_;
    std::unique_ptr<spSkin, SkinDeleter> pendingSkin_;
};

} // namespace

spSkeletonBinary* spSkeletonBinary_createWithLoader(spAttachmentLoader* attachmentLoader) {
    auto* self = new BinaryImpl();
    self->scale = 1;
    self->attachmentLoader = attachmentLoader;
    return self;
}

spSkeletonBinary* spSkeletonBinary_create(spAtlas* atlas) {
    spSkeletonBinary* self = spSkeletonBinary_createWithLoader(&spAtlasAttachmentLoader_create(atlas)->super);
    static_cast<BinaryImpl*>(self)->ownsLoader = true;
    return self;
}

void spSkeletonBinary_dispose(spSkeletonBinary* self) {
    if (!self) {
        return;
    }
    auto* binary = static_cast<BinaryImpl*>(self);
    if (binary->ownsLoader) {
        spAttachmentLoader_dispose(self->attachmentLoader);
    }
    freeString(self->error);
    delete binary;
}

spSkeletonData* spSkeletonBinary_readSkeletonData(spSkeletonBinary* self, const unsigned char* binary,
                                                  const int length) {
    freeString(self->error);
    self->error = nullptr;
    if (!binary || length <= 0) {
        setError(self->error, "empty skeleton data");
        return nullptr;
    }
    Input input(binary, length);
    spSkeletonData* data = spSkeletonData_create();
    try {
        BinaryReader(self, data, input).read();
    } catch (const ReadFailure& failure) {
        spSkeletonData_dispose(data);
        setError(self->error, failure.message);
        return nullptr;
    }
    return data;
}

spSkeletonData* spSkeletonBinary_readSkeletonDataFile(spSkeletonBinary* self, const char* path) {
    int length = 0;
    char* binary = _spUtil_readFile(path, &length);
    if (!binary) {
        freeString(self->error);
        self->error = nullptr;
        setError(self->error, std::string("unable to read skeleton file: ") + (path ? path : ""));
        return nullptr;
    }
    spSkeletonData* data =
        spSkeletonBinary_readSkeletonData(self, reinterpret_cast<const unsigned char*>(binary), length);
    _spFree(binary);
    return data;
}
