// The runtime's binary reader on a skeleton written by the project's own skeleton tool: distances scale with
// the loader's scale and nothing else does (angles, shear, factors, times); signed event integers come back
// with their sign.
#include "spine/spine.h"
#include "tools/skelgen/SkeletonBinary.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The numbers are chosen to tell the kinds apart: lengths, positions and translations must change
// with the scale, while shear and times must not. The event has its own default integer, -3, and
// each key carries another.
const char* const kDocument = R"({"skeleton": {"spine": "3.6.32"},
  "bones": [{"name": "root", "length": 10}, {"name": "arm", "parent": "root", "x": 4, "length": 7, "shearX": 5}],
  "events": {"step": {"int": -3}},
  "animations": {"move": {
    "bones": {"arm": {"translate": [{"time": 0, "x": 1, "y": -2}, {"time": 1, "x": 3, "y": 4}],
                      "shear": [{"time": 0, "x": 10, "y": -20}, {"time": 1, "x": 30, "y": 40}]}},
    "events": [{"time": 0.5, "name": "step", "int": -70000}, {"time": 0.75, "name": "step", "int": 65}]}}})";

// The scale has to be set before reading, because it is applied while the data is read. The binary
// reader is released here; the returned data belongs to the caller, who must dispose of it.
spSkeletonData* ReadAtScale(const std::vector<std::uint8_t>& bytes, float scale) {
    spSkeletonBinary* binary = spSkeletonBinary_create(nullptr);
    binary->scale = scale;
    spSkeletonData* data =
        spSkeletonBinary_readSkeletonData(binary, bytes.data(), static_cast<int>(bytes.size()));
    // The error text belongs to `binary`, so it is used before that is disposed of.
    EXPECT_NE(data, nullptr) << (binary->error ? binary->error : "");
    spSkeletonBinary_dispose(binary);
    return data;
}

// Gives the first timeline of the type, or null when there is none, so callers check the result
// before using it.
const spTimeline* TimelineOf(const spAnimation* animation, spTimelineType type) {
    for (int i = 0; i < animation->timelinesCount; ++i) {
        if (animation->timelines[i]->type == type) {
            return animation->timelines[i];
        }
    }
    return nullptr;
}

} // namespace

TEST(BinaryReader, ScalesDistancesOnlyAndReadsSignedEventIntegers) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(SkeletonBinary::Convert(kDocument, bytes, error)) << error;
    spSkeletonData* data = ReadAtScale(bytes, 2);
    ASSERT_NE(data, nullptr);
    const spBoneData* arm = data->bones[1];
    EXPECT_FLOAT_EQ(data->bones[0]->length, 20);
    EXPECT_FLOAT_EQ(arm->length, 14);
    EXPECT_FLOAT_EQ(arm->x, 8);
    EXPECT_FLOAT_EQ(arm->shearX, 5);
    const spAnimation* move = data->animations[0];
    const auto* translate = reinterpret_cast<const spBaseTimeline*>(TimelineOf(move, SP_TIMELINE_TRANSLATE));
    const auto* shear = reinterpret_cast<const spBaseTimeline*>(TimelineOf(move, SP_TIMELINE_SHEAR));
    ASSERT_NE(translate, nullptr);
    ASSERT_NE(shear, nullptr);
    // Frames lie flat as time, x, y. At scale 2 the translate key (1, 3, 4) becomes 1, 6, 8: the
    // time stays and the distances double. The shear key (1, 30, 40) comes back unchanged.
    const float translated[] = {0, 2, -4, 1, 6, 8}, sheared[] = {0, 10, -20, 1, 30, 40};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(translate->frames[i], translated[i]) << "translate " << i;
        EXPECT_FLOAT_EQ(shear->frames[i], sheared[i]) << "shear " << i;
    }
    EXPECT_EQ(data->events[0]->intValue, -3);
    const auto* events = reinterpret_cast<const spEventTimeline*>(TimelineOf(move, SP_TIMELINE_EVENT));
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->framesCount, 2);
    // The integer of the key wins over the event's default of -3.
    EXPECT_EQ(events->events[0]->intValue, -70000);
    EXPECT_EQ(events->events[1]->intValue, 65);
    spSkeletonData_dispose(data);
}
