#pragma once
// Starts a program in a working directory of its own, its output streams captured into files, and waits for
// it with a time limit. A program still running when this object dies is killed.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class GameProcess {
public:
    GameProcess(const std::string& program, const std::string& workingDirectory,
                const std::string& outputPrefix);
    // The same with these arguments after the program name.
    GameProcess(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& workingDirectory, const std::string& outputPrefix);
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess();

    bool Started() const { return pid > 0; }
    long Id() const { return pid; }
    bool IsRunning();
    // The exit status once the program has ended within the limit: its exit code, or 128 + the signal that
    // ended it.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    void Kill();

    std::string StandardOutput() const;
    std::string StandardError() const;

private:
    bool Reap(bool block);

    pid_t pid = -1;
    std::optional<int> exitStatus;
    std::string outputPath;
    std::string errorPath;
};
