/*
 * Drives the writer through small documents and checks the finished file, mostly by parsing it
 * with jsoncpp directly, so that a mistake shared by the project's writer and reader cannot hide.
 * The usual path is to construct a Serializer on a scratch path, add properties, call Finalize and
 * then read the file. Some tests compare the raw text instead, where member order, exact
 * formatting or an empty file matters. The cursor tests pin down which object or array receives
 * the next value after a nested one is ended. The remaining ones cover files that cannot be
 * opened, repeated finalizing, non-finite numbers and documents nested too deeply.
 */
#include "engine/serialization/Serializer.h"

#include "engine/serialization/Deserializer.h"
#include "engine/serialization/JsonDocument.h"
#include "graphics/math/Vector2.h"
#include "graphics/math/Vector3.h"
#include "graphics/math/Vector4.h"
#include "tests/engine/serialization/ScratchFile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>
#include <limits>
#include <sstream>

namespace {

// The document as jsoncpp reads it back from the finished file.
Json::Value ReadDocument(const ScratchFile& file) {
    std::istringstream in(file.Read());
    Json::Value document;
    in >> document;
    return document;
}

// Turns expected JSON text into a value, so that comparisons ignore whitespace and the order of
// members.
Json::Value ParseJson(const std::string& text) {
    std::istringstream in(text);
    Json::Value document;
    in >> document;
    return document;
}

// The reference format: a default stream prints six significant digits and switches to an exponent
// for large and small numbers.
std::string Streamed(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

TEST(SerializerVectors, ComponentsArePrintedLikeADefaultStreamJoinedBySemicolons) {
    // A Vector4 holds the numbers for every case; `components` tells how many of them count and
    // which vector type is written.
    struct Case {
        Vector4 value;
        int components;
        const char* expected;
    };
    // The cases sit on both sides of the switch to exponents. 999999 has six digits and stays as
    // it is, while 1000001 needs seven and becomes 1e+06. 0.0001 is still printed plainly, but
    // 0.00001 becomes 1e-05.
    const Case cases[] = {
        {{100, 250.5f, 0, 0}, 3, "100;250.5;0"},
        {{0.1f, 2, 1000001, 0}, 3, "0.1;2;1e+06"},
        {{1234567, -0.5f, 0, 0}, 2, "1.23457e+06;-0.5"},
        {{0.0001f, 0.00001f, 999999, 0}, 3, "0.0001;1e-05;999999"},
        {{-3, 1.0f / 3.0f, 2.5e-7f, 65536}, 4, "-3;0.333333;2.5e-07;65536"},
        {{1, 2, 3, 4}, 4, "1;2;3;4"},
    };
    for (const Case& c : cases) {
        ScratchFile file("vec.json");
        {
            Serializer writer(file.Path());
            // Each branch picks another AddProperty overload, so all three vector types go through
            // the same checks.
            if (c.components == 2) {
                writer.AddProperty("v", Vector2(c.value.x, c.value.y));
            } else if (c.components == 3) {
                writer.AddProperty("v", Vector3(c.value.x, c.value.y, c.value.z));
            } else {
                writer.AddProperty("v", c.value);
            }
            writer.Finalize();
        }
        EXPECT_EQ(ReadDocument(file)["v"].asString(), c.expected);
    }
}

TEST(SerializerVectors, EveryComponentMatchesTheStreamFormatting) {
    // Values near the rounding limits: 999999.4 prints as 999999, but 999999.6 rounds up to 1e+06.
    // 16777217 has no exact float and is already stored as 16777216. Both zeros are listed because
    // the stream keeps the sign and prints "-0".
    const float values[] = {0.0f,      -0.0f,     1e-4f,       9.99999e-5f, 123456.0f,
                            999999.4f, 999999.6f, 1e6f,        3.14159265f, -2.71828f,
                            1e-38f,    3.4e38f,   16777217.0f, 0.5f,        7.0e-3f};
    // A component that overflows to infinity is written as 0 (see NonFiniteFloatsAreNeverWritten).
    const auto written = [](float v) { return Streamed(std::isfinite(v) ? v : 0.0f); };
    for (const float x : values) {
        ScratchFile file("vec.json");
        {
            Serializer writer(file.Path());
            // One value gives three components: itself, its negative and its triple. The triple of
            // 3.4e38 exceeds the float range and becomes infinity, which is the case `written`
            // maps to 0.
            writer.AddProperty("v", Vector3(x, -x, x * 3));
            writer.Finalize();
        }
        EXPECT_EQ(ReadDocument(file)["v"].asString(), written(x) + ";" + written(-x) + ";" + written(x * 3))
            << "component " << x;
    }
}

TEST(SerializerValues, EachTypeIsStoredInItsJsonForm) {
    ScratchFile file("values.json");
    {
        Serializer writer(file.Path());
        writer.AddProperty("i", -42);
        writer.AddProperty("f", 0.1f);
        writer.AddProperty("b", true);
        writer.AddProperty("s", std::string("text"));
        // A literal is a const char*, which C++ converts to bool in preference to std::string.
        // Without an overload that catches it, this property would be stored as true.
        writer.AddProperty("literal", "Player");
        writer.Finalize();
    }
    const Json::Value document = ReadDocument(file);
    EXPECT_TRUE(document["i"].isInt());
    EXPECT_EQ(document["i"].asInt(), -42);
    EXPECT_TRUE(document["f"].isDouble());
    // Exact equality is meant here: the float is widened to a double, about 0.10000000149, and the
    // file must carry enough digits to give that same double back.
    EXPECT_EQ(document["f"].asDouble(), static_cast<double>(0.1f));
    EXPECT_TRUE(document["b"].isBool());
    EXPECT_EQ(document["s"].asString(), "text");
    ASSERT_TRUE(document["literal"].isString()) << "a string literal must not turn into a bool";
    EXPECT_EQ(document["literal"].asString(), "Player");
}

TEST(SerializerValues, ASecondPropertyOfTheSameNameReplacesTheFirst) {
    ScratchFile file("replace.json");
    {
        Serializer writer(file.Path());
        writer.AddProperty("x", 1);
        // The second value also has another type, so the replacement must not depend on what was
        // stored before.
        writer.AddProperty("x", std::string("two"));
        writer.Finalize();
    }
    const Json::Value document = ReadDocument(file);
    EXPECT_EQ(document.size(), 1u);
    EXPECT_EQ(document["x"].asString(), "two");
}

// Byte order puts capitals before small letters, so "Zulu" precedes "alpha". "children" comes
// before "class Transform" because 'h' is less than 'l'.
TEST(SerializerText, MembersAreListedInByteOrderWhateverTheOrderOfAdding) {
    ScratchFile file("order.json");
    {
        Serializer writer(file.Path());
        writer.AddProperty("zeta", 1);
        writer.AddProperty("children", 2);
        writer.AddProperty("class Transform", 3);
        writer.AddProperty("Zulu", 4);
        writer.AddProperty("alpha", 5);
        writer.AddProperty("Alpha", 6);
        writer.Finalize();
    }
    const std::string text = file.Read();
    // The quotes belong to the search text, so a key is matched as a whole name and not as part of
    // a longer one.
    const char* order[] = {"\"Alpha\"",           "\"Zulu\"", "\"alpha\"", "\"children\"",
                           "\"class Transform\"", "\"zeta\""};
    // Zero works as the starting point because the opening brace comes before the first key, so
    // every key is found at a position above 0.
    std::size_t previous = 0;
    for (const char* key : order) {
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, previous) << key << " is out of order in\n" << text;
        previous = at;
    }
}

TEST(SerializerText, TheFileHoldsTheLibraryStreamOutputOfTheDocument) {
    ScratchFile file("text.json");
    {
        Serializer writer(file.Path());
        writer.AddProperty("a", 1);
        writer.StartObjectProperty("o");
        // 2.5 is exact both as float and as double, so the expected document can use a double
        // literal without a difference in the digits.
        writer.AddProperty("f", 2.5f);
        writer.EndObjectProperty();
        writer.Finalize();
    }
    Json::Value expected(Json::objectValue);
    expected["a"] = 1;
    expected["o"]["f"] = 2.5;
    std::ostringstream streamed;
    streamed << expected;
    // The whole text is compared, so indentation, line breaks and the end of the file have to
    // match what jsoncpp's stream operator gives.
    EXPECT_EQ(file.Read(), streamed.str());
}

TEST(SerializerFile, WithoutFinalizeTheFileIsCreatedEmpty) {
    ScratchFile file("empty.json");
    // Earlier contents show that opening the writer empties an existing file, and that leaving the
    // scope without Finalize writes nothing in its place.
    file.Write("old contents");
    {
        Serializer writer(file.Path());
        writer.AddProperty("x", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(file.Path()));
    EXPECT_EQ(file.Read(), "");
}

TEST(SerializerFile, AnUnopenableFileLeavesEveryOperationHarmlessAndIsReported) {
    // The folders on this path do not exist and the writer does not create them, so opening the
    // file fails.
    const std::string path = ::testing::TempDir() + "/no/such/folder/out.json";
    Serializer writer(path);
    writer.AddProperty("x", 1);
    writer.StartArrayProperty("list");
    writer.NewObjectElement();
    writer.AddProperty("y", Vector2(1, 2));
    writer.EndArrayProperty();
    ::testing::internal::CaptureStderr();
    // Capturing begins just before this call, so the message looked for must come from Finalize
    // itself, not from the constructor or the calls in between.
    writer.Finalize();
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(message.find(path), std::string::npos) << message;
}

TEST(SerializerFile, FinalizingAgainRewritesTheFileWithTheLatestDocument) {
    ScratchFile file("twice.json");
    Serializer writer(file.Path());
    writer.AddProperty("x", 1);
    writer.Finalize();
    // The document stays in the writer after Finalize, so this adds to x instead of starting over.
    writer.AddProperty("y", 2);
    writer.Finalize();
    EXPECT_EQ(ReadDocument(file), ParseJson(R"({"x":1,"y":2})")) << file.Read();
    // The document is flat and has a single opening brace. If the second Finalize appended to the
    // file, the first and last brace would be at different positions.
    EXPECT_EQ(file.Read().find('{'), file.Read().rfind('{')) << "one document only:\n" << file.Read();
}

// Where the writer stands after each kind of array decides which object later properties land in.
TEST(SerializerCursor, AfterAnArrayTheValueBeneathItOnTheStackBecomesCurrent) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; everything they
        // do goes through the writer passed in.
        void (*write)(Serializer&);
        const char* expected;
    };
    const Case cases[] = {
        {"top-level array returns to the root",
         [](Serializer& w) {
             w.StartArrayProperty("list");
             w.AddValueElement(1);
             w.AddValueElement(2.5f);
             w.AddValueElement(std::string("s"));
             w.EndArrayProperty();
             w.AddProperty("after", 1);
         },
         R"({"after":1,"list":[1,2.5,"s"]})"},
        {"array inside an object property returns to the enclosing object",
         [](Serializer& w) {
             w.StartObjectProperty("outer");
             w.StartObjectProperty("inner");
             w.AddProperty("x", 1);
             w.StartArrayProperty("list");
             w.AddValueElement(7);
             w.EndArrayProperty();
             // Ending the array leaves `inner` as well, so this lands in `outer`. The
             // EndObjectProperty that follows is the one paired with `inner` and leaves the writer
             // in `outer`, where "back" goes too. Only the next one returns to the root.
             w.AddProperty("landed", 2);
             w.EndObjectProperty();
             w.AddProperty("back", 3);
             w.EndObjectProperty();
             w.AddProperty("top", 4);
         },
         R"({"outer":{"inner":{"list":[7],"x":1},"landed":2,"back":3},"top":4})"},
        {"a sub-record ending with an array leaves the writer where it was",
         [](Serializer& w) {
             w.StartObjectProperty("a");
             w.StartObjectProperty("b");
             w.StartArrayProperty("list");
             w.EndArrayProperty();
             w.EndObjectProperty();
             // "inA" belongs to `a`: the array's end already left `b`, and the object end paired
             // with `b` must not climb a second level to the root.
             w.AddProperty("inA", 1);
             w.EndObjectProperty();
         },
         R"({"a":{"b":{"list":[]},"inA":1}})"},
        {"records continue after a record that ended with an array",
         [](Serializer& w) {
             w.StartArrayProperty("objects");
             w.NewObjectElement();
             w.AddProperty("id", 1);
             w.StartArrayProperty("children");
             w.NewObjectElement();
             w.AddProperty("id", 10);
             w.EndArrayProperty();
             // Elements have no end call of their own. Ending "children" puts the writer back in
             // "objects", so this starts a second record beside the first and not inside it.
             w.NewObjectElement();
             w.AddProperty("id", 2);
             w.EndArrayProperty();
             w.AddProperty("tail", true);
         },
         R"({"objects":[{"children":[{"id":10}],"id":1},{"id":2}],"tail":true})"},
        {"nested arrays return to the enclosing array",
         [](Serializer& w) {
             w.StartArrayProperty("m");
             w.NewArrayElement();
             w.AddValueElement(1);
             w.AddValueElement(2);
             // The same call ends an array opened as an element and one opened as a property.
             // There are three arrays here, so three calls are needed before "n" reaches the root.
             w.EndArrayProperty();
             w.NewArrayElement();
             w.AddValueElement(3);
             w.EndArrayProperty();
             w.EndArrayProperty();
             w.AddProperty("n", 0);
         },
         R"({"m":[[1,2],[3]],"n":0})"},
        {"ending an object or an array at the root does nothing",
         [](Serializer& w) {
             // Unmatched ends at the root must leave the root current, or "x" would have nowhere
             // to go.
             w.EndObjectProperty();
             w.EndArrayProperty();
             w.AddProperty("x", 1);
         },
         R"({"x":1})"},
    };
    for (const Case& c : cases) {
        ScratchFile file("cursor.json");
        {
            Serializer writer(file.Path());
            c.write(writer);
            writer.Finalize();
        }
        // jsoncpp keeps object members sorted by name, so the expected text may list them in any
        // order. Array elements do have to match in order.
        EXPECT_EQ(ReadDocument(file), ParseJson(c.expected)) << c.name << "\n" << file.Read();
    }
}

TEST(SerializerValues, NonFiniteFloatsAreNeverWritten) {
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ScratchFile file("nonfinite.json");
    {
        Serializer writer(file.Path());
        writer.AddProperty("up", infinity);
        writer.AddProperty("down", -infinity);
        writer.AddProperty("none", nan);
        // A vector is stored as one string, so a bad component cannot become null by itself. It is
        // written as 0, and the finite 1.5 beside it is kept.
        writer.AddProperty("v", Vector4(infinity, nan, -infinity, 1.5f));
        writer.StartArrayProperty("list");
        writer.AddValueElement(infinity);
        writer.EndArrayProperty();
        writer.Finalize();
        // Non-finite values are replaced, not refused: the file still counts as written.
        EXPECT_TRUE(writer.IsWritten());
    }
    const std::string text = file.Read();
    // "1e+9999" is how jsoncpp spells infinity when special floats are off. None of the spellings
    // occurs in the member names used above, so a hit can only come from a value.
    for (const char* spelling : {"1e+9999", "inf", "nan", "Infinity", "NaN"}) {
        EXPECT_EQ(text.find(spelling), std::string::npos) << spelling << " in\n" << text;
    }
    const Json::Value document = ParseJson(text);
    EXPECT_TRUE(document["up"].isNull());
    EXPECT_TRUE(document["down"].isNull());
    EXPECT_TRUE(document["none"].isNull());
    EXPECT_EQ(document["v"].asString(), "0;0;0;1.5");
    EXPECT_TRUE(document["list"][0].isNull());
}

// "{"o":{"o":...}}" with the innermost object `depth` levels below the root.
void WriteNestedObjects(Serializer& writer, unsigned depth) {
    // Every start is matched by an end, so the writer is back at the root afterwards and only the
    // depth of the document differs between callers.
    for (unsigned level = 0; level < depth; ++level) {
        writer.StartObjectProperty("o");
    }
    for (unsigned level = 0; level < depth; ++level) {
        writer.EndObjectProperty();
    }
}

TEST(SerializerFile, ADocumentDeeperThanTheReaderAcceptsIsRefusedWithOneMessage) {
    ScratchFile file("deep.json");
    {
        Serializer writer(file.Path());
        // The limit itself is allowed; one level more is not. Both sides take it from
        // JsonDocument::kMaxDepth, so the test follows when the constant changes.
        WriteNestedObjects(writer, JsonDocument::kMaxDepth);
        writer.Finalize();
        EXPECT_TRUE(writer.IsWritten());
    }
    EXPECT_TRUE(Deserializer(file.Path()).IsValid()) << "the deepest document the writer writes reads back";

    // Opening the same path again empties the file that was just accepted. The empty text checked
    // below therefore shows that the refused document left nothing behind, not even a part.
    Serializer writer(file.Path());
    WriteNestedObjects(writer, JsonDocument::kMaxDepth + 1);
    testing::internal::CaptureStderr();
    writer.Finalize();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(writer.IsWritten());
    EXPECT_EQ(file.Read(), "");
    EXPECT_NE(message.find(file.Path()), std::string::npos) << message;
    // The first line break must be the last character, so the report is exactly one line.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
}

} // namespace
