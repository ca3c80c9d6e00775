/*
 * Turns each message into one labelled line and writes it to a stream shared by the whole process.
 * The templates in the header drop messages below the minimum level, then take PrintVerbatim for
 * bare text or PrintFormatted when there are arguments; both end in WriteLine. OpenFile and
 * CloseFile change the stream and its name together, so the name is empty exactly while the stream
 * is null.
 */
#include "common/log/Log.h"

#include "common/log/ReportBadData.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

LogLevel Log::minimumLevel = LogLevel::Warn;
// Null stands for the standard output stream, so the default needs no dynamic initialization.
FILE* Log::outputFile = nullptr;
std::string Log::outputFileName;

namespace {

const char* LabelOf(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "DEBUG";
    case LogLevel::Info:
        return "INFO";
    case LogLevel::Warn:
        return "WARN";
    case LogLevel::Error:
        return "ERROR";
    case LogLevel::Fatal:
        return "FATAL";
    }
    // Reached only by a value outside the enumeration, cast from some other integer.
    return "LOG";
}

std::string FormatMessage(const std::string& format, va_list args) {
    // A va_list is used up by one pass, so the sizing pass reads a copy and the writing pass reads
    // the original.
    va_list sizing;
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format.c_str(), sizing);
    va_end(sizing);
    // Negative means a formatting error, zero an empty result; either way the line is still
    // written, with an empty message.
    if (length <= 0) {
        return {};
    }
    // One extra character holds the terminator vsnprintf writes: "%d" with 42 gives length 2, a
    // buffer of 3, then a resize back to 2.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format.c_str(), args);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> buffer{};
    std::strftime(buffer.data(), buffer.size(), "%Y%m%d-%H%M%S", &local);
    return buffer.data();
}

bool Exists(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as free, which
    // ends the search in SetOutputFileUnique.
    return std::filesystem::exists(path, error);
}

} // namespace

Log::Log(std::string name) : name(std::move(name)) {}

Log::~Log() = default;

bool Log::Passes(LogLevel level) {
    return static_cast<int>(level) >= static_cast<int>(minimumLevel);
}

void Log::PrintVerbatim(LogLevel level, const std::string& text) {
    WriteLine(LabelOf(level), text);
}

void Log::PrintFormatted(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    PrintMessage(LabelOf(level), format, args);
    va_end(args);
}

void Log::PrintMessage(const std::string& label, const std::string& format, va_list args) {
    WriteLine(label, FormatMessage(format, args));
}

void Log::WriteLine(const std::string& label, const std::string& message) {
    // One write per line, so lines from different threads never interleave mid-line.
    const std::string line = name + " - " + label + " - " + message + "\n";
    FILE* stream = outputFile != nullptr ? outputFile : stdout;
    std::fwrite(line.data(), 1, line.size(), stream);
    // Flushed per line, so what was logged is not left in the stream's buffer if the process dies.
    std::fflush(stream);
}

void Log::SetMinimumLevel(LogLevel level) {
    minimumLevel = level;
}

LogLevel Log::GetMinimumLevel() {
    return minimumLevel;
}

bool Log::OpenFile(const std::string& fileName) {
    FILE* file = std::fopen(fileName.c_str(), "a");
    if (file == nullptr) {
        // Copied at once, because later library calls may overwrite errno.
        const std::string reason = std::strerror(errno);
        ReportBadData("Log", fileName,
                      "the log file cannot be created (" + reason + "); logging stays on its current stream");
        return false;
    }
    // The old file is closed only after the new one has opened; a failed open therefore leaves the
    // old stream usable, and ReportBadData above logs through it.
    CloseFile();
    outputFile = file;
    outputFileName = fileName;
    return true;
}

void Log::SetOutputFile(std::string fileName) {
    OpenFile(fileName);
}

void Log::SetOutputFileUnique(std::string prefix, std::string suffix) {
    const std::string stem = prefix + LocalTimestamp();
    std::string candidate = stem + suffix;
    // If the plain name and the one with "-1" both exist, the loop stops at "-2".
    for (int counter = 1; Exists(candidate); ++counter) {
        candidate = stem + "-" + std::to_string(counter) + suffix;
    }
    OpenFile(candidate);
}

void Log::CloseFile() {
    if (outputFile != nullptr) {
        std::fclose(outputFile);
    }
    outputFile = nullptr;
    outputFileName.clear();
}

void Log::Shutdown() {
    CloseFile();
}

const std::string& Log::GetOutputFileName() {
    return outputFileName;
}
