#pragma once
// The engine's own steps for tests that run without a window: the scene tests drive the real end of frame
// and start-up request through this, so breaking either step breaks them.

#include "engine/core/Engine.h"

class EngineTestAccess {
public:
    // Scrubs, changes scenes, switches the window mode and closes as EndFrame does after presenting.
    static void FinishFrame(Engine& engine) { engine.FinishFrame(); }
    // Requests the project's initial scene as Initialize does.
    static void RequestInitialScene(Engine& engine) { engine.RequestInitialScene(); }
};
