#pragma once
// Drives an Engine: initializes it on construction, runs the paced frame loop, shuts it down on
// destruction. The Engine is borrowed and must outlive this object.

#include "engine/core/StopWatch.h"

class Engine;
class FrameClock;

class AutoEngine {
public:
    // Takes the stopwatch's first mark, then initializes the engine, so the first frame's dt is the
    // duration of Engine::Initialize.
    explicit AutoEngine(Engine& engine);
    AutoEngine(Engine& engine, FrameClock& clock);
    AutoEngine(const AutoEngine&) = delete;
    AutoEngine& operator=(const AutoEngine&) = delete;
    ~AutoEngine();

    // Runs frames until the window closes (or Quit is called), at most 60 per second.
    void Run();
    // Ends the loop after the current frame.
    void Quit();

private:
    // A scene switch is not counted as frame time.
    void onSceneChangeEvent();

    Engine& engine;
    bool running = false;
    FrameClock& clock;
    StopWatch stopWatch;
};
