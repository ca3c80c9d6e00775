/*
 * Ties an engine's lifetime and frame loop to one object, sharing a single clock between the
 * stopwatch and the pacing wait.
 */
#include "engine/core/AutoEngine.h"

#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameLoop.h"

AutoEngine::AutoEngine(Engine& engine) : AutoEngine(engine, FrameClock::System()) {}

AutoEngine::AutoEngine(Engine& engine, FrameClock& clock) : engine(engine), clock(clock), stopWatch(clock) {
    this->engine.Initialize();
    this->engine.SetSceneChangeEventHandler([this] { onSceneChangeEvent(); });
}

AutoEngine::~AutoEngine() {
    engine.Shutdown();
    // The handler points at this object; the engine outlives it.
    engine.SetSceneChangeEventHandler({});
}

void AutoEngine::Run() {
    detail::RunFrameLoop(engine, stopWatch, clock, running);
}

// Works only while Run is looping, because RunFrameLoop sets the flag to true on entry and so
// discards an earlier Quit.
void AutoEngine::Quit() {
    running = false;
}

void AutoEngine::onSceneChangeEvent() {
    stopWatch.Reset();
}
