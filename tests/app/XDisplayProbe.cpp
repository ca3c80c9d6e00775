/*
 * Drives and observes another program's window over one Xlib connection, from finding it by title
 * and owner to giving it focus, asking it to close and reading the screen's pixels. A caller
 * checks that the connection opened, gets a window id from the title search and hands that id to
 * the other calls. The waiting calls poll against a deadline, since the watched program changes
 * its window in its own time.
 */
#include "tests/app/XDisplayProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

Display* AsDisplay(void* display) {
    return static_cast<Display*>(display);
}

// The game's window changes under the probe (it is remapped on a mode switch); a request that fails on it
// must not end the test program, which is what Xlib's default handler does.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

bool HasTitle(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) {
        return false;
    }
    const bool matches = title == name;
    XFree(name);
    return matches;
}

// The process that owns the window, as the window announces it (_NET_WM_PID); -1 when it does not.
long OwnerOf(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    long owner = -1;
    // A window without the property still gives Success, but with no items, which the format and
    // count test turns into -1.
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &remaining, &data) == Success &&
        data != nullptr) {
        if (format == 32 && count == 1) {
            // Xlib hands out format-32 items as long, even where long has 64 bits, so a cast to a
            // 32-bit type would be wrong.
            owner = *reinterpret_cast<long*>(data);
        }
        XFree(data);
    }
    return owner;
}

bool IsShown(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

} // namespace

// The methods pass the pointer straight to Xlib, so IsOpen has to be checked first. The error
// handler is one per process and stays in place after the probe is gone.
XDisplayProbe::XDisplayProbe() : display(XOpenDisplay(nullptr)) {
    XSetErrorHandler(IgnoreXError);
}

XDisplayProbe::~XDisplayProbe() {
    // Auto-repeat is a setting of the server, not of this connection, so it would stay off for
    // other programs if it were not put back before closing.
    if (display != nullptr && repeatToRestore >= 0) {
        XKeyboardControl control{};
        control.auto_repeat_mode = repeatToRestore;
        XChangeKeyboardControl(AsDisplay(display), KBAutoRepeatMode, &control);
        XSync(AsDisplay(display), False);
    }
    if (display != nullptr) {
        XCloseDisplay(AsDisplay(display));
    }
}

int XDisplayProbe::ScreenWidth() const {
    return XDisplayWidth(AsDisplay(display), 0);
}

int XDisplayProbe::ScreenHeight() const {
    return XDisplayHeight(AsDisplay(display), 0);
}

unsigned long XDisplayProbe::FindWindow(unsigned long parent, const std::string& title, long processId) {
    Display* d = AsDisplay(display);
    Window root = 0;
    Window parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(d, parent, &root, &parentOut, &children, &count) == 0) {
        return 0;
    }
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        if (HasTitle(d, children[i], title) && IsShown(d, children[i]) &&
            OwnerOf(d, children[i]) == processId) {
            found = children[i];
        } else {
            // A child that fails the tests is searched in turn, since a window manager may put the
            // program's window inside a frame of its own; a frame with the same title but another
            // owner does not end the search.
            found = FindWindow(children[i], title, processId);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

unsigned long XDisplayProbe::WaitForWindow(const std::string& title, long processId,
                                           std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The time is tested before each search: a limit of 250 ms gives searches at about 0, 100 and
    // 200 ms, and a limit of 0 gives none.
    while (std::chrono::steady_clock::now() < deadline) {
        if (const unsigned long window =
                FindWindow(DefaultRootWindow(AsDisplay(display)), title, processId)) {
            return window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

std::optional<WindowGeometry> XDisplayProbe::Geometry(unsigned long window) {
    Display* d = AsDisplay(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(d, window, &attributes) == 0) {
        return std::nullopt;
    }
    WindowGeometry geometry;
    Window child = 0;
    // The attributes give the position relative to the parent, which may be a window manager's
    // frame; translating the window's own corner (0, 0) gives it in root coordinates.
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &geometry.x, &geometry.y, &child);
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return geometry;
}

std::optional<WindowGeometry> XDisplayProbe::WaitForSize(unsigned long window, int width, int height,
                                                         std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::optional<WindowGeometry> geometry;
    while (std::chrono::steady_clock::now() < deadline) {
        // After a timeout the caller gets the last reading, which may have another size or be
        // empty, so it has to compare the size itself.
        geometry = Geometry(window);
        if (geometry && geometry->width == width && geometry->height == height) {
            return geometry;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return geometry;
}

bool XDisplayProbe::Focus(unsigned long window, std::chrono::milliseconds limit) {
    Display* d = AsDisplay(display);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (IsShown(d, window)) {
            // Keys go to the window under the pointer when the focus follows the pointer: put it there too.
            XWindowAttributes attributes;
            XGetWindowAttributes(d, window, &attributes);
            XWarpPointer(d, 0, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
            XSetInputFocus(d, window, RevertToParent, CurrentTime);
            XSync(d, False);
            Window focused = 0;
            int revert = 0;
            // Reading the focus back is the proof, since the error handler drops a refused request
            // without a sign.
            XGetInputFocus(d, &focused, &revert);
            if (focused == window) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

void XDisplayProbe::RequestClose(unsigned long window) {
    Display* d = AsDisplay(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window, whatever events
    // it selected.
    XSendEvent(d, window, False, NoEventMask, &event);
    XFlush(d);
}

bool XDisplayProbe::WaitForEventRounds(unsigned long window, int rounds, std::chrono::milliseconds limit) {
    Display* d = AsDisplay(display);
    const Window root = DefaultRootWindow(d);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    // The answer is sent to the root window, to whoever selects its structure events.
    XSelectInput(d, root, SubstructureNotifyMask);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool answered = true;
    for (int round = 0; round < rounds && answered; ++round) {
        // The number travels in the ping's timestamp field and comes back unchanged. The counter
        // outlives the call, so a late answer to ping 3 from a call that timed out is not taken
        // for the answer to ping 4.
        const long number = ++pingsSent;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(ping);
        event.xclient.data.l[1] = number;
        event.xclient.data.l[2] = static_cast<long>(window);
        XSendEvent(d, window, False, NoEventMask, &event);
        XFlush(d);
        answered = false;
        while (!answered && std::chrono::steady_clock::now() < deadline) {
            // XNextEvent blocks on an empty queue and would run past the deadline, so it is called
            // only once an event is pending.
            if (XPending(d) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            XEvent received{};
            XNextEvent(d, &received);
            answered = received.type == ClientMessage && received.xclient.message_type == protocols &&
                       static_cast<Atom>(received.xclient.data.l[0]) == ping &&
                       received.xclient.data.l[1] == number;
        }
    }
    XSelectInput(d, root, NoEventMask);
    XSync(d, True);
    return answered;
}

void XDisplayProbe::HoldKeysWithoutRepeat() {
    Display* d = AsDisplay(display);
    // Saved on the first call alone: a second call would read back the Off set below and lose the
    // mode to restore.
    if (repeatToRestore < 0) {
        XKeyboardState state{};
        XGetKeyboardControl(d, &state);
        repeatToRestore = state.global_auto_repeat == AutoRepeatModeOn ? AutoRepeatModeOn : AutoRepeatModeOff;
    }
    XKeyboardControl control{};
    control.auto_repeat_mode = AutoRepeatModeOff;
    XChangeKeyboardControl(d, KBAutoRepeatMode, &control);
    XSync(d, False);
}

Screenshot XDisplayProbe::CaptureScreen() {
    Display* d = AsDisplay(display);
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return Screenshot();
    }
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Each channel's share of a pixel value, however the visual lays them out.
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        // Shifts the mask down to its lowest set bit, then scales the value to 0..255: for the
        // mask 0xF800 the shift is 11 and the mask becomes 31, so 31 gives 255 and 16 gives 16 *
        // 255 / 31 = 131. The zero test keeps an empty mask from looping forever.
        while (mask != 0 && (mask & 1ul) == 0) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<std::uint8_t>(mask == 0 ? 0 : ((pixel >> shift) & mask) * 255 / mask);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.push_back({channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                              channel(pixel, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return Screenshot(width, height, std::move(pixels));
}
