// Damaged skeletons kept in the fuzz corpora (each built from one of the project's own skeletons): every one
// is refused where the damaged number is read, with the reader's message, before anything is sized or
// posed from it. The corpus replay runs the same files through reading and posing under the sanitizers.
#include "tests/engine/spineintegration/runtime/RuntimeTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace spine_test;

namespace {

const std::string kCorpora = std::string(VELMORA_SOURCE_DIR) + "/tools/fuzz/corpus/";

DataPtr readCorpusFile(const std::string& file, std::string& error) {
    const std::vector<unsigned char> bytes = readBytes(kCorpora + file);
    EXPECT_FALSE(bytes.empty()) << file;
    return file.ends_with(".skel") ? readBinary(nullptr, bytes, &error)
                                   : readJson(nullptr, std::string(bytes.begin(), bytes.end()), &error);
}

} // namespace

TEST(DamagedSkeletons, EachIsRefusedWhereTheBadNumberIsRead) {
    struct Case {
        const char* file;
        const char* message;
    } const cases[] = {
        {"skeleton_binary/damaged-draw-order-high-slot-first.skel", "draw order offsets out of order"},
        {"skeleton_json/damaged-draw-order-high-slot-first.json", "draw order offsets out of order"},
        {"skeleton_binary/damaged-draw-order-offset-overflow.skel", "draw order offset outside the slots"},
        {"skeleton_binary/damaged-hull-near-int-range.skel", "mesh torso has a hull outside its vertices"},
        {"skeleton_json/damaged-hull-near-int-range.json", "mesh torso has a hull outside its vertices"},
        {"skeleton_binary/damaged-nan-key-time.skel", "holds a number that is not finite (at byte "},
        {"skeleton_json/damaged-weight-bone-count-huge.json", "attachment torso has truncated weights"},
        {"skeleton_json/damaged-weight-bone-index-huge.json",
         "attachment torso is weighted to an unknown bone"},
        {"skeleton_json/damaged-number-beyond-float.json", "number out of range"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(readCorpusFile(c.file, error), nullptr) << c.file;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
    }
}

TEST(DamagedSkeletons, TheUndamagedSeedsRead) {
    // The seeds the damaged files were made from, and the one whose damage shows only when posed.
    for (const char* file : {"skeleton_binary/Ysel.skel", "skeleton_json/Ysel.json",
                             "skeleton_binary/damaged-tiny-animation-queued.skel",
                             "skeleton_json/damaged-tiny-animation-queued.json"}) {
        std::string error;
        EXPECT_NE(readCorpusFile(file, error), nullptr) << file << ": " << error;
    }
}
