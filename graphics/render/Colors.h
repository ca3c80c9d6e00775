#pragma once

#include "graphics/render/Color.h"

// Named colours, mostly for debug shapes: only White is opaque, every other one has alpha 0.5.
class Colors {
public:
    static Color Black();
    static Color Blue();
    static Color Cyan();
    static Color DarkBlue();
    static Color DarkCyan();
    static Color DarkGreen();
    static Color DarkMagenta();
    static Color DarkRed();
    static Color DarkYellow();
    static Color Green();
    static Color Grey();
    static Color Magenta();
    static Color Red();
    static Color White();
    static Color Yellow();
};
