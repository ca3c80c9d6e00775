// The parts of the binary layout that the editor export in the fixtures does not use (meshes, IK, deform,
// draw order, event values, colours), each checked against the bytes the layout prescribes, and the document
// faults the converter must name instead of writing a broken file.
#include "tools/skelgen/SkeletonBinary.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Expected bytes spelled in the format's primitives.
class Bytes {
public:
    Bytes& U8(std::uint8_t v) {
        out.push_back(v);
        return *this;
    }
    Bytes& Var(std::uint32_t v) {
        while (v >= 0x80) {
            U8(static_cast<std::uint8_t>((v & 0x7f) | 0x80));
            v >>= 7;
        }
        return U8(static_cast<std::uint8_t>(v));
    }
    Bytes& Zig(std::int32_t v) {
        return Var((static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31));
    }
    Bytes& I32(std::uint32_t v) { return U8(v >> 24).U8(v >> 16 & 0xff).U8(v >> 8 & 0xff).U8(v & 0xff); }
    Bytes& F(float v) { return I32(std::bit_cast<std::uint32_t>(v)); }
    Bytes& S16(std::uint16_t v) { return U8(v >> 8).U8(v & 0xff); }
    Bytes& Str(const std::string& s) {
        Var(static_cast<std::uint32_t>(s.size() + 1));
        out.insert(out.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Null() { return U8(0); }
    // A setup bone at the origin: parent (unless root), rotation, x, y, scales, shears, length, mode.
    Bytes& Bone(const std::string& name, int parent, float length = 0.0f) {
        Str(name);
        if (parent >= 0) {
            Var(static_cast<std::uint32_t>(parent));
        }
        return F(0).F(0).F(0).F(1).F(1).F(0).F(0).F(length).Var(0);
    }

    std::vector<std::uint8_t> out;
};

// Header without hash or nonessential data, then the bones "root" and "b" (length 10).
Bytes Start() {
    Bytes b;
    b.Null().Str("3.6.32").F(0).F(0).U8(0);
    b.Var(2).Bone("root", -1).Bone("b", 0, 10);
    return b;
}

const std::string kHead = R"("skeleton": {"spine": "3.6.32"},
    "bones": [{"name": "root"}, {"name": "b", "parent": "root", "length": 10}],)";

struct Case {
    const char* what;
    std::string json;
    Bytes expected;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;

    {
        Bytes e = Start();
        e.Var(1).Str("s").Var(1).I32(0x80ff40c0).I32(0x00102030).Str("m").Var(1); // slot, additive
        e.Var(0).Var(0).Var(0);                                                   // no constraints
        // Default skin: one slot, one weighted mesh of 3 vertices.
        e.Var(1).Var(0).Var(1).Str("m").Null().U8(2).Str("part").I32(0xffffffff).Var(3);
        e.F(0).F(0).F(1).F(0).F(0).F(1);
        e.Var(3).S16(0).S16(1).S16(2);
        e.U8(1);
        e.Var(1).Var(1).F(5).F(6).F(1);
        e.Var(2).Var(0).F(1).F(2).F(0.25f).Var(1).F(3).F(4).F(0.75f);
        e.Var(1).Var(1).F(-1).F(-2).F(1);
        e.Var(3);
        e.Var(0).Var(0).Var(0); // no skins, events, animations
        cases.push_back({"slot colours and a weighted mesh", "{" + kHead + R"(
            "slots": [{"name": "s", "bone": "b", "color": "80ff40c0", "dark": "102030", "attachment": "m",
                       "blend": "additive"}],
            "skins": {"default": {"s": {"m": {"type": "mesh", "path": "part", "uvs": [0,0, 1,0, 0,1],
                "triangles": [0, 1, 2], "hull": 3,
                "vertices": [1, 1, 5, 6, 1,  2, 0, 1, 2, 0.25, 1, 3, 4, 0.75,  1, 1, -1, -2, 1]}}}}
        })",
                         e});
    }
    {
        Bytes e = Start();
        e.Var(0);                                                                // slots
        e.Var(1).Str("leg").Var(2).Var(2).Var(0).Var(1).Var(1).F(0.5f).U8(0xff); // IK
        e.Var(0).Var(0);
        e.Var(0).Var(0); // default skin, skins
        e.Var(0);        // events
        e.Var(1).Str("a").Var(0).Var(0);
        e.Var(1).Var(0).Var(2).F(0).F(1).U8(0xff).U8(1).F(1).F(0).U8(1); // IK keys: stepped, then last
        e.Var(0).Var(0).Var(0).Var(0).Var(0);
        cases.push_back({"an IK constraint bending negatively and its timeline", "{" + kHead + R"(
            "ik": [{"name": "leg", "order": 2, "bones": ["root", "b"], "target": "b", "mix": 0.5,
                    "bendPositive": false}],
            "animations": {"a": {"ik": {"leg": [{"time": 0, "bendPositive": false, "curve": "stepped"},
                                                {"time": 1, "mix": 0}]}}}
        })",
                         e});
    }
    {
        Bytes e = Start();
        e.Var(2).Str("s").Var(1).I32(0xffffffff).I32(0xffffffff).Null().Var(0);
        e.Str("t").Var(0).I32(0xffffffff).I32(0xffffffff).Null().Var(0);
        e.Var(0).Var(0).Var(0);
        e.Var(1).Var(0).Var(1).Str("m").Null().U8(2).Null().I32(0xffffffff).Var(2).F(0).F(0).F(1).F(1);
        e.Var(0).U8(0).F(1).F(2).F(3).F(4).Var(2);
        e.Var(0);
        e.Var(1).Str("step").Zig(-3).F(1.5f).Str("x");
        e.Var(1).Str("a");
        e.Var(1).Var(0).Var(1).U8(1).Var(2).F(0).I32(0x11223344).U8(2).F(0.1f).F(0.2f).F(0.3f).F(0.4f);
        e.F(1).I32(0xffffffff);                               // slot colour keys
        e.Var(0).Var(0).Var(0).Var(0);                        // bones, ik, transform, path
        e.Var(1).Var(0).Var(1).Var(0).Var(1).Str("m").Var(2); // deform of m
        e.F(0).Var(2).Var(2).F(7).F(8).U8(0).F(1).Var(0);     // offset 2, then setup
        e.Var(1).F(0.5f).Var(1).Var(1).Var(0xffffffff);       // draw order: t moves -1
        e.Var(2).F(0).Var(0).Zig(-3).F(1.5f).U8(0);           // event with defaults
        e.F(1).Var(0).Zig(9).F(1.5f).U8(1).Str("y");          // event with own values
        cases.push_back({"colour, deform, draw order and event keys", "{" + kHead + R"(
            "slots": [{"name": "s", "bone": "b"}, {"name": "t", "bone": "root"}],
            "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0, 1,1], "triangles": [],
                      "vertices": [1, 2, 3, 4], "hull": 2}}}},
            "events": {"step": {"int": -3, "float": 1.5, "string": "x"}},
            "animations": {"a": {
                "slots": {"s": {"color": [{"time": 0, "color": "11223344", "curve": [0.1, 0.2, 0.3, 0.4]},
                                          {"time": 1}]}},
                "deform": {"default": {"s": {"m": [{"time": 0, "offset": 2, "vertices": [7, 8]},
                                                   {"time": 1}]}}},
                "drawOrder": [{"time": 0.5, "offsets": [{"slot": "t", "offset": -1}]}],
                "events": [{"time": 0, "name": "step"}, {"time": 1, "name": "step", "int": 9, "string": "y"}]
            }}
        })",
                         e});
    }
    return cases;
}

TEST(SkeletonBinary, WritesEachPartOfTheLayout) {
    for (const Case& c : Cases()) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(SkeletonBinary::Convert(c.json, bytes, error)) << c.what << ": " << error;
        ASSERT_EQ(bytes.size(), c.expected.out.size()) << c.what;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            ASSERT_EQ(bytes[i], c.expected.out[i]) << c.what << ": byte " << i;
        }
    }
}

TEST(SkeletonBinary, NamesWhatIsWrongWithADocument) {
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {R"({"skeleton": {"spine": "3.8.99"}})", "not 3.6"},
        {R"({"skeleton": {"spine": "3.6.32"}, "bones": [{"name": "root"}, {"name": "a", "parent": "x"}]})",
         "parent of bone \"a\": bone \"x\" does not exist"},
        {"{" + kHead + R"("slots": [{"name": "s", "bone": "nope"}]})",
         "bone of slot \"s\": \"nope\" does not exist"},
        {"{" + kHead + R"("slots": [{"name": "s", "bone": "b"}],
            "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0, 1,1], "triangles": [],
                      "vertices": [1, 0, 5, 6, 1, 9], "hull": 2}}}}})",
         "runs past the end"},
        {"{" + kHead + R"("slots": [{"name": "s", "bone": "b", "color": "red"}]})", "not 8 hex digits"},
        {"{" + kHead + R"("animations": {"a": {"events": [{"time": 0, "name": "boom"}]}}})",
         "event \"boom\" does not exist"},
        {"{" + kHead + R"("animations": {"a": {"bones": {"b": {"wiggle": [{"time": 0}]}}}}})",
         "unknown bone timeline \"wiggle\""},
        {"{" + kHead + R"("animations": {"a": {"bones": {"b": {"rotate": [{"time": 0, "curve": 3}]}}}}})",
         ""},
        {"not json", "not valid JSON"},
        // Past the reader's nesting limit: a message, not a throw out of the converter.
        {std::string(100000, '[') + std::string(100000, ']'),
         "not valid JSON: nested deeper than 2000 levels"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (c.message.empty()) {
            // A curve on the last key is never written, so a bad one there is harmless.
            EXPECT_TRUE(SkeletonBinary::Convert(c.json, bytes, error)) << error;
            continue;
        }
        EXPECT_FALSE(SkeletonBinary::Convert(c.json, bytes, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

} // namespace
