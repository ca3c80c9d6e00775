/*
 * Runs a program as a child process through fork and execv and tracks it until its exit status is
 * collected. Reap is the one place that calls waitpid; IsRunning, WaitForExit and Kill all go
 * through it and share the exitStatus it stores. The output files can be read while the child
 * still runs, giving what it has written so far.
 */
#include "tests/app/GameProcess.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecIn(char* const* argv, const char* directory, const char* out, const char* err) {
    const int outFd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = open(err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Both files are opened before chdir, so relative output paths refer to the parent's working
    // directory, whereas a relative program path containing a slash is resolved in the new one.
    if (outFd < 0 || errFd < 0 || dup2(outFd, STDOUT_FILENO) < 0 || dup2(errFd, STDERR_FILENO) < 0 ||
        chdir(directory) != 0) {
        _exit(127);
    }
    execv(argv[0], argv);
    _exit(127);
}

} // namespace

GameProcess::GameProcess(const std::string& program, const std::string& workingDirectory,
                         const std::string& outputPrefix)
    : GameProcess(program, {}, workingDirectory, outputPrefix) {}

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory, const std::string& outputPrefix)
    : outputPath(outputPrefix + ".stdout.txt"), errorPath(outputPrefix + ".stderr.txt") {
    // Built before the fork: the child may not allocate.
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        ExecIn(argv.data(), workingDirectory.c_str(), outputPath.c_str(), errorPath.c_str());
    }
}

GameProcess::~GameProcess() {
    if (IsRunning()) {
        Kill();
    }
}

bool GameProcess::Reap(bool block) {
    // A child can be waited for only once, and its id may be reused afterwards, so a stored status
    // ends all further waiting. A failed fork also counts as finished, with exitStatus left empty.
    if (pid <= 0 || exitStatus) {
        return true;
    }
    int status = 0;
    const pid_t result = waitpid(pid, &status, block ? 0 : WNOHANG);
    if (result != pid) {
        return false;
    }
    // A child ended by SIGKILL, signal 9, is stored as 128 + 9 = 137.
    exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

bool GameProcess::IsRunning() {
    return pid > 0 && !Reap(false);
}

std::optional<int> GameProcess::WaitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The child is checked before the clock, so even a zero limit notices one that has already
    // ended.
    while (!Reap(false)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return exitStatus;
}

void GameProcess::Kill() {
    if (pid > 0 && !exitStatus) {
        kill(pid, SIGKILL);
        Reap(true);
    }
}

std::string GameProcess::StandardOutput() const {
    return ReadAll(outputPath);
}

std::string GameProcess::StandardError() const {
    return ReadAll(errorPath);
}
