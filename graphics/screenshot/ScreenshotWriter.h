#pragma once

#include "graphics/screenshot/FramePixels.h"

#include <filesystem>
#include <future>
#include <string>

// Saves pictures of the presented frame as PNG files named after the local date and time
// ("Screenshot-YYYYMMDD-HHMMSS-mmm.png", with "-N" before the extension when that name is taken). The frame
// is read on the caller's thread; encoding and writing run on a worker, so a frame waits at most for the
// read. One picture is written at a time: a new one first waits for the one before. Each outcome is written
// to the log from the caller's thread (Poll).
class ScreenshotWriter {
public:
    ScreenshotWriter() = default;
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;
    // Waits for a picture still being written and logs its outcome.
    ~ScreenshotWriter();

    // Reads the back buffer of the window whose context is current, at its drawable size, and starts
    // writing it into `folder`. Returns the file's path, empty when nothing could be read.
    std::string Take(const std::filesystem::path& folder = ".");
    // Starts writing a picture already read; the path, empty for an empty picture.
    std::string Save(FramePixels picture, const std::filesystem::path& folder = ".");
    // Logs the outcome of a finished write; does nothing while it runs.
    void Poll();
    // Waits for the write under way, then logs it.
    void Wait();

private:
    void Report(bool written);

    std::future<bool> pending;
    std::string pendingPath;
};

// The first free name for a picture taken now in `folder`.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);
