/*
 * Pins the component values of the named colours and the order in which Color stores and exposes
 * its components. Blue is {0, 0, 1, 0.5}, so the order is red, green, blue, alpha, and a change to
 * a shared default alpha of 0.5 shows up across the table.
 */
#include "graphics/render/Colors.h"

#include <gtest/gtest.h>

namespace {
// Holds the colour factory as a function pointer, so the loop calls it and can report the name on
// a mismatch.
struct NamedColor {
    const char* name;
    Color (*make)();
    Color expected;
};

TEST(ColorsTest, NamedColorsHaveTheirComponentsAndOnlyWhiteIsOpaque) {
    const NamedColor table[] = {
        {"Black", Colors::Black, {0, 0, 0, 0.5f}},
        {"Blue", Colors::Blue, {0, 0, 1, 0.5f}},
        {"Cyan", Colors::Cyan, {0, 1, 1, 0.5f}},
        {"DarkBlue", Colors::DarkBlue, {0, 0, 0.5f, 0.5f}},
        {"DarkCyan", Colors::DarkCyan, {0, 0.5f, 0.5f, 0.5f}},
        {"DarkGreen", Colors::DarkGreen, {0, 0.5f, 0, 0.5f}},
        {"DarkMagenta", Colors::DarkMagenta, {0.5f, 0, 0.5f, 0.5f}},
        {"DarkRed", Colors::DarkRed, {0.5f, 0, 0, 0.5f}},
        {"DarkYellow", Colors::DarkYellow, {0.5f, 0.5f, 0, 0.5f}},
        {"Green", Colors::Green, {0, 1, 0, 0.5f}},
        {"Grey", Colors::Grey, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"Magenta", Colors::Magenta, {1, 0, 1, 0.5f}},
        {"Red", Colors::Red, {1, 0, 0, 0.5f}},
        {"White", Colors::White, {1, 1, 1, 1}},
        {"Yellow", Colors::Yellow, {1, 1, 0, 0.5f}},
    };
    for (const NamedColor& c : table) {
        EXPECT_EQ(c.make(), c.expected) << c.name;
    }
}

TEST(ColorTest, GetExposesTheComponentsInOrderAndSetReplacesThem) {
    Color c;
    EXPECT_EQ(c, Color(0, 0, 0, 0));
    c.set(0.1f, 0.2f, 0.3f, 0.4f);
    // Points at four consecutive floats, with alpha last; read after set, so it shows the new
    // values.
    const float* p = c.get();
    EXPECT_FLOAT_EQ(p[0], 0.1f);
    EXPECT_FLOAT_EQ(p[1], 0.2f);
    EXPECT_FLOAT_EQ(p[2], 0.3f);
    EXPECT_FLOAT_EQ(p[3], 0.4f);
    EXPECT_FLOAT_EQ(c.Alpha(), 0.4f);
}
} // namespace
