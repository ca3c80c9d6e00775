/*
 * Fixes the contract of split: the delimiter ends a piece rather than separating two, so a
 * trailing one adds no empty piece and empty text gives no pieces at all. With '\n' as delimiter,
 * a carriage return right before it is dropped as well.
 */
#include "engine/scene/Split.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(SplitTest, SplitsLinesByTheListFileRules) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* label;
        std::string text;
        Lines expected;
    };
    const Case cases[] = {
        {"final line break", "Meadow\nGrove\nHollow\n", {"Meadow", "Grove", "Hollow"}},
        {"no final line break", "Meadow\nGrove\nHollow", {"Meadow", "Grove", "Hollow"}},
        {"carriage return and line feed", "Meadow\r\nGrove\r\n", {"Meadow", "Grove"}},
        {"empty line in between", "Meadow\n\nGrove\n", {"Meadow", "", "Grove"}},
        {"only a line break", "\n", {""}},
        {"two line breaks", "\n\n", {"", ""}},
        {"empty text", "", {}},
        {"lone carriage return stays in the name", "Mea\rdow\n", {"Mea\rdow"}},
        {"carriage return before the end of text stays", "Meadow\r", {"Meadow\r"}},
        {"crlf-only line", "\r\nGrove", {"", "Grove"}},
        {"spaces are part of names", " Meadow \n", {" Meadow "}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split(c.text, '\n'), c.expected) << c.label;
    }
}

// The '\r' before ';' stays, because carriage returns are dropped only before a line feed. The ';'
// after c opens no fourth piece, and ";;" ends two empty ones.
TEST(SplitTest, OtherDelimitersKeepCarriageReturns) {
    EXPECT_EQ(split("a;b\r;c;", ';'), (std::vector<std::string>{"a", "b\r", "c"}));
    EXPECT_EQ(split(";;", ';'), (std::vector<std::string>{"", ""}));
}

} // namespace
