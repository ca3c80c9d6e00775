// The editor's own export holds the same skeleton as JSON and as .skel. Converting its JSON with our writer
// must give the editor's binary: every byte the same except floats, which the JSON rounds (positions to two
// decimals), so only there a small difference is allowed.
#include "tools/skelgen/KeyOrder.h"
#include "tools/skelgen/SkeletonBinary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(VELMORA_FIXTURES_DIR) / "spine-3.6";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

float FloatAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v = v << 8 | bytes[offset + i];
    }
    return std::bit_cast<float>(v);
}

std::string Around(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::string text;
    const std::size_t from = offset < 24 ? 0 : offset - 24;
    for (std::size_t i = from; i < std::min(bytes.size(), offset + 24); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += (i == offset ? "[" : " ") + std::string(hex);
    }
    return text;
}

TEST(SkeletonBinaryFixture, ConvertsTheEditorsJsonToTheEditorsBinary) {
    if (!std::filesystem::exists(kFixtures / "spineboy-ess.json")) {
        GTEST_SKIP() << "no editor export in " << kFixtures;
    }
    const std::string json = ReadFile(kFixtures / "spineboy-ess.json");
    const std::string skel = ReadFile(kFixtures / "spineboy-ess.skel");
    const std::vector<std::uint8_t> expected(skel.begin(), skel.end());

    std::vector<std::uint8_t> written;
    std::vector<std::size_t> floats;
    std::string error;
    KeyOrder order = KeyOrder::Scan(json);
    // Where the editor's binary lists named entries in an order its JSON does not show.
    order.Set("/skins/default/muzzle", {"muzzle04", "muzzle01", "muzzle02", "muzzle03"});
    ASSERT_TRUE(SkeletonBinary::Convert(json, order, written, error, &floats)) << error;

    std::size_t next = 0;
    float worst = 0.0f;
    for (std::size_t i = 0; i < std::min(written.size(), expected.size()); ++i) {
        if (next < floats.size() && floats[next] == i && i + 4 <= expected.size()) {
            const float ours = FloatAt(written, i);
            const float theirs = FloatAt(expected, i);
            const float difference = std::abs(ours - theirs);
            worst = std::max(worst, difference);
            ASSERT_LE(difference, 0.005f + 1e-5f * std::abs(theirs))
                << "float at offset " << i << ": ours " << ours << ", the editor's " << theirs << "\n"
                << Around(expected, i);
            ++next;
            i += 3;
            continue;
        }
        ASSERT_EQ(written[i], expected[i]) << "byte at offset " << i << "\nours:   " << Around(written, i)
                                           << "\ntheirs: " << Around(expected, i);
    }
    EXPECT_EQ(written.size(), expected.size());
    RecordProperty("largest float difference", std::to_string(worst));
}

} // namespace
