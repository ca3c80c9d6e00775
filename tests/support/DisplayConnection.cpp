#include "tests/support/DisplayConnection.h"

#include <X11/Xlib.h>

void DisplayConnection::KeepOpen() {
    // Deliberately never closed: the process's exit closes it.
    static Display* const display = XOpenDisplay(nullptr);
    (void)display;
}
