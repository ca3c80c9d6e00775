/*
 * Checks the JSON reader from the caller's side: most tests write a text to a scratch file, open
 * it and compare what the typed getters and the Start, Next and End calls return. The reader has a
 * current record that Start and Next calls move and End calls restore, so many tests read "id" to
 * see where it stands. Bad input is expected to give a default or false, not an exception, with
 * parse problems reported on stderr. Round-trip tests let a Serializer write the file and finalize
 * it before the reader opens it.
 */
#include "engine/serialization/Deserializer.h"

#include "engine/serialization/JsonDocument.h"
#include "engine/serialization/Serializer.h"
#include "graphics/math/Vector2.h"
#include "graphics/math/Vector3.h"
#include "graphics/math/Vector4.h"
#include "tests/engine/serialization/ScratchFile.h"

#include <bit>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

class DeserializerTest : public ::testing::Test {
protected:
    // A reader over the given document text.
    std::unique_ptr<Deserializer> Read(const std::string& text) {
        // Each call writes to the same scratch file, so the text of an earlier call is replaced.
        // Tests that loop over documents hold one reader at a time.
        file.Write(text);
        return std::make_unique<Deserializer>(file.Path());
    }

    // Its path is also used directly, by tests that let a Serializer write the document and by
    // those that look for the file name in an error message.
    ScratchFile file{"doc.json"};
};

// Reads the "id" of every record of "objects" and their "children", depth first.
void CollectIds(Deserializer& reader, std::vector<int>& ids) {
    // The reader must stand on a record here. The id is taken before the children are entered,
    // which gives the parent-first order.
    ids.push_back(reader.GetIntProperty("id"));
    reader.StartArrayProperty("children");
    // A record without "children" needs no special case: the missing array yields no elements and
    // the recursion ends there.
    while (reader.NextObjectElement()) {
        CollectIds(reader, ids);
    }
    // Makes this record current again, so that the caller's loop can go on with the next sibling.
    reader.EndArrayProperty();
}

TEST_F(DeserializerTest, MissingMembersAndMembersOfAnotherTypeReadAsDefaults) {
    auto reader = Read(R"({"s":"text","i":5,"o":{},"a":[1],"b":true,"n":null})");
    ASSERT_TRUE(reader->IsValid());
    // The list leaves out "i", the one member that holds a number. The two lists below likewise
    // leave out the member their getters can read: "b" for the boolean, "s" for text and vectors.
    for (const char* name : {"missing", "s", "o", "a", "b", "n"}) {
        EXPECT_EQ(reader->GetIntProperty(name), -1) << name;
        EXPECT_EQ(reader->GetDoubleProperty(name), -1.0) << name;
        // Vectors are stored as text, so "s" does not count as a member of another type for this
        // getter and a missing name takes its place.
        EXPECT_EQ(reader->GetVector3Property(name == std::string("s") ? "missing" : name), Vector3()) << name;
    }
    for (const char* name : {"missing", "s", "i", "o", "a", "n"}) {
        EXPECT_FALSE(reader->GetBoolProperty(name)) << name;
    }
    for (const char* name : {"missing", "i", "o", "a", "b", "n"}) {
        EXPECT_EQ(reader->GetStringProperty(name), "") << name;
        EXPECT_EQ(reader->GetVector2Property(name), Vector2()) << name;
        EXPECT_EQ(reader->GetVector4Property(name), Vector4()) << name;
    }
}

TEST_F(DeserializerTest, NumbersAreReadByTheirValueNotTheirSpelling) {
    auto reader = Read(R"({"three":3.0,"half":3.5,"seven":7,"big":2147483648,"low":-2147483648,
                           "huge":1e300,"unsigned":4000000000,"neg":-12,"edge":3.4028234e38,"deep":-1e39})");
    struct Case {
        const char* name;
        int asInt;
        double asDouble;
    };
    // An int is given only when the value is whole and fits: 3.0 reads as 3, while 3.5 is not
    // truncated but reads as -1. 2147483648 is one above the largest int and fails, -2147483648 is
    // the smallest and succeeds. It is spelled as a subtraction because 2147483648 itself is no
    // int literal. "edge" is compared with a double literal, so the double getter must not return
    // a value rounded to float.
    const Case cases[] = {
        {"three", 3, 3.0},
        {"half", -1, 3.5},
        {"seven", 7, 7.0},
        {"big", -1, 2147483648.0},
        {"low", -2147483647 - 1, -2147483648.0},
        // Beyond float range: every reader narrows to float, so it reads like an inconvertible value.
        {"huge", -1, -1.0},
        {"edge", -1, 3.4028234e38},
        {"deep", -1, -1.0},
        {"unsigned", -1, 4e9},
        {"neg", -12, -12.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reader->GetIntProperty(c.name), c.asInt) << c.name;
        EXPECT_EQ(reader->GetDoubleProperty(c.name), c.asDouble) << c.name;
    }
}

TEST_F(DeserializerTest, VectorsParseEachComponentAndSkipOneSeparatorCharacter) {
    struct Case {
        const char* text;
        Vector4 expected;
    };
    // After each component exactly one character is skipped, whatever it is, and a component that
    // does not parse counts as 0. "1;;3;4" reads 1, skips ';', fails at the second ';' and gives
    // 0, skips it, then reads 3 and 4. "x;1;2;3" fails at 'x', skips it, fails at ';', skips that
    // and has room for just 1 and 2. Blanks before a number are passed over, missing components
    // stay 0 and surplus ones are ignored.
    const Case cases[] = {
        {"100;250.5;0;1", {100, 250.5f, 0, 1}},
        {"1,2,3,4", {1, 2, 3, 4}},
        {"1 2 3 4", {1, 2, 3, 4}},
        {"1;2", {1, 2, 0, 0}},
        {"7", {7, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"  4;  5;6;7", {4, 5, 6, 7}},
        {"1;;3;4", {1, 0, 3, 4}},
        {"0.1;2;1e+06;-2.5e-3", {0.1f, 2, 1e6f, -2.5e-3f}},
        {"1;2;3;4;5;6", {1, 2, 3, 4}},
        {"x;1;2;3", {0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        auto reader = Read(std::string(R"({"v":")") + c.text + "\"}");
        // The shorter vectors must be the leading components of the same result, so one table
        // serves all three getters.
        const Vector4 expected = c.expected;
        EXPECT_EQ(reader->GetVector4Property("v"), expected) << '"' << c.text << '"';
        EXPECT_EQ(reader->GetVector3Property("v"), Vector3(expected.x, expected.y, expected.z)) << c.text;
        EXPECT_EQ(reader->GetVector2Property("v"), Vector2(expected.x, expected.y)) << c.text;
    }
}

TEST_F(DeserializerTest, PropertiesAreListedInAscendingByteOrder) {
    auto reader =
        Read(R"({"children":[],"class Transform":{},"alpha":1,"Zed":2,"_x":3,"class GameObjectID":{},
                           "\u00e9t\u00e9":4,"Alpha":5})");
    // Listed by byte value, not in file order: capitals come before '_', which comes before small
    // letters, and the accented name comes last because its UTF-8 form starts with 0xC3. A caller
    // that handles members in this order gets "children" ahead of the "class ..." members, as 'h'
    // sorts before 'l'.
    const std::vector<std::string> expected = {"Alpha",
                                               "Zed",
                                               "_x",
                                               "alpha",
                                               "children",
                                               "class GameObjectID",
                                               "class Transform",
                                               "\xc3\xa9t\xc3\xa9"};
    EXPECT_EQ(reader->GetProperties(), expected);
}

TEST_F(DeserializerTest, SubRecordsAreEnteredAndLeft) {
    auto reader = Read(R"({"id":1,"name":"outer","class Transform":{"id":2,"class Inner":{"id":3}}})");
    reader->StartObjectProperty("class Transform");
    EXPECT_EQ(reader->GetIntProperty("id"), 2);
    // The outer record has a "name", but lookups do not fall back to the enclosing record once a
    // sub-record has been entered.
    EXPECT_EQ(reader->GetStringProperty("name"), "");
    reader->StartObjectProperty("class Inner");
    EXPECT_EQ(reader->GetIntProperty("id"), 3);
    reader->EndObjectProperty();
    EXPECT_EQ(reader->GetIntProperty("id"), 2);
    reader->EndObjectProperty();
    EXPECT_EQ(reader->GetIntProperty("id"), 1);
}

TEST_F(DeserializerTest, AMissingSubRecordEntersNothingAndLeavesTheReaderInPlace) {
    auto reader = Read(R"({"objects":[{"id":1,"plain":5},{"id":2}],"id":0})");
    reader->StartArrayProperty("objects");
    ASSERT_TRUE(reader->NextObjectElement());
    // Two ways to enter nothing: a member that is absent, and a member that holds a number instead
    // of an object.
    for (const char* name : {"missing", "plain", "id"}) {
        reader->StartObjectProperty(name);
        EXPECT_EQ(reader->GetIntProperty("id"), 1) << "reads the enclosing record inside " << name;
        // The End call is still due after a Start that entered nothing. It must neither leave the
        // list nor lose the place in it, which the step to id 2 below confirms.
        reader->EndObjectProperty();
    }
    EXPECT_EQ(reader->GetIntProperty("id"), 1);
    ASSERT_TRUE(reader->NextObjectElement());
    EXPECT_EQ(reader->GetIntProperty("id"), 2);
    EXPECT_FALSE(reader->NextObjectElement());
    reader->EndArrayProperty();
    EXPECT_EQ(reader->GetIntProperty("id"), 0);
}

TEST_F(DeserializerTest, NestedRecordListsResumeWhereTheyLeftOff) {
    auto reader = Read(R"({"id":0,"children":[
        {"id":1,"children":[{"id":10},{"id":11,"children":[{"id":110}]}]},
        {"id":2,"children":[]},
        {"id":3}]})");
    std::vector<int> ids;
    CollectIds(*reader, ids);
    // Each level keeps its own place in its list. After 110 the reader leaves two lists, the
    // children of 11 and those of 1, and goes on with 2. Record 10 has no "children" and record 2
    // an empty one; both simply add no ids.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 10, 11, 110, 2, 3}));
    EXPECT_EQ(reader->GetIntProperty("id"), 0) << "the root is current again";
}

TEST_F(DeserializerTest, AnEmptyOrAbsentArrayYieldsNoElementsAndRestoresTheHolder) {
    // "notArray" holds an object. Its members are not handed out as elements, and its id 9 must
    // not show up in place of the holder's 4 afterwards.
    for (const char* member : {"empty", "missing", "notArray"}) {
        auto reader = Read(R"({"holder":{"id":4,"empty":[],"notArray":{"id":9}}})");
        reader->StartObjectProperty("holder");
        reader->StartArrayProperty(member);
        EXPECT_FALSE(reader->NextObjectElement()) << member;
        int value = 0;
        EXPECT_FALSE(reader->NextValueElement(value)) << member;
        reader->EndArrayProperty();
        EXPECT_EQ(reader->GetIntProperty("id"), 4) << member;
        reader->EndObjectProperty();
    }
}

TEST_F(DeserializerTest, InsideAnArrayNothingIsCurrentUntilAnElementIsTaken) {
    auto reader = Read(R"({"id":1,"list":[5,{"id":2}]})");
    reader->StartArrayProperty("list");
    // Unlike a sub-record that is missing, an array that was entered hides the enclosing record:
    // the answer is the default -1, not the root's 1.
    EXPECT_EQ(reader->GetIntProperty("id"), -1);
    EXPECT_TRUE(reader->GetProperties().empty());
    // Returns true for the plain 5 as well: it is consumed as an element but leaves no record to
    // read from. A true result therefore promises an element, not an object.
    ASSERT_TRUE(reader->NextObjectElement());
    EXPECT_EQ(reader->GetIntProperty("id"), -1) << "a plain element is not a record";
    ASSERT_TRUE(reader->NextObjectElement());
    EXPECT_EQ(reader->GetIntProperty("id"), 2);
    reader->EndArrayProperty();
}

TEST_F(DeserializerTest, ValueElementsAreReadUntilTheEndOrANull) {
    auto reader = Read(R"({"ints":[1,-2,3],"floats":[0.5,2],"strings":["a","b"],"gap":[1,null,3]})");
    std::vector<int> ints;
    reader->StartArrayProperty("ints");
    // The loop needs no length: false ends it, and the variable is filled only on true.
    for (int v = 0; reader->NextValueElement(v);) {
        ints.push_back(v);
    }
    reader->EndArrayProperty();
    EXPECT_EQ(ints, (std::vector<int>{1, -2, 3}));

    std::vector<float> floats;
    reader->StartArrayProperty("floats");
    for (float v = 0; reader->NextValueElement(v);) {
        floats.push_back(v);
    }
    reader->EndArrayProperty();
    EXPECT_EQ(floats, (std::vector<float>{0.5f, 2.0f}));

    std::vector<std::string> strings;
    reader->StartArrayProperty("strings");
    for (std::string v; reader->NextValueElement(v);) {
        strings.push_back(v);
    }
    reader->EndArrayProperty();
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "b"}));

    reader->StartArrayProperty("gap");
    int v = 0;
    EXPECT_TRUE(reader->NextValueElement(v));
    // The null is not stepped over, so the 3 behind it is out of reach for value reads, and v
    // keeps the 1 from the last success. A caller cannot tell this stop from the end of the list.
    EXPECT_FALSE(reader->NextValueElement(v));
    EXPECT_FALSE(reader->NextValueElement(v)) << "the null keeps stopping the list";
    EXPECT_EQ(v, 1);
    reader->EndArrayProperty();
}

TEST_F(DeserializerTest, AnElementThatCannotBeConvertedStopsTheListInsteadOfThrowing) {
    auto reader = Read(R"({"list":["word",{"a":1},[2],1e300]})");
    reader->StartArrayProperty("list");
    int i = 0;
    float f = 0;
    // A failed conversion does not consume the element. "word" is refused as an int and as a float
    // and is still there for the string read below.
    EXPECT_FALSE(reader->NextValueElement(i));
    EXPECT_FALSE(reader->NextValueElement(f));
    std::string s;
    ASSERT_TRUE(reader->NextValueElement(s));
    EXPECT_EQ(s, "word");
    EXPECT_FALSE(reader->NextValueElement(s)) << "an object is no plain value";
    // Still at the object that refused the string read, so no later element is reached.
    EXPECT_FALSE(reader->NextValueElement(i));
    reader->EndArrayProperty();
}

TEST_F(DeserializerTest, ADocumentWhoseRootIsNoObjectReadsAsDefaults) {
    auto reader = Read("[1,2,3]");
    // The text is well-formed JSON, so the reader is valid although there are no members to read.
    // The name "0" is not taken as an index into the array.
    EXPECT_TRUE(reader->IsValid());
    EXPECT_TRUE(reader->GetProperties().empty());
    EXPECT_EQ(reader->GetIntProperty("0"), -1);
}

TEST(DeserializerFile, AFolderReadsAsAnEmptyDocument) {
    ::testing::internal::CaptureStderr();
    // Stderr is captured around the constructor only to keep its report out of the test log; the
    // text is not checked.
    Deserializer reader(::testing::TempDir());
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(reader.IsValid());
    EXPECT_TRUE(reader.GetProperties().empty());
}

TEST(DeserializerFile, AFileThatCannotBeOpenedBehavesAsAnEmptyDocument) {
    Deserializer reader(::testing::TempDir() + "/no/such/file.scene");
    EXPECT_FALSE(reader.IsValid());
    EXPECT_TRUE(reader.GetProperties().empty());
    EXPECT_EQ(reader.GetIntProperty("id"), -1);
    EXPECT_EQ(reader.GetStringProperty("id"), "");
    // Start and End calls stay legal without a document, so loading code can run its usual
    // sequence and just finds nothing.
    reader.StartObjectProperty("o");
    reader.StartArrayProperty("a");
    EXPECT_FALSE(reader.NextObjectElement());
    std::string s;
    EXPECT_FALSE(reader.NextValueElement(s));
    reader.EndArrayProperty();
    reader.EndObjectProperty();
    EXPECT_EQ(reader.GetVector3Property("v"), Vector3());
}

TEST_F(DeserializerTest, MalformedTextIsReportedWithFileAndPositionAndReadsAsEmpty) {
    // In turn: text that ends inside a record, a doubled comma, no text at all and a misspelled
    // literal.
    const char* documents[] = {
        "{\"objects\":[\n{\"id\":1},\n{\"id\":",
        "{\"a\":1,,}",
        "",
        "{\"a\":tru}",
    };
    for (const char* text : documents) {
        ::testing::internal::CaptureStderr();
        // Capturing starts before the reader is built, because the report is written during
        // construction.
        auto reader = Read(text);
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(reader->IsValid()) << text;
        EXPECT_NE(message.find(file.Path()), std::string::npos) << message;
        EXPECT_NE(message.find("Line "), std::string::npos) << message;
        EXPECT_NE(message.find("Column "), std::string::npos) << message;
        EXPECT_TRUE(reader->GetProperties().empty());
        // The first document has a complete record {"id":1} before the point where it breaks off.
        // Even so no element comes out: a failed parse keeps nothing of what was read before the
        // error.
        reader->StartArrayProperty("objects");
        EXPECT_FALSE(reader->NextObjectElement());
        reader->EndArrayProperty();
    }
}

TEST_F(DeserializerTest, TheLineOfTheErrorIsTheOneJsoncppNames) {
    ::testing::internal::CaptureStderr();
    auto reader = Read("{\n\"a\": 1,\n\"b\": [1, 2,\n}");
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("Line 4, Column 1"), std::string::npos) << message;
    // The first line break must be the last character, so the report is one line and is ended
    // properly.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line per problem: " << message;
}

// Everything the writer stores comes back through the reader.
TEST_F(DeserializerTest, WhatTheSerializerWritesReadsBack) {
    // Picked to be hard to keep through text: fractions with no exact binary form, the largest
    // float, the smallest normal one, a denormal and negative zero. 16777217 has no float form and
    // is already 16777216 here.
    const float floats[] = {0.1f,   1.0f / 3.0f, -1e-30f, 3.4028235e38f, 1.17549435e-38f,
                            1e-45f, 16777217.0f, -0.0f};
    {
        Serializer writer(file.Path());
        writer.AddProperty("i", 123456789);
        writer.AddProperty("b", true);
        writer.AddProperty("s", std::string("sp ace;\"quoted\"\n"));
        writer.AddProperty("v2", Vector2(-1.5f, 2));
        writer.AddProperty("v3", Vector3(0.1f, 2, 1000001));
        writer.AddProperty("v4", Vector4(1, 2, 3, 4));
        for (int k = 0; k < static_cast<int>(std::size(floats)); ++k) {
            writer.AddProperty("f" + std::to_string(k), floats[k]);
        }
        writer.StartObjectProperty("record");
        writer.AddProperty("id", 7);
        writer.StartArrayProperty("values");
        writer.AddValueElement(3);
        writer.AddValueElement(0.25f);
        writer.AddValueElement(std::string("x"));
        writer.EndArrayProperty();
        writer.EndObjectProperty();
        // Finalized and, at the end of the block, destroyed before the reader opens the same file.
        writer.Finalize();
    }
    Deserializer reader(file.Path());
    ASSERT_TRUE(reader.IsValid());
    EXPECT_EQ(reader.GetIntProperty("i"), 123456789);
    EXPECT_TRUE(reader.GetBoolProperty("b"));
    EXPECT_EQ(reader.GetStringProperty("s"), "sp ace;\"quoted\"\n");
    EXPECT_EQ(reader.GetVector2Property("v2"), Vector2(-1.5f, 2));
    // The 1000001 written above comes back as 1000000: vector components are stored with fewer
    // digits than a float can hold. Single floats do not lose anything, as the loop below checks.
    EXPECT_EQ(reader.GetVector3Property("v3"), Vector3(0.1f, 2, 1000000));
    EXPECT_EQ(reader.GetVector4Property("v4"), Vector4(1, 2, 3, 4));
    for (int k = 0; k < static_cast<int>(std::size(floats)); ++k) {
        const float back = static_cast<float>(reader.GetDoubleProperty("f" + std::to_string(k)));
        // Compared by bits, since == would accept 0.0 for -0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(floats[k])) << floats[k];
    }
    reader.StartObjectProperty("record");
    EXPECT_EQ(reader.GetIntProperty("id"), 7);
    reader.StartArrayProperty("values");
    int i = 0;
    float f = 0;
    std::string s;
    // The array mixes types, so each read must ask for the type stored at that place; a wrong one
    // would stop the list there.
    EXPECT_TRUE(reader.NextValueElement(i));
    EXPECT_TRUE(reader.NextValueElement(f));
    EXPECT_TRUE(reader.NextValueElement(s));
    EXPECT_EQ(i, 3);
    EXPECT_EQ(f, 0.25f);
    EXPECT_EQ(s, "x");
    reader.EndArrayProperty();
    EXPECT_EQ(reader.GetIntProperty("id"), 7);
    reader.EndObjectProperty();
    EXPECT_EQ(reader.GetIntProperty("i"), 123456789);
}

// "{"a":[[...]]}" whose innermost array lies `depth` levels below the root.
std::string NestedDocument(unsigned depth) {
    // A depth of 2 gives {"a":[[]]}.
    return "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST_F(DeserializerTest, NestingUpToTheDocumentLimitReadsAndDeeperIsReportedNotThrown) {
    struct Case {
        unsigned depth;
        bool readable;
    };
    // The limit itself is still readable and one level more is not. The last depth goes far beyond
    // it, where a parser that recursed without a bound could exhaust the stack.
    const Case cases[] = {
        {1100, true},
        {JsonDocument::kMaxDepth, true},
        {JsonDocument::kMaxDepth + 1, false},
        {100000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        ::testing::internal::CaptureStderr();
        auto reader = Read(NestedDocument(c.depth));
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(reader->IsValid(), c.readable);
        if (c.readable) {
            // A readable document must leave stderr empty, however deep it is.
            EXPECT_EQ(message, "");
        } else {
            EXPECT_NE(message.find(file.Path()), std::string::npos) << message;
            EXPECT_NE(message.find("nested deeper than"), std::string::npos) << message;
            EXPECT_TRUE(reader->GetProperties().empty());
        }
    }
}

TEST_F(DeserializerTest, EndingARecordThatEnteredNothingKeepsTheElementTakenMeanwhile) {
    auto reader = Read(R"({"id":0,"list":[{"id":1},{"id":2}]})");
    reader->StartArrayProperty("list");
    reader->StartObjectProperty("missing");
    ASSERT_TRUE(reader->NextObjectElement());
    // This closes a Start that entered nothing, while an element was taken in between. Restoring
    // the position from the time of that Start would drop the element and make the next read give
    // -1 instead of 1.
    reader->EndObjectProperty();
    EXPECT_EQ(reader->GetIntProperty("id"), 1);
    ASSERT_TRUE(reader->NextObjectElement());
    EXPECT_EQ(reader->GetIntProperty("id"), 2);
    reader->EndArrayProperty();
    EXPECT_EQ(reader->GetIntProperty("id"), 0);
}

TEST_F(DeserializerTest, ANumberBeyondFloatRangeIsNoFloatElement) {
    auto reader = Read(R"({"big":[1e300],"low":[-1e39],"edge":[3.4028234e38,-3.4028234e38]})");
    for (const char* name : {"big", "low"}) {
        reader->StartArrayProperty(name);
        // A marker that shows the variable is left alone on failure; a plain narrowing of 1e300
        // would have put infinity there.
        float value = 7;
        EXPECT_FALSE(reader->NextValueElement(value)) << name;
        EXPECT_EQ(value, 7) << name;
        reader->EndArrayProperty();
    }
    // Both ends of the range are accepted, so the check has to look at the magnitude and not just
    // at the upper side.
    reader->StartArrayProperty("edge");
    float high = 0;
    float low = 0;
    EXPECT_TRUE(reader->NextValueElement(high));
    EXPECT_TRUE(reader->NextValueElement(low));
    EXPECT_EQ(high, 3.4028234e38f);
    EXPECT_EQ(low, -3.4028234e38f);
    reader->EndArrayProperty();
}

TEST_F(DeserializerTest, VectorComponentsThatAreNotFiniteReadAsZero) {
    auto reader = Read(R"({"v":"1e300;inf;nan;2"})");
    // Each rejected word is still consumed whole. Were only one character skipped after a failure,
    // the 2 would not arrive in the fourth component.
    EXPECT_EQ(reader->GetVector4Property("v"), Vector4(0, 0, 0, 2));
}

// Names are bytes: Latin-1, control characters, a NUL, a lone surrogate's UTF-8 form, four-byte UTF-8.
TEST_F(DeserializerTest, StringBytesSurviveASaveAndALoadWhateverTheirEncoding) {
    // The fourth text is given its length, 8, because a std::string built from the literal alone
    // would end at the NUL and hold just "nul".
    const std::string texts[] = {"caf\xE9 au lait",   "\xC3\xA9t\xC3\xA9",
                                 "tab\there\x01\x7f", std::string("nul\0byte", 8),
                                 "\xED\xB0\x80 lone", "\xF0\x9F\x8C\xB1 \xFF\xFE end"};
    {
        Serializer writer(file.Path());
        writer.StartArrayProperty("list");
        for (const std::string& text : texts) {
            writer.AddValueElement(text);
        }
        writer.EndArrayProperty();
        for (std::size_t k = 0; k < std::size(texts); ++k) {
            writer.AddProperty("s" + std::to_string(k), texts[k]);
            // The same bytes go into a member name too, so names and values are both covered.
            writer.AddProperty("key " + texts[k], static_cast<int>(k));
        }
        writer.Finalize();
    }
    Deserializer reader(file.Path());
    ASSERT_TRUE(reader.IsValid());
    for (std::size_t k = 0; k < std::size(texts); ++k) {
        EXPECT_EQ(reader.GetStringProperty("s" + std::to_string(k)), texts[k]) << k;
        EXPECT_EQ(reader.GetIntProperty("key " + texts[k]), static_cast<int>(k)) << k;
    }
    reader.StartArrayProperty("list");
    for (const std::string& text : texts) {
        std::string back;
        EXPECT_TRUE(reader.NextValueElement(back));
        EXPECT_EQ(back, text);
    }
    reader.EndArrayProperty();
}

TEST(DeserializerFile, BackSlashedPathsOpenLikeForwardSlashedOnes) {
    ScratchFile folder("Sub");
    std::filesystem::create_directories(folder.Path());
    // The folder itself is joined with '/', so only the last separator is a backslash.
    const std::string backSlashed = folder.Path() + "\\One.json";
    {
        Serializer writer(backSlashed);
        writer.AddProperty("id", 5);
        writer.Finalize();
        // Asked after Finalize, as the outcome of the whole write.
        EXPECT_TRUE(writer.IsWritten());
    }
    // Looks under the forward-slashed name: the backslash must have been taken as a separator, not
    // as a character of the file name on platforms that allow it there.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/One.json"));
    Deserializer reader(backSlashed);
    EXPECT_TRUE(reader.IsValid());
    EXPECT_EQ(reader.GetIntProperty("id"), 5);
    // The folder still holds One.json, so it is removed with its contents.
    std::filesystem::remove_all(folder.Path());
}

} // namespace
