// The editor's real exports posed frame by frame through every animation in turn (cross-fades of 0.2 s,
// the last one queued), checked against the poses and listener calls its own runtime wrote for the same
// calls: every world vertex and colour within 0.01, every notification exactly, both file forms.
#include "tests/engine/spineintegration/runtime/RuntimeTestSupport.h"
#include "tests/support/SharedFixtures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace spine_test;

namespace {

// The reference lines are split at whitespace, so a name has to stay one word: "front foot"
// becomes "front_foot". A null name becomes "-" so that the word count of the line does not
// change.
std::string underscored(const char* name) {
    std::string text = name ? name : "-";
    for (char& c : text) {
        if (c == ' ') {
            c = '_';
        }
    }
    return text;
}

// Records what the listener hears and the poses, in the reference's line format.
struct Recorder {
    std::vector<std::string> lines;
    // Counts on through all animations without a reset, so the first pose of the second animation
    // is frame 45. The listener reads it too, which ties each notification to the step that raised
    // it.
    int frame = 0;

    void add(const std::string& line) { lines.push_back(line); }

    // Walks the draw order, so the index written is the draw position and a change of draw order
    // shows up as a difference. The buffer is scratch space kept between calls. Regions write 8
    // floats without growing it, so the caller must pass at least that many.
    void pose(const spSkeleton* skeleton, std::vector<float>& vertices) {
        for (int i = 0; i < skeleton->slotsCount; ++i) {
            const spSlot* slot = skeleton->drawOrder[i];
            spAttachment* attachment = slot->attachment;
            int count = 0;
            if (attachment && attachment->type == SP_ATTACHMENT_REGION) {
                count = 8;
                spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(attachment),
                                                        slot->bone, vertices.data(), 0, 2);
            } else if (attachment && (attachment->type == SP_ATTACHMENT_MESH ||
                                      attachment->type == SP_ATTACHMENT_LINKED_MESH)) {
                // Plain and linked meshes both begin with the vertex attachment, which makes this
                // one cast valid for the two types.
                auto* mesh = reinterpret_cast<spVertexAttachment*>(attachment);
                count = mesh->worldVerticesLength;
                // Only ever grows. The data pointer is taken after this, because growing may move
                // the storage.
                vertices.resize(std::max<std::size_t>(vertices.size(), static_cast<std::size_t>(count)));
                spVertexAttachment_computeWorldVertices(mesh, const_cast<spSlot*>(slot), 0, count,
                                                        vertices.data(), 0, 2);
            } else {
                // Empty slots and attachments of other types, such as clipping or bounding boxes,
                // leave no line.
                continue;
            }
            std::string line = "V " + std::to_string(frame) + " " + std::to_string(i) + " " +
                               underscored(slot->data->name) + " " + underscored(attachment->name);
            char number[32];
            for (int k = 0; k < count; ++k) {
                std::snprintf(number, sizeof number, " %.3f", static_cast<double>(vertices[k]));
                line += number;
            }
            const spColor& c = slot->color;
            // Four channels between 0 and 1 take 26 characters and the terminator, which fits the
            // 32 bytes.
            std::snprintf(number, sizeof number, " C %.3f %.3f %.3f %.3f", static_cast<double>(c.r),
                          static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
            lines.push_back(line + number);
        }
    }
};

// Needs userData to point to a Recorder, as record() sets it. The event is read for
// SP_ANIMATION_EVENT alone, since the other notifications carry none. The type is written as its
// enum number, so the enum's order is part of the format.
void listen(spAnimationState* state, spEventType type, spTrackEntry* entry, spEvent* event) {
    auto* recorder = static_cast<Recorder*>(state->userData);
    recorder->add("E " + std::to_string(recorder->frame) + " " + std::to_string(static_cast<int>(type)) +
                  " " + underscored(entry->animation->name) + " " +
                  (type == SP_ANIMATION_EVENT ? underscored(event->data->name) : std::string("-")));
}

// The reference's sequence of calls, recorded.
std::vector<std::string> record(spSkeletonData* data) {
    Recorder recorder;
    recorder.add("S bones " + std::to_string(data->bonesCount) + " slots " +
                 std::to_string(data->slotsCount) + " skins " + std::to_string(data->skinsCount) +
                 " animations " + std::to_string(data->animationsCount) + " events " +
                 std::to_string(data->eventsCount) + " ik " + std::to_string(data->ikConstraintsCount) +
                 " transform " + std::to_string(data->transformConstraintsCount) + " path " +
                 std::to_string(data->pathConstraintsCount));
    spBone_setYDown(0);
    spSkeleton* skeleton = spSkeleton_create(data);
    spAnimationStateData* stateData = spAnimationStateData_create(data);
    stateData->defaultMix = 0.2f;
    spAnimationState* state = spAnimationState_create(stateData);
    state->userData = &recorder;
    state->listener = listen;
    // The skin is chosen before the setup pose is applied, because the setup pose looks up each
    // slot's attachment through the current skin.
    if (data->skinsCount > 1) {
        spSkeleton_setSkin(skeleton, data->skins[1]);
    }
    spSkeleton_setToSetupPose(skeleton);
    std::vector<float> vertices(1024);
    for (int a = 0; a < data->animationsCount; ++a) {
        // The last animation is queued unless it is the only one. The entry before it has by then
        // run 45 steps of 1/30 s, or 1.5 s, well past the 0.1 s delay, so the queued one is
        // already due.
        if (a == data->animationsCount - 1 && a != 0) {
            spAnimationState_addAnimation(state, 0, data->animations[a], 1, 0.1f);
        } else {
            spAnimationState_setAnimation(state, 0, data->animations[a], 1);
        }
        for (int f = 0; f < 45; ++f, ++recorder.frame) {
            // The order matters: update advances the time and switches entries, apply writes the
            // local pose, and only then can the world transforms that the vertices depend on be
            // computed.
            spSkeleton_update(skeleton, 1 / 30.f);
            spAnimationState_update(state, 1 / 30.f);
            spAnimationState_apply(state, skeleton);
            spSkeleton_updateWorldTransform(skeleton);
            // Steps 0, 5 and so on to 40 are written, nine poses for each animation, while
            // notifications are recorded at every step.
            if (f % 5 == 0) {
                recorder.pose(skeleton, vertices);
            }
        }
    }
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(stateData);
    spSkeleton_dispose(skeleton);
    return recorder.lines;
}

std::vector<std::string> tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string token; in >> token;) {
        result.push_back(token);
    }
    return result;
}

// Empty when the lines agree: E and S lines word for word, V lines with every number within 0.01.
std::string difference(const std::string& ours, const std::string& theirs) {
    // Splitting first makes the amount of whitespace irrelevant, including a carriage return left
    // at the end of a line.
    const std::vector<std::string> a = tokens(ours), b = tokens(theirs);
    // Equal word counts are required here, so the loop below can index both lists with one
    // counter.
    if (a.size() != b.size() || a.empty() || a[0] != b[0]) {
        return "different lines";
    }
    // A V line starts with five words: V, frame, draw position, slot and attachment. For the other
    // kinds the limit is the whole line, so no word is treated as a number.
    const std::size_t firstNumber = a[0] == "V" ? 5 : a.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The C before the colour stands among the numbers, at word 13 for a region (5 + 8), and
        // is compared as text.
        if (i < firstNumber || a[i] == "C") {
            if (a[i] != b[i]) {
                return "word " + std::to_string(i) + " differs";
            }
        } else if (std::fabs(std::strtod(a[i].c_str(), nullptr) - std::strtod(b[i].c_str(), nullptr)) >
                   0.01) {
            return "number " + std::to_string(i) + " differs by more than 0.01";
        }
    }
    return {};
}

// A file that cannot be opened gives an empty list, which the test rejects. Blank lines are
// dropped, so reported line numbers count the remaining lines.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The skeleton file's name; ".skel" is read by the binary reader, the rest by the JSON reader.
class FixturePoses : public ::testing::TestWithParam<std::string> {};

TEST_P(FixturePoses, MatchTheEditorsRuntimeFrameByFrame) {
    VELMORA_SHARED_FIXTURE_OR_SKIP(skeletonFile, "spine-3.6/" + GetParam());
    const bool binary = skeletonFile.extension() == ".skel";
    const std::string folder = skeletonFile.parent_path().string();
    // Settings left in the shared log by an earlier test would otherwise reach the texture
    // callback when the atlas loads.
    resetCallbacks();
    // Declared before the skeleton data and so destroyed after it, since the attachments refer to
    // the atlas regions.
    AtlasPtr atlas(spAtlas_createFromFile((folder + "/spineboy.atlas").c_str(), nullptr));
    ASSERT_NE(atlas, nullptr);
    std::string error;
    DataPtr data = binary ? readBinaryFile(atlas.get(), skeletonFile.string(), &error)
                          : readJsonFile(atlas.get(), skeletonFile.string(), &error);
    ASSERT_NE(data, nullptr) << error;

    const std::vector<std::string> ours = record(data.get());
    const std::vector<std::string> theirs = readLines(skeletonFile.string() + ".poses.txt");
    ASSERT_FALSE(theirs.empty());
    int reported = 0;
    std::size_t mismatches = 0;
    // Runs to the longer list, and the "(none)" filler never matches a recorded line, so missing
    // and surplus lines count as mismatches. Lines are paired by position, so one extra line can
    // make those after it differ too.
    for (std::size_t i = 0; i < std::max(ours.size(), theirs.size()); ++i) {
        const std::string a = i < ours.size() ? ours[i] : "(none)",
                          b = i < theirs.size() ? theirs[i] : "(none)";
        const std::string why = difference(a, b);
        if (why.empty()) {
            continue;
        }
        ++mismatches;
        // Prints the first five mismatches, cut to 400 characters a side, while the total is still
        // checked below.
        if (reported++ < 5) {
            ADD_FAILURE() << "line " << i + 1 << ": " << why << "\nours:   " << a.substr(0, 400)
                          << "\ntheirs: " << b.substr(0, 400);
        }
    }
    EXPECT_EQ(mismatches, 0u) << "of " << theirs.size() << " lines";
}

INSTANTIATE_TEST_SUITE_P(EditorExports, FixturePoses,
                         ::testing::Values("spineboy-ess.skel", "spineboy-pro.skel", "spineboy-pro.json"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores. Keeping
                             // the extension keeps them unique: spineboy_pro_skel and
                             // spineboy_pro_json.
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-' || c == '.') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

} // namespace
