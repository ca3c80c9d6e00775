#pragma once
// The engine-wide switches, for code that only needs to ask the running engine to stop or to change its
// window mode (the menu pages): they take effect at the end of the current frame.

// Stops the game at the end of the current frame (the same as Engine::CloseEngine).
void EndEngine();
// Request a window-mode change towards the mode that is not current; nothing when already there.
void SwitchToFullscreen();
void SwitchToWindowed();
