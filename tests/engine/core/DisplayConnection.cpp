// Keeps one connection to the X server open for the whole test program: the tests open and close the real
// window several times, and an X server without any client resets itself, refusing connections for a moment.
// Also takes the display's turn, shared with the end-to-end tests, since the window is full screen and takes
// the keyboard focus.

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

// clang-format off
#include <gtest/gtest.h>
// Xlib defines macros (None, Bool, Status) that clash with GoogleTest: it comes last.
#include <X11/Xlib.h>
// clang-format on

namespace {

class DisplayConnection : public ::testing::Environment {
public:
    void SetUp() override {
        TakeDisplayTurn();
        display = XOpenDisplay(nullptr);
    }
    void TearDown() override {
        if (display != nullptr) {
            XCloseDisplay(display);
            display = nullptr;
        }
        if (turn >= 0) {
            flock(turn, LOCK_UN);
            close(turn);
            turn = -1;
        }
    }

private:
    // The lock file is named after the display, as the end-to-end tests name it.
    void TakeDisplayTurn() {
        const char* name = std::getenv("DISPLAY");
        std::string display = name != nullptr ? name : "none";
        for (char& c : display) {
            c = (c == ':' || c == '/' || c == '.') ? '_' : c;
        }
        turn = open((std::filesystem::temp_directory_path() / ("lanthory-e2e" + display + ".lock")).c_str(),
                    O_CREAT | O_RDWR, 0666);
        if (turn >= 0) {
            flock(turn, LOCK_EX);
        }
    }

    Display* display = nullptr;
    int turn = -1;
};

const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new DisplayConnection);

} // namespace
