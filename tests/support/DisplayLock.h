#pragma once

#include <string>

namespace testsupport {

// The one lock on the test display, shared by every test program that opens a window on it, across processes
// and build folders (a file lock named after $DISPLAY). Hidden windows share the display; a program that
// shows windows which take the whole screen or the keyboard focus (the game, full-screen tests, key events)
// holds it alone, so no other window steals its focus or covers it in a screenshot.
class DisplayLock {
public:
    enum class Use { Shared, Alone };

    // Blocks until the display is granted for that use, then holds it until the process ends. A later call
    // for Alone in a Shared process converts the lock; any other later call changes nothing.
    static void HoldForProcess(Use use);

    // The lock file for the current $DISPLAY.
    static std::string FilePath();
};

} // namespace testsupport
