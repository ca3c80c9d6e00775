/*
 * Reads the frame on the calling thread and leaves encoding to a worker, with one future and one
 * path describing the write under way. Take leads to Save, which settles the earlier write, picks
 * a name and starts the next. An outcome reaches the log when Poll, Wait or the destructor
 * collects the future.
 */
#include "graphics/screenshot/ScreenshotWriter.h"

#include "common/log/Log.h"
#include "graphics/screenshot/PngFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

Log& ScreenshotLog() {
    static Log log("Screenshot");
    return log;
}

std::string TimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const long long millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 202401.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03lld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
    return text;
}

} // namespace

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder) {
    const std::string stem = "Screenshot-" + TimeStamp();
    std::filesystem::path path = folder / (stem + ".png");
    // The first clash gives "-2", the next "-3", until a name is free.
    for (int n = 2; std::filesystem::exists(path); ++n) {
        path = folder / (stem + "-" + std::to_string(n) + ".png");
    }
    return path;
}

ScreenshotWriter::~ScreenshotWriter() {
    Wait();
}

std::string ScreenshotWriter::Take(const std::filesystem::path& folder) {
    FramePixels picture = ReadPresentedWindowFrame();
    if (picture.Empty()) {
        ScreenshotLog().Warn("no picture: the window's frame could not be read");
        return {};
    }
    return Save(std::move(picture), folder);
}

std::string ScreenshotWriter::Save(FramePixels picture, const std::filesystem::path& folder) {
    if (picture.Empty()) {
        return {};
    }
    // Must come first: the earlier file has to be on disk for the name search to see it, and
    // Report clears pendingPath.
    Wait();
    // Named before the worker starts, so two pictures of one millisecond get different names.
    const std::filesystem::path path = NextScreenshotPath(folder);
    pendingPath = path.string();
    // The worker owns the moved pixels and its own copy of the path, so it touches no member.
    pending = std::async(std::launch::async, [picture = std::move(picture), file = pendingPath] {
        return WritePngFile(file, picture);
    });
    return pendingPath;
}

void ScreenshotWriter::Poll() {
    // A zero wait only asks whether the result is ready. get() then leaves the future invalid, so
    // each outcome is reported once.
    if (pending.valid() && pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Report(pending.get());
    }
}

void ScreenshotWriter::Wait() {
    if (pending.valid()) {
        Report(pending.get());
    }
}

void ScreenshotWriter::Report(bool written) {
    if (written) {
        ScreenshotLog().Info("saved %s", pendingPath.c_str());
    } else {
        ScreenshotLog().Error("could not write %s", pendingPath.c_str());
    }
    pendingPath.clear();
}
