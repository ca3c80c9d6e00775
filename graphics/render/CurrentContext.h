#pragma once

namespace detail {
// True when an OpenGL context is current on this thread and its entry points are loaded. Objects that
// need OpenGL check it first, so constructing them without a window degrades to an empty object.
bool HasCurrentGLContext();
} // namespace detail
