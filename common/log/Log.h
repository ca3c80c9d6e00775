#pragma once
// Logging for every library of the system. Each class that logs owns a Log named after itself; the
// minimum level and the output stream are process-wide. Lines read "<name> - <LABEL> - <message>".

#include <cstdarg>
#include <cstdio>
#include <string>
#include <type_traits>

// Severities in increasing order; a message is written when its level is at least the minimum.
enum class LogLevel : int { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

class Log {
public:
    explicit Log(std::string name);
    virtual ~Log();

    // printf-style messages, written when the level is at least the minimum. A message without arguments is
    // written as it stands, so a '%' in it is harmless. Arguments are C values: pass std::string as c_str().
    template <typename... Args> void Debug(std::string format, Args... args) {
        Send(LogLevel::Debug, format, args...);
    }
    template <typename... Args> void Info(std::string format, Args... args) {
        Send(LogLevel::Info, format, args...);
    }
    template <typename... Args> void Warn(std::string format, Args... args) {
        Send(LogLevel::Warn, format, args...);
    }
    template <typename... Args> void Error(std::string format, Args... args) {
        Send(LogLevel::Error, format, args...);
    }
    template <typename... Args> void Fatal(std::string format, Args... args) {
        Send(LogLevel::Fatal, format, args...);
    }

    const std::string& GetName() const { return name; }

    static void SetMinimumLevel(LogLevel level);
    static LogLevel GetMinimumLevel();

    // Appends to the named file from now on; when it cannot be opened the output stays as it was.
    static void SetOutputFile(std::string fileName);
    // Opens a new file named prefix + local timestamp (YYYYMMDD-HHMMSS) + suffix, with "-N" before the
    // suffix when that name is taken.
    static void SetOutputFileUnique(std::string prefix, std::string suffix);
    // Closes the log file; later lines go to the standard output stream.
    static void Shutdown();

    // The path of the open log file, empty while lines go to the standard output stream.
    static const std::string& GetOutputFileName();

private:
    template <typename... Args> void Send(LogLevel level, const std::string& format, Args... args) {
        static_assert((std::is_trivially_copyable_v<Args> && ...),
                      "log arguments are printf values: pass a std::string as c_str()");
        if (!Passes(level)) {
            return;
        }
        if constexpr (sizeof...(Args) == 0) {
            PrintVerbatim(level, format);
        } else {
            PrintFormatted(level, format.c_str(), args...);
        }
    }
    static bool Passes(LogLevel level);
    void PrintVerbatim(LogLevel level, const std::string& text);
    void PrintFormatted(LogLevel level, const char* format, ...);
    void PrintMessage(const std::string& label, const std::string& format, va_list args);
    void WriteLine(const std::string& label, const std::string& message);
    static void CloseFile();
    static bool OpenFile(const std::string& fileName);

    std::string name;

    static LogLevel minimumLevel;
    static FILE* outputFile; // null: the standard output stream
    static std::string outputFileName;
};
