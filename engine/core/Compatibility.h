#pragma once
// Operating-system services the engine core needs, behind one portable name.

namespace Compatibility {

// Suspends the calling thread for at least the given number of milliseconds; 0 or less returns at once.
void Sleep(int milliseconds);

} // namespace Compatibility
