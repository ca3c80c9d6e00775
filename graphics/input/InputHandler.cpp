#include "graphics/input/InputHandler.h"

#include "graphics/input/Gamepad.h"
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

// The state arrays are indexed by flag, so entry i of a binding list must bind flag i.
template <std::size_t N> constexpr bool IsInFlagOrder(const std::array<Binding, N>& bindings) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(bindings[i].flag) != i) {
            return false;
        }
    }
    return true;
}
static_assert(IsInFlagOrder(keyBindings), "key bindings must be sorted by flag, one per flag");
static_assert(IsInFlagOrder(gamepadBindings), "gamepad bindings must be sorted by flag, one per flag");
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

void SampleGamepadStates() {
    const Gamepad* pad = Gamepad::single;
    for (const Binding& binding : gamepadBindings) {
        gamepadStates[Index(binding.flag)] = pad != nullptr && *pad ? SampleGamepad(*pad, binding.code) : Up;
    }
}

void SampleWindow(InputSource& source, int width, int height, double& x, double& y) {
    for (const Binding& binding : keyBindings) {
        PressState& state = keyboardStates[Index(binding.flag)];
        state = Advance(state, source.IsKeyDown(binding.code));
    }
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
