// Our runtime reads each committed skeleton twice, from its JSON document and from the binary skelgen wrote
// from it, and both must give the same skeleton: the same names in the same order, and, frame by frame
// through every animation and every skin, the same bone transforms, world vertices, slot colours and events.
// The run cycle is also checked in the world it makes: the leg reaches its foot target, so a planted foot
// stays put.
#include "spine/spine.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSpine = std::filesystem::path(VELMORA_SOURCE_DIR) / "demo" / "Spine";

const std::filesystem::path kBench =
    std::filesystem::path(VELMORA_SOURCE_DIR) / "tools" / "bench" / "skeletons";

// Paths without an extension; Loaded adds .atlas, .json and .skel to each, so all three files must
// lie side by side under one name.
const std::filesystem::path kSkeletons[] = {
    kSpine / "Ysel",          kSpine / "Ysel_NoLantern",     kSpine / "LanternPlant",
    kSpine / "PlatformPlant", kSpine / "PlatformPlantRoots", kSpine / "CurtainPlant",
    kSpine / "BouncePlant",   kSpine / "BouncePlantBase",    kBench / "Thicket"};

// Owns one atlas and the two skeleton data read against it. Skeletons made from the data only
// point into it, so a Loaded must outlive them; the tests declare it first, which makes it the
// last to be destroyed. Callers check error before using the pointers.
struct Loaded {
    spAtlas* atlas = nullptr;
    spSkeletonData* json = nullptr;
    spSkeletonData* binary = nullptr;
    std::string error;

    explicit Loaded(const std::filesystem::path& path) {
        const std::string base = path.string();
        atlas = spAtlas_createFromFile((base + ".atlas").c_str(), nullptr);
        if (atlas == nullptr) {
            error = "no atlas";
            // Without an atlas neither reader can resolve its attachments, so both data pointers
            // stay null.
            return;
        }
        spSkeletonJson* jsonReader = spSkeletonJson_create(atlas);
        json = spSkeletonJson_readSkeletonDataFile(jsonReader, (base + ".json").c_str());
        if (json == nullptr) {
            // The message belongs to the reader, so it is copied into a string before the reader
            // is disposed of.
            error = std::string("JSON: ") + (jsonReader->error ? jsonReader->error : "?");
        }
        spSkeletonJson_dispose(jsonReader);
        spSkeletonBinary* binaryReader = spSkeletonBinary_create(atlas);
        binary = spSkeletonBinary_readSkeletonDataFile(binaryReader, (base + ".skel").c_str());
        if (binary == nullptr) {
            // Appended rather than assigned, so that when both formats fail the test shows both
            // messages.
            error += std::string(" binary: ") + (binaryReader->error ? binaryReader->error : "?");
        }
        spSkeletonBinary_dispose(binaryReader);
    }
    // The data go before the atlas because their attachments refer to its regions. The null checks
    // cover a load that stopped part of the way.
    ~Loaded() {
        if (json != nullptr) {
            spSkeletonData_dispose(json);
        }
        if (binary != nullptr) {
            spSkeletonData_dispose(binary);
        }
        if (atlas != nullptr) {
            spAtlas_dispose(atlas);
        }
    }
    // A copy would hold the same raw pointers and dispose of them a second time.
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
};

using SkeletonPtr = std::unique_ptr<spSkeleton, void (*)(spSkeleton*)>;

// The skeleton has its own bones and slots but shares the data, which the deleter leaves alone.
SkeletonPtr Make(spSkeletonData* data) {
    return SkeletonPtr(spSkeleton_create(data), spSkeleton_dispose);
}

// Every float that drawing reads: bone transforms, then per slot its colour and the world vertices of what it
// shows.
std::vector<float> Pose(spSkeleton* skeleton) {
    // The result is one flat list, so two poses can be compared value by value. Six floats per
    // bone come first: value 13 belongs to bone 2 and is its b, since 13 is 2 * 6 + 1. The slots
    // follow, with a length that depends on what they show.
    std::vector<float> out;
    for (int i = 0; i < skeleton->bonesCount; ++i) {
        const spBone* b = skeleton->bones[i];
        out.insert(out.end(), {b->a, b->b, b->c, b->d, b->worldX, b->worldY});
    }
    std::vector<float> vertices(1000);
    for (int i = 0; i < skeleton->slotsCount; ++i) {
        // Slots are taken in draw order and begin with their own index, so a difference in order
        // alone already makes two poses differ.
        spSlot* slot = skeleton->drawOrder[i];
        out.insert(out.end(), {static_cast<float>(slot->data->index), slot->color.r, slot->color.g,
                               slot->color.b, slot->color.a});
        spAttachment* attachment = slot->attachment;
        if (attachment == nullptr) {
            // Marks an empty slot with a number no attachment type has, so that it cannot match a
            // slot that shows something.
            out.push_back(-1.0f);
            continue;
        }
        // For types other than regions and meshes this number is all that is recorded.
        out.push_back(static_cast<float>(attachment->type));
        if (attachment->type == SP_ATTACHMENT_REGION) {
            spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(attachment),
                                                    slot->bone, vertices.data(), 0, 2);
            // A region is a quad: four corners with x and y each.
            out.insert(out.end(), vertices.begin(), vertices.begin() + 8);
        } else if (attachment->type == SP_ATTACHMENT_MESH) {
            auto* mesh = reinterpret_cast<spVertexAttachment*>(attachment);
            // worldVerticesLength counts floats, not points, so a mesh of 600 points needs 1200
            // and makes the buffer grow. It never shrinks, which keeps room for the regions that
            // follow.
            vertices.resize(std::max<std::size_t>(vertices.size(), mesh->worldVerticesLength));
            spVertexAttachment_computeWorldVertices(mesh, slot, 0, mesh->worldVerticesLength, vertices.data(),
                                                    0, 2);
            out.insert(out.end(), vertices.begin(), vertices.begin() + mesh->worldVerticesLength);
        }
    }
    return out;
}

// Poses the skeleton at one time, independently of earlier calls: the reset removes what the
// previous animation left, the timelines set local values, and the world transforms are computed
// from those last. Pose and the leg checks read world values, so without the final step they would
// see the frame before.
void Apply(spSkeleton* skeleton, const spAnimation* animation, float lastTime, float time,
           std::vector<spEvent*>* events) {
    spSkeleton_setToSetupPose(skeleton);
    // The runtime writes event pointers into this buffer without being told its size, so a single
    // call may fire no more than 64 events.
    std::vector<spEvent*> fired(64);
    int count = 0;
    spAnimation_apply(animation, skeleton, lastTime, time, 0, events ? fired.data() : nullptr, &count, 1.0f,
                      SP_MIX_POSE_SETUP, SP_MIX_DIRECTION_IN);
    if (events != nullptr) {
        // The pointers still belong to the animation and are valid only as long as its data.
        events->assign(fired.begin(), fired.begin() + count);
    }
    spSkeleton_updateWorldTransform(skeleton);
}

TEST(SkeletonRoundTrip, BinaryAndJsonGiveTheSameSkeletons) {
    for (const std::filesystem::path& path : kSkeletons) {
        const std::string name = path.filename().string();
        const Loaded loaded(path);
        ASSERT_TRUE(loaded.error.empty()) << name << ": " << loaded.error;
        const spSkeletonData* j = loaded.json;
        const spSkeletonData* b = loaded.binary;
        // Counts are asserted before each loop, because the loop indexes both arrays with the same
        // i.
        ASSERT_EQ(j->bonesCount, b->bonesCount) << name;
        for (int i = 0; i < j->bonesCount; ++i) {
            EXPECT_STREQ(j->bones[i]->name, b->bones[i]->name) << name;
        }
        ASSERT_EQ(j->slotsCount, b->slotsCount) << name;
        for (int i = 0; i < j->slotsCount; ++i) {
            EXPECT_STREQ(j->slots[i]->name, b->slots[i]->name) << name;
        }
        ASSERT_EQ(j->skinsCount, b->skinsCount) << name;
        ASSERT_EQ(j->eventsCount, b->eventsCount) << name;
        ASSERT_EQ(j->ikConstraintsCount, b->ikConstraintsCount) << name;
        ASSERT_EQ(j->animationsCount, b->animationsCount) << name;

        const SkeletonPtr js = Make(loaded.json);
        const SkeletonPtr bs = Make(loaded.binary);
        for (int s = 0; s < j->skinsCount; ++s) {
            const char* skin = j->skins[s]->name;
            // Skins and animations of the binary are looked up by name, so a missing one stops the
            // test here instead of being posed as null.
            ASSERT_NE(spSkeletonData_findSkin(b, skin), nullptr) << name << ": skin " << skin;
            // The skin stays set for all the animations below; the reset in Apply then takes the
            // slots' setup attachments from it.
            spSkeleton_setSkinByName(js.get(), skin);
            spSkeleton_setSkinByName(bs.get(), skin);
            for (int a = 0; a < j->animationsCount; ++a) {
                const spAnimation* ja = j->animations[a];
                const spAnimation* ba = spSkeletonData_findAnimation(b, ja->name);
                ASSERT_NE(ba, nullptr) << name << ": " << ja->name;
                EXPECT_FLOAT_EQ(ja->duration, ba->duration) << name << " " << ja->name;
                // Thirteen samples including both ends: an animation of 2.4 seconds is read at 0,
                // 0.2, 0.4 and so on up to 2.4.
                for (int step = 0; step <= 12; ++step) {
                    const float t = ja->duration * static_cast<float>(step) / 12.0f;
                    std::vector<spEvent*> jEvents;
                    std::vector<spEvent*> bEvents;
                    // Events fire when they lie after lastTime and no later than t. Starting from
                    // -1 includes an event at time 0 and collects everything up to t, so the last
                    // step compares all the events of the animation.
                    Apply(js.get(), ja, -1.0f, t, &jEvents);
                    Apply(bs.get(), ba, -1.0f, t, &bEvents);
                    const std::vector<float> jp = Pose(js.get());
                    const std::vector<float> bp = Pose(bs.get());
                    // Different attachments can give lists of different lengths, and these must
                    // agree before the values are compared by index.
                    ASSERT_EQ(jp.size(), bp.size()) << name << " " << skin << " " << ja->name << " at " << t;
                    for (std::size_t k = 0; k < jp.size(); ++k) {
                        // Stops at the first difference, as one wrong bone would otherwise report
                        // again for its children, its vertices and each later frame.
                        ASSERT_NEAR(jp[k], bp[k], 1e-3f)
                            << name << " " << skin << " " << ja->name << " at " << t << ", value " << k;
                    }
                    ASSERT_EQ(jEvents.size(), bEvents.size()) << name << " " << ja->name << " at " << t;
                    for (std::size_t e = 0; e < jEvents.size(); ++e) {
                        EXPECT_STREQ(jEvents[e]->data->name, bEvents[e]->data->name);
                        EXPECT_FLOAT_EQ(jEvents[e]->time, bEvents[e]->time);
                        EXPECT_EQ(jEvents[e]->intValue, bEvents[e]->intValue);
                    }
                }
            }
        }
    }
}

// While a foot is planted its leg reaches the target exactly, so the boot is where the animation puts it
// and slides back at the cycle's ground speed, not somewhere the leg happens to end, and the knee bends the
// way knees do.
TEST(SkeletonRoundTrip, TheRunCycleLegsReachTheirPlantedFeet) {
    for (const auto& [name, cycle] : {std::pair{"Ysel", "jog"}, std::pair{"Ysel_NoLantern", "Walk"}}) {
        const Loaded loaded(kSpine / name);
        ASSERT_TRUE(loaded.error.empty()) << name << ": " << loaded.error;
        // The binary alone is enough here, since the test above compares its poses with those of
        // the JSON.
        const SkeletonPtr skeleton = Make(loaded.binary);
        const spAnimation* animation = spSkeletonData_findAnimation(loaded.binary, cycle);
        ASSERT_NE(animation, nullptr) << name;
        // The front foot is planted in the first half of the cycle, the back foot in the second.
        for (const auto& [side, start] : {std::pair{"front", 0.0f}, std::pair{"back", 0.5f}}) {
            // Bones are found once for each side; Apply updates them in place, so the pointers
            // stay valid for all the steps.
            const spBone* shin = spSkeleton_findBone(skeleton.get(), (std::string("shin_") + side).c_str());
            const spBone* target =
                spSkeleton_findBone(skeleton.get(), (std::string("foot_target_") + side).c_str());
            ASSERT_TRUE(shin != nullptr && target != nullptr) << name;
            for (int step = 0; step <= 12; ++step) {
                // Covers half a cycle with both ends included. For a duration of 0.8 the front
                // foot is sampled from 0 to 0.4 and the back foot from 0.4 to 0.8.
                const float t = (start + static_cast<float>(step) / 24.0f) * animation->duration;
                // Equal times leave no span for events to fire in; only the pose matters here.
                Apply(skeleton.get(), animation, t, t, nullptr);
                const std::string where = std::string(name) + " " + side + " at " + std::to_string(t);
                // The shin's tip is its local point (length, 0) taken through the world matrix,
                // which needs just a and c. With the shin at (10, 52), a 0, c -1 and length 40,
                // the tip is at (10, 12).
                EXPECT_NEAR(shin->worldX + shin->a * shin->data->length, target->worldX, 0.5f) << where;
                EXPECT_NEAR(shin->worldY + shin->c * shin->data->length, target->worldY, 0.5f) << where;
                EXPECT_NEAR(target->worldY, 12.0f, 0.01f) << where << ": the foot left the ground";
                // Knees bend forward: the knee lies in front of the line from hip to ankle.
                const spBone* thigh = shin->parent;
                // The cross product of hip to ankle and hip to knee; its sign tells the side the
                // knee is on. With the hip at (0, 90), the target at (0, 12) and the knee at (10,
                // 50) it is 78 * 10 = 780; a knee at x -10 gives -780. A fully straight leg gives
                // 0 and fails too.
                const float cross = (target->worldX - thigh->worldX) * (shin->worldY - thigh->worldY) -
                                    (target->worldY - thigh->worldY) * (shin->worldX - thigh->worldX);
                EXPECT_GT(cross, 0.0f) << where << ": the knee bends backwards";
            }
        }
    }
}

} // namespace
