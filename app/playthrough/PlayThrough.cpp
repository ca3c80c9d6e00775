/*
 * Plays a parsed script against the engine, on a clock that moves only when the frame loop waits.
 * Host stands between the loop and the engine: Step runs the script before a frame, and Judge
 * tests the outcome after it. Step reads on until a command takes the frame, leaving either
 * waitFrames or pending set, and it cannot pass a pending command until Judge clears it. The end
 * of the script, a quit or a failure sets finished, which IsClosing reports to the loop, and
 * Status then gives the result.
 */
#include "app/playthrough/PlayThrough.h"

#include "app/playthrough/FixedStepClock.h"
#include "app/playthrough/PlayConditions.h"
#include "app/playthrough/ScriptedInput.h"
#include "common/log/Log.h"
#include "engine/core/AutoEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "graphics/screenshot/PngFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr int kFailed = 3;

// Tap and hold become their presses, waits and releases, so the runner knows only waits and key changes.
std::vector<PlayCommand> Expand(const std::vector<PlayCommand>& commands) {
    std::vector<PlayCommand> plain;
    for (const PlayCommand& command : commands) {
        using Kind = PlayCommand::Kind;
        if (command.kind != Kind::Tap && command.kind != Kind::Hold) {
            plain.push_back(command);
            continue;
        }
        // The three parts are copies, so each keeps the key and the script line of the original
        // command.
        PlayCommand down = command;
        down.kind = Kind::Down;
        PlayCommand wait = command;
        wait.kind = Kind::Wait;
        // "tap SPACE" becomes down, wait 2, up, wait 2; "hold A 30" becomes down, wait 30, up.
        wait.frames = command.kind == Kind::Tap ? 2 : command.frames;
        PlayCommand up = command;
        up.kind = Kind::Up;
        plain.insert(plain.end(), {down, wait, up});
        if (command.kind == Kind::Tap) {
            // Without this second wait, two taps of one key in a row would release and press it
            // within a single Step, and no frame would run with the key up.
            plain.push_back(wait);
        }
    }
    return plain;
}

// Commands other than until and check carry no conditions, so for them the loop finds nothing and
// no picture is requested.
bool NeedsPicture(const PlayCommand& command) {
    if (command.kind == PlayCommand::Kind::Shot) {
        return true;
    }
    for (const PlayCondition& condition : command.conditions) {
        if (condition.kind == PlayCondition::Kind::Sees) {
            return true;
        }
    }
    return false;
}

} // namespace

// The frame loop's host: the engine's four phases, with the script stepped before each frame and its
// checks made after it.
class PlayThrough::Host {
public:
    Host(Engine& engine, std::vector<PlayCommand> commands, std::filesystem::path folder)
        : engine(engine), commands(Expand(commands)), folder(std::move(folder)) {}

    void StartFrame() {
        // The script goes first so that its key changes are made before the engine begins the
        // frame.
        Step();
        engine.StartFrame();
    }
    void UpdateFrame(float dt) { engine.UpdateFrame(dt); }
    void RenderFrame() { engine.RenderFrame(); }
    void EndFrame() {
        // The request has to precede engine.EndFrame, because Judge reads the picture straight
        // after it. The callback writes into this object, which must still exist when it runs.
        if (pending != nullptr && NeedsPicture(*pending)) {
            engine.CaptureNextFrame([this](FramePixels pixels) { picture = std::move(pixels); });
        }
        engine.EndFrame();
        // Counted before judging, so messages call the first frame 1.
        ++frame;
        Judge();
    }
    bool IsClosing() {
        if (engine.IsClosing() && !finished) {
            Fail("the window", 0, "the run to reach the end of the script", "the window closed");
        }
        return finished || engine.IsClosing();
    }

    int Status() const { return failed ? kFailed : 0; }

private:
    // Runs commands until one takes this frame.
    void Step() {
        // With "wait 3", the Step that reads the command leaves waitFrames at 2, the next two
        // count it down to 0, and the one after reads the next command.
        if (waitFrames > 0) {
            --waitFrames;
            return;
        }
        // Key changes take no frame, so several in a row all act before the same frame.
        while (!finished && pending == nullptr) {
            if (next >= commands.size()) {
                Finish();
                return;
            }
            const PlayCommand& command = commands[next++];
            using Kind = PlayCommand::Kind;
            switch (command.kind) {
            case Kind::Down:
            case Kind::Up:
                input.SetKey(command.key, command.kind == Kind::Down);
                break;
            case Kind::Wait:
                if (command.frames > 0) {
                    // The frame about to run is the first one waited for, hence one less. A wait
                    // of 0 takes no frame and the loop reads on.
                    waitFrames = command.frames - 1;
                    return;
                }
                break;
            case Kind::Quit:
                Finish();
                return;
            case Kind::Until:
                budget = command.frames;
                pending = &command;
                return;
            default: // check, shot: judged after this frame
                pending = &command;
                return;
            }
        }
    }

    // Tests the command that took this frame, with the frame's picture when it asked for one.
    void Judge() {
        // After a failure pending stays set, so finished is what prevents a second judgement if
        // another frame still runs.
        if (pending == nullptr || finished) {
            return;
        }
        const PlayCommand& command = *pending;
        if (command.kind == PlayCommand::Kind::Shot) {
            const std::filesystem::path file = folder / (command.name + ".png");
            if (!WritePngFile(file.string(), picture)) {
                Fail(command.name, command.line, "a picture in " + file.string(), "it could not be written");
            }
            pending = nullptr;
            return;
        }
        for (const PlayCondition& condition : command.conditions) {
            const std::string found = FailedCondition(condition, picture);
            if (found.empty()) {
                continue;
            }
            // Counts down once per frame, as the method returns right after, and leaves a check
            // alone because the kind is tested first. With "until 3", misses in the first two
            // frames leave 2 and 1, and a miss in the third fails. "until 0" still gets one frame,
            // like "until 1".
            if (command.kind == PlayCommand::Kind::Until && --budget > 0) {
                return;
            }
            const std::string name = command.kind == PlayCommand::Kind::Until
                                         ? "until, within " + std::to_string(command.frames) + " frames"
                                         : command.name;
            Fail(name, command.line, condition.word, found);
            return;
        }
        if (command.kind == PlayCommand::Kind::Check) {
            ++checkpoints;
            Log("PlayThrough").Info("checkpoint %s held at frame %d", command.name.c_str(), frame);
        }
        // An until or check whose conditions all held is done; Step reads on at the next frame.
        pending = nullptr;
    }

    void Fail(const std::string& name, int line, const std::string& expected, const std::string& found) {
        const std::string text = "checkpoint \"" + name + "\" failed (line " + std::to_string(line) +
                                 ", frame " + std::to_string(frame) + "): expected " + expected + ", but " +
                                 found;
        std::fprintf(stderr, "Play-through: %s\n", text.c_str());
        Log("PlayThrough").Error("%s", text.c_str());
        failed = true;
        finished = true;
    }

    void Finish() {
        if (!finished) {
            std::fprintf(stderr, "Play-through: %d checkpoints held in %d frames\n", checkpoints, frame);
            Log("PlayThrough").Info("%d checkpoints held in %d frames", checkpoints, frame);
        }
        finished = true;
    }

    Engine& engine;
    // Must not change once the run has begun: pending points at an element, and a reallocation
    // would leave it dangling.
    std::vector<PlayCommand> commands;
    std::filesystem::path folder;
    ScriptedInput input;
    std::size_t next = 0;
    int waitFrames = 0;
    const PlayCommand* pending = nullptr; // the until, check or shot that took this frame
    int budget = 0;                       // frames an until may still wait
    FramePixels picture;                  // the last frame asked for
    int frame = 0;
    int checkpoints = 0;
    bool finished = false;
    bool failed = false;
};

PlayThrough::PlayThrough(Engine& engine, std::vector<PlayCommand> commands,
                         std::filesystem::path outputFolder)
    : engine(engine), commands(std::move(commands)), outputFolder(std::move(outputFolder)) {}

int PlayThrough::Run() {
    FixedStepClock clock;
    // The commands are copied into the host, so Run leaves this object's own list as it was.
    Host host(engine, commands, outputFolder);
    {
        // The stopwatch, the loop and the engine's wrapper share one clock, so waits and measured
        // time agree. The inner block destroys the wrapper while the host and clock, declared
        // before it, still exist.
        AutoEngine autoEngine(engine, clock);
        StopWatch stopWatch(clock);
        bool running = false;
        detail::RunFrameLoop(host, stopWatch, clock, running);
    }
    return host.Status();
}

ParsedPlayScript ReadPlayScript(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        ParsedPlayScript missing;
        missing.error = path + ": cannot be read";
        return missing;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which parses to no commands and no error; such a run
    // finishes in its first frame.
    text << file.rdbuf();
    ParsedPlayScript parsed = ParsePlayScript(text.str());
    if (!parsed.error.empty()) {
        parsed.error = path + ", " + parsed.error;
    }
    return parsed;
}
