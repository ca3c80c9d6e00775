// Bad files: missing, truncated, of another version, not a skeleton at all. Every case answers null with a
// message and reads nothing outside the given bytes (the sanitizer build checks that).
#include "tests/engine/spineintegration/runtime/RuntimeTestSupport.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace spine_test;

namespace {

// Loads the atlas and both skeleton exports afresh for each test, so a case may damage its copy
// freely. The tests hand these bytes to the readers whole, cut or altered, and expect null
// together with a message. The atlas stays alive in the fixture because the skeleton readers
// resolve their regions in it.
class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fixtureFolder();
        if (folder_.empty()) {
            // Skipping in SetUp also keeps the test body from running, so a machine without the
            // export reports skipped tests rather than failures.
            GTEST_SKIP() << "the editor export is not in ../shared/fixtures/spine-3.6 on this machine";
        }
        resetCallbacks();
        atlas_.reset(spAtlas_createFromFile((folder_ + "/spineboy.atlas").c_str(), nullptr));
        ASSERT_NE(atlas_, nullptr);
        skel_ = readBytes(folder_ + "/spineboy-ess.skel");
        json_ = readBytes(folder_ + "/spineboy-ess.json");
        // An empty file must stop the test here. The loop over cut lengths would otherwise run
        // zero times and prove nothing.
        ASSERT_FALSE(skel_.empty());
        ASSERT_FALSE(json_.empty());
    }

    std::string folder_;
    AtlasPtr atlas_;
    std::vector<unsigned char> skel_, json_;
};

// Works for binary data as well as text, since std::string keeps zero bytes. Only the first
// occurrence changes. In the binary export the replacement should have the same length, as
// "3.6.32" and "3.8.99" do, or the data after it would shift.
std::vector<unsigned char> replaced(std::vector<unsigned char> bytes, const std::string& from,
                                    const std::string& to) {
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT_NE records the failure but does not stop the function, so this return is needed
    // before substr is called with npos.
    if (at == std::string::npos) {
        return bytes;
    }
    std::string changed = text.substr(0, at) + to + text.substr(at + from.size());
    return std::vector<unsigned char>(changed.begin(), changed.end());
}

} // namespace

TEST_F(BadInput, FilesThatCannotBeReadGiveNull) {
    EXPECT_EQ(spAtlas_createFromFile((folder_ + "/missing.atlas").c_str(), nullptr), nullptr);
    std::string error;
    EXPECT_EQ(readBinaryFile(atlas_.get(), folder_ + "/missing.skel", &error), nullptr);
    EXPECT_NE(error.find("unable to read skeleton file"), std::string::npos) << error;
    EXPECT_EQ(readJsonFile(atlas_.get(), folder_ + "/missing.json", &error), nullptr);
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

TEST_F(BadInput, SkeletonsNamingRegionsTheAtlasLacksFail) {
    const char* const oneRegion =
        "\npage.png\nsize: 8,8\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
        "torso\n  rotate: false\n  xy: 0, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n"
        "  index: -1\n";
    // This atlas holds a single region, "torso", so the intact skeleton fails at the first
    // attachment that names another one. The bytes are good, which leaves the region lookup as the
    // cause.
    AtlasPtr small(spAtlas_create(oneRegion, static_cast<int>(std::strlen(oneRegion)), "", nullptr));
    ASSERT_NE(small, nullptr);
    std::string error;
    EXPECT_EQ(readBinary(small.get(), skel_, &error), nullptr);
    EXPECT_NE(error.find("Region not found"), std::string::npos) << error;
}

TEST_F(BadInput, TableOfDamagedSkeletons) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        bool binary;
        const char* message; // part of the reader's error
    };
    std::vector<unsigned char> hugeBoneCount = skel_;
    // The bone count follows the header; make it a five-byte varint of about 2^31.
    const std::size_t headerEnd = 1 + 27 + 1 + 6 + 4 + 4 + 1 + 4 + 1 + 9;
    // The sum above gives offset 58. Checking that the byte there is 19 proves that the patch hits
    // the bone count; with a different export it would damage some other field.
    ASSERT_EQ(hugeBoneCount[headerEnd], 19);
    hugeBoneCount[headerEnd] = 0xFF;
    // The first byte is overwritten and four more are inserted behind it, giving FF FF FF FF 07.
    // Each byte carries seven bits, lowest first: 0x0FFFFFFF + (7 << 28) = 0x7FFFFFFF, the largest
    // signed 32-bit value. It is therefore not negative, and it must be refused because the data
    // cannot hold that many bones.
    hugeBoneCount.insert(hugeBoneCount.begin() + static_cast<long>(headerEnd) + 1, {0xFF, 0xFF, 0xFF, 0x07});
    const std::vector<unsigned char> png = readBytes(folder_ + "/spineboy.png");

    const Case cases[] = {
        {"binary of another version", replaced(skel_, "3.6.32", "3.8.99"), true, "is not 3.6"},
        {"JSON of another version", replaced(json_, "\"3.6.32\"", "\"3.7.94\""), false, "is not 3.6"},
        {"a count running past the end", hugeBoneCount, true, "runs past the end"},
        {"an image passed as binary skeleton", png, true, ""},
        {"JSON passed as binary skeleton", json_, true, ""},
        {"binary passed as JSON skeleton", skel_, false, ""},
        {"empty binary", {}, true, "empty"},
        {"JSON that is not a skeleton", {'[', '1', ']'}, false, "not a skeleton"},
        {"JSON naming an unknown parent bone",
         replaced(json_, "\"parent\": \"hip\"", "\"parent\": \"nobody\""), false, "parent bone not found"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The two readers take different input, bytes for binary and a string for JSON, so the
        // flag picks the reader and the conversion. It names the reader to use and not the real
        // format, which lets a case feed one format to the other reader.
        const DataPtr data =
            c.binary ? readBinary(atlas_.get(), c.bytes, &error)
                     : readJson(atlas_.get(), std::string(c.bytes.begin(), c.bytes.end()), &error);
        EXPECT_EQ(data, nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(BadInput, TheBinaryExportCutAtEveryLengthIsRefused) {
    // Covers each proper prefix, from no bytes up to all but the last one. The prefix is copied to
    // a vector of its own, so the reader is not handed the rest of the file behind the cut.
    for (std::size_t length = 0; length < skel_.size(); ++length) {
        const std::vector<unsigned char> cut(skel_.begin(), skel_.begin() + static_cast<long>(length));
        std::string error;
        // ASSERT stops at the first bad length; EXPECT could repeat the same failure for thousands
        // of cuts.
        ASSERT_EQ(readBinary(atlas_.get(), cut, &error), nullptr) << "cut at " << length;
        ASSERT_FALSE(error.empty()) << "cut at " << length;
    }
    // This is the control: without it, a reader that refused everything would pass the loop above.
    EXPECT_NE(readBinary(atlas_.get(), skel_), nullptr) << "the whole file still reads";
}

TEST_F(BadInput, TheJsonExportCutAtManyLengthsIsRefused) {
    const std::string text(json_.begin(), json_.end());
    // The closing brace is the last character that matters.
    const std::size_t end = text.find_last_of('}');
    // Every 37th length is tried, 0, 37, 74 and so on, which keeps the run short. Each cut falls
    // before the final brace, so the outermost object is never closed.
    for (std::size_t length = 0; length < end; length += 37) {
        std::string error;
        ASSERT_EQ(readJson(atlas_.get(), text.substr(0, length), &error), nullptr) << "cut at " << length;
        ASSERT_FALSE(error.empty());
    }
}

TEST_F(BadInput, TheAtlasCutAtEveryLengthNeverReadsOutside) {
    const std::vector<unsigned char> atlasText = readBytes(folder_ + "/spineboy.atlas");
    int refused = 0, read = 0;
    for (std::size_t length = 0; length < atlasText.size(); ++length) {
        // A private buffer of exactly `length` bytes: no terminator to lean on.
        std::unique_ptr<char[]> cut(new char[length + 1]);
        std::memcpy(cut.get(), atlasText.data(), length);
        spAtlas* atlas = spAtlas_create(cut.get(), static_cast<int>(length), "", nullptr);
        // Unlike a skeleton, a cut atlas may still be valid, for example when the cut falls right
        // after a complete region. Either outcome is accepted here, but whatever was read must be
        // consistent.
        if (atlas) {
            ++read;
            // What was read is whole: every region has its page and a size inside it.
            for (const spAtlasRegion* region = atlas->regions; region; region = region->next) {
                EXPECT_NE(region->page, nullptr);
                EXPECT_LE(region->u2, 1.0f);
            }
        } else {
            ++refused;
        }
        spAtlas_dispose(atlas);
    }
    // Both outcomes have to occur at least once, otherwise one branch of the loop was never
    // exercised.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

TEST(BadAtlas, APageWithoutAKnownSizeIsRefused) {
    resetCallbacks();
    const char* const noSize =
        "\npage.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nr\n  xy: 0, 0\n  size: 8, 8\n";
    EXPECT_EQ(spAtlas_create(noSize, static_cast<int>(std::strlen(noSize)), "", nullptr), nullptr)
        << "no size line and no texture size: texture coordinates cannot be computed";
    // The same text is read again, now with an 8 x 8 texture to take the size from. The refusal
    // above is thus tied to the unknown size and not to another fault in the text.
    callbacks().textureWidth = 8;
    callbacks().textureHeight = 8;
    spAtlas* atlas = spAtlas_create(noSize, static_cast<int>(std::strlen(noSize)), "", nullptr);
    EXPECT_NE(atlas, nullptr) << "the texture supplies the size";
    spAtlas_dispose(atlas);
    resetCallbacks();
}

TEST(BadAtlas, MalformedNumbersAreRefused) {
    resetCallbacks();
    // The cases are a size that is not a number, a place with one number instead of two, a
    // negative region height, and an offset of 99999999999, which exceeds the 32-bit maximum of
    // 2147483647.
    const char* const cases[] = {
        "\np.png\nsize: 8,x\n",
        "\np.png\nsize: 8,8\nr\n  xy: 1\n",
        "\np.png\nsize: 8,8\nr\n  size: 4, -3\n",
        "\np.png\nsize: 8,8\nr\n  offset: 99999999999, 1\n",
    };
    for (const char* text : cases) {
        EXPECT_EQ(spAtlas_create(text, static_cast<int>(std::strlen(text)), "", nullptr), nullptr) << text;
    }
}
