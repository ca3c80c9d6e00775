#pragma once

// Keeps one connection to the X display open until the process ends. The X server resets itself when
// its last client disconnects, and a window opened while it resets fails; tests that open and close
// GLFW repeatedly (every GLFW termination drops GLFW's connection) call this first.
class DisplayConnection {
public:
    // Opens the connection once; without a display it does nothing and later window creation reports
    // the problem itself.
    static void KeepOpen();
};
