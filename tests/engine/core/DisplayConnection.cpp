// Keeps one connection to the X server open for the whole test program. The tests open and close the real
// window several times, and an X server without any client resets itself, refusing connections for a moment.

// clang-format off
#include <gtest/gtest.h>
// Xlib defines macros (None, Bool, Status) that clash with GoogleTest: it comes last.
#include <X11/Xlib.h>
// clang-format on

namespace {

class DisplayConnection : public ::testing::Environment {
public:
    void SetUp() override { display = XOpenDisplay(nullptr); }
    void TearDown() override {
        if (display != nullptr) {
            XCloseDisplay(display);
            display = nullptr;
        }
    }

private:
    Display* display = nullptr;
};

const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new DisplayConnection);

} // namespace
