#pragma once
// A connection to the test display that finds the game's window, reads its geometry and asks it to close the
// way a window manager would (a WM_DELETE_WINDOW message), so the game can shut down normally.

#include "tests/app/Screenshot.h"

#include <chrono>
#include <optional>
#include <string>

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class XDisplayProbe {
public:
    XDisplayProbe();
    XDisplayProbe(const XDisplayProbe&) = delete;
    XDisplayProbe& operator=(const XDisplayProbe&) = delete;
    ~XDisplayProbe();

    bool IsOpen() const { return display != nullptr; }
    int ScreenWidth() const;
    int ScreenHeight() const;

    // A mapped window with this exact title that belongs to the process, waiting up to the limit for it to
    // appear; 0 if none did.
    unsigned long WaitForWindow(const std::string& title, long processId, std::chrono::milliseconds limit);
    std::optional<WindowGeometry> Geometry(unsigned long window);
    // Waits up to the limit for the window to have this size; the last geometry seen.
    std::optional<WindowGeometry> WaitForSize(unsigned long window, int width, int height,
                                              std::chrono::milliseconds limit);
    // Gives the window the keyboard focus once it is shown, waiting up to the limit; false if it never had
    // it.
    bool Focus(unsigned long window, std::chrono::milliseconds limit);
    void RequestClose(unsigned long window);
    // Waits until the window's program has handled its queued events `rounds` times, each time answering a
    // window manager's ping (_NET_WM_PING) sent after the last one was answered; false if an answer did not
    // come within the limit. Events reach a program in the order the server made them, so after two rounds
    // the program has seen every key event sent before the call, and has gone once through a whole frame
    // after seeing them.
    bool WaitForEventRounds(unsigned long window, int rounds, std::chrono::milliseconds limit);
    // Turns the server's key auto-repeat off until this probe closes (then restores what it was): a key held
    // down while the test waits would otherwise arrive as a stream of presses.
    void HoldKeysWithoutRepeat();
    // The whole screen as the X server holds it now; invalid when it could not be read.
    Screenshot CaptureScreen();

private:
    unsigned long FindWindow(unsigned long parent, const std::string& title, long processId);

    void* display = nullptr;  // Display*, kept opaque so users need not include Xlib
    long pingsSent = 0;       // numbers the pings, so an answer is matched to its ping
    int repeatToRestore = -1; // the auto-repeat mode to put back, or -1
};
