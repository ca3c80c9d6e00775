#include "graphics/input/InputHandler.h"

#include "graphics/input/Gamepad.h"
#include "graphics/input/GamepadLayout.h"
#include "graphics/input/InputSource.h"

#include <GLFW/glfw3.h>
#include <array>

namespace {

constexpr int Index(Flag flag) {
    return static_cast<int>(flag);
}

struct Binding {
    Flag flag;
    int code;
};

// Gamepad codes: a button, or an axis pushed beyond +threshold or beyond -threshold.
constexpr int ButtonCode = 20;
constexpr int AxisPlusCode = 34;
constexpr int AxisMinusCode = 40;

constexpr int HorizontalAxis = 0;
// The joystick backend reports the left stick's vertical axis growing downwards, so pushing it up goes
// towards minus.
constexpr int VerticalAxis = 1;

constexpr std::array<Binding, 17> keyBindings{{
    {Flag::right, GLFW_KEY_D},
    {Flag::left, GLFW_KEY_A},
    {Flag::up, GLFW_KEY_W},
    {Flag::down, GLFW_KEY_S},
    {Flag::jump, GLFW_KEY_SPACE},
    {Flag::interact, GLFW_KEY_E},
    {Flag::escape, GLFW_KEY_ESCAPE},
    {Flag::credits, GLFW_KEY_C},
    {Flag::start, GLFW_KEY_ENTER},
    {Flag::cheat1, GLFW_KEY_F1},
    {Flag::cheat2, GLFW_KEY_F2},
    {Flag::cheat3, GLFW_KEY_F3},
    {Flag::cheat4, GLFW_KEY_F4},
    {Flag::cheat5, GLFW_KEY_F5},
    {Flag::toggleFullscreen, GLFW_KEY_F11},
    {Flag::debugF6, GLFW_KEY_F6},
    {Flag::debugF7, GLFW_KEY_F7},
}};

constexpr std::array<Binding, 9> gamepadBindings{{
    {Flag::right, AxisPlusCode + HorizontalAxis},
    {Flag::left, AxisMinusCode + HorizontalAxis},
    {Flag::up, AxisMinusCode + VerticalAxis},
    {Flag::down, AxisPlusCode + VerticalAxis},
    {Flag::jump, ButtonCode + 0},
    {Flag::interact, ButtonCode + 2},
    {Flag::escape, ButtonCode + 1},
    {Flag::credits, ButtonCode + 3},
    {Flag::start, ButtonCode + 0},
}};

// A control of the standard gamepad layout: a button, or a stick pushed beyond the threshold one way.
struct LayoutControl {
    int index;
    int direction; // 0: the button `index`; +1 or -1: the axis `index` towards plus or minus
};

// A pad the mapping database knows drives the same actions as the raw indices, named by the controls'
// places (the bottom face button jumps and confirms, the right one goes back), with the d-pad beside the
// left stick. Each action has two controls; an action with one lists it twice.
struct LayoutBinding {
    Flag flag;
    std::array<LayoutControl, 2> controls;
};

constexpr std::array<LayoutBinding, 9> layoutBindings{{
    {Flag::right, {{{GamepadLayout::LeftX, +1}, {GamepadLayout::DpadRight, 0}}}},
    {Flag::left, {{{GamepadLayout::LeftX, -1}, {GamepadLayout::DpadLeft, 0}}}},
    {Flag::up, {{{GamepadLayout::LeftY, -1}, {GamepadLayout::DpadUp, 0}}}},
    {Flag::down, {{{GamepadLayout::LeftY, +1}, {GamepadLayout::DpadDown, 0}}}},
    {Flag::jump, {{{GamepadLayout::A, 0}, {GamepadLayout::A, 0}}}},
    {Flag::interact, {{{GamepadLayout::X, 0}, {GamepadLayout::X, 0}}}},
    {Flag::escape, {{{GamepadLayout::B, 0}, {GamepadLayout::Back, 0}}}},
    {Flag::credits, {{{GamepadLayout::Y, 0}, {GamepadLayout::Y, 0}}}},
    {Flag::start, {{{GamepadLayout::A, 0}, {GamepadLayout::Start, 0}}}},
}};

// The state arrays are indexed by flag, so entry i of a binding list must bind flag i.
template <typename Entry, std::size_t N> constexpr bool IsInFlagOrder(const std::array<Entry, N>& bindings) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(bindings[i].flag) != i) {
            return false;
        }
    }
    return true;
}
static_assert(IsInFlagOrder(keyBindings), "key bindings must be sorted by flag, one per flag");
static_assert(IsInFlagOrder(gamepadBindings), "gamepad bindings must be sorted by flag, one per flag");
static_assert(IsInFlagOrder(layoutBindings), "layout bindings must be sorted by flag, one per flag");
static_assert(layoutBindings.size() == gamepadBindings.size(), "both gamepad tables drive the same actions");
static_assert(keyBindings.size() + 2 == FlagCount, "every action has a keyboard or mouse entry");

constexpr int MouseLeftEntry = static_cast<int>(Flag::mouseLeft);
constexpr int MouseSecondEntry = static_cast<int>(Flag::mouseSecond);
// Actions 0 to 8 combine keyboard and gamepad; 9 to 17 come from the keyboard and mouse alone.
constexpr int CombinedActions = static_cast<int>(gamepadBindings.size());

// Module state, indexed by flag: one keyboard entry per key binding plus the two mouse entries.
std::array<PressState, keyBindings.size() + 2> keyboardStates = [] {
    std::array<PressState, keyBindings.size() + 2> states{};
    states.fill(Up);
    return states;
}();
std::array<PressState, gamepadBindings.size()> gamepadStates = [] {
    std::array<PressState, gamepadBindings.size()> states{};
    states.fill(Up);
    return states;
}();
PressState screenshotKey = Up;
bool leftMouseDown = false;
// Set by a press and cleared by the next sample, so a click within one frame is seen once.
bool leftMouseClicked = false;
bool secondMouseDown = false; // no binding sets it

PressState Advance(PressState state, bool down) {
    if (!down) {
        return Up;
    }
    return state == Up ? Pressed : Held;
}

// A stick resting exactly at the threshold counts as held: reaching it is a press (axisTrig), so it must not
// read as up in the frames after. Both tests read the raw value, as axisTrig does: a dead zone set beyond
// the threshold must not turn a held stick into pressed, up, up.
PressState SampleGamepad(const Gamepad& pad, int code) {
    if (code >= AxisMinusCode) {
        const int axis = code - AxisMinusCode;
        if (pad.axisTrig(axis, true)) {
            return Pressed;
        }
        return pad.axisRaw(axis) != 0.0f && pad.axisRaw(axis) <= -pad.TrigThreshold() ? Held : Up;
    }
    if (code >= AxisPlusCode) {
        const int axis = code - AxisPlusCode;
        if (pad.axisTrig(axis, false)) {
            return Pressed;
        }
        return pad.axisRaw(axis) != 0.0f && pad.axisRaw(axis) >= pad.TrigThreshold() ? Held : Up;
    }
    const int button = code - ButtonCode;
    if (pad.buttonTrig(button)) {
        return Pressed;
    }
    return pad.button(button) ? Held : Up;
}

// A stick resting at exactly 0 is never down, even with a threshold of 0.
bool IsDown(const GamepadLayout& layout, const LayoutControl& control, float threshold) {
    if (control.direction == 0) {
        return layout.buttons[control.index] != 0;
    }
    const float value = layout.axes[control.index] * static_cast<float>(control.direction);
    return value != 0.0f && value >= threshold;
}

PressState SampleLayout(const Gamepad& pad, const LayoutBinding& binding) {
    bool now = false;
    bool before = false;
    for (const LayoutControl& control : binding.controls) {
        now = now || IsDown(pad.Layout(), control, pad.TrigThreshold());
        before = before || IsDown(pad.PreviousLayout(), control, pad.TrigThreshold());
    }
    if (!now) {
        return Up;
    }
    return before ? Held : Pressed;
}

void SampleGamepadStates() {
    const Gamepad* pad = Gamepad::single;
    const bool attached = pad != nullptr && *pad;
    const bool mapped = attached && pad->HasLayout();
    for (std::size_t i = 0; i < gamepadBindings.size(); ++i) {
        PressState state = Up;
        if (mapped) {
            state = SampleLayout(*pad, layoutBindings[i]);
        } else if (attached) {
            state = SampleGamepad(*pad, gamepadBindings[i].code);
        }
        gamepadStates[i] = state;
    }
}

void SampleWindow(InputSource& source, int width, int height, double& x, double& y) {
    for (const Binding& binding : keyBindings) {
        PressState& state = keyboardStates[Index(binding.flag)];
        state = Advance(state, source.IsKeyDown(binding.code));
    }
    screenshotKey = Advance(screenshotKey, source.IsKeyDown(GLFW_KEY_F12));
    keyboardStates[MouseLeftEntry] =
        Advance(keyboardStates[MouseLeftEntry], leftMouseDown || leftMouseClicked);
    leftMouseClicked = false;
    keyboardStates[MouseSecondEntry] = Advance(keyboardStates[MouseSecondEntry], secondMouseDown);

    double cursorX = 0.0;
    double cursorY = 0.0;
    source.GetCursorPos(cursorX, cursorY);
    x = cursorX - width / 2;
    y = cursorY - height / 2;
}

// Without a window nothing can be read: keys stay as last seen, but a press is reported only once.
void HoldWithoutWindow() {
    for (PressState& state : keyboardStates) {
        if (state == Pressed) {
            state = Held;
        }
    }
    if (screenshotKey == Pressed) {
        screenshotKey = Held;
    }
}

PressState Combine(PressState gamepad, PressState keyboard) {
    switch (gamepad) {
    case Pressed:
        return keyboard == Held ? Held : Pressed;
    case Held:
        return Held;
    default:
        return keyboard;
    }
}

} // namespace

void InputHandlerInit() {
    leftMouseDown = false;
    leftMouseClicked = false;
    secondMouseDown = false;
    keyboardStates.fill(Up);
    gamepadStates.fill(Up);
    screenshotKey = Up;
    InputSource& source = InputSource::Active();
    if (source.HasWindow()) {
        source.AttachToWindow(&Mouse_Action);
    }
}

void InputHandler(std::vector<PressState>& states, int& width, int& height, double& x, double& y) {
    if (states.size() < static_cast<std::size_t>(FlagCount)) {
        states.resize(FlagCount, Up);
    }
    SampleGamepadStates();

    InputSource& source = InputSource::Active();
    if (source.HasWindow()) {
        source.GetDrawableSize(width, height);
        SampleWindow(source, width, height, x, y);
    } else {
        HoldWithoutWindow();
    }

    for (int f = 0; f < CombinedActions; ++f) {
        states[f] = Combine(gamepadStates[f], keyboardStates[f]);
    }
    for (int f = CombinedActions; f <= MouseLeftEntry; ++f) {
        states[f] = keyboardStates[f];
    }
}

PressState ScreenshotKeyState() {
    return screenshotKey;
}

void Mouse_Action(GLFWwindow*, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) {
        return;
    }
    leftMouseDown = action == GLFW_PRESS;
    if (leftMouseDown) {
        leftMouseClicked = true;
    }
}

std::string InputFlagString(Flag flag) {
    static constexpr std::array<const char*, 14> names{
        "right",   "left",  "up",     "down",   "jump",   "interact", "escape",
        "credits", "start", "cheat1", "cheat2", "cheat3", "cheat4",   "cheat5",
    };
    const int value = Index(flag);
    if (value < 0 || value >= static_cast<int>(names.size())) {
        return "invalid input";
    }
    return names[value];
}
