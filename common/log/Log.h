#pragma once
// Logging for every library of the system. Each class that logs owns a Log named after itself; the
// minimum level and the output stream are process-wide. Lines read "<name> - <LABEL> - <message>".

#include <cstdarg>
#include <cstdio>
#include <string>

// Severities in increasing order; a message is written when its level is at least the minimum.
enum class LogLevel : int { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

class Log {
public:
    explicit Log(std::string name);
    virtual ~Log();

    // printf-style messages; the format is expanded only when the level passes the minimum.
    void Debug(std::string format, ...);
    void Info(std::string format, ...);
    void Warn(std::string format, ...);
    void Error(std::string format, ...);
    void Fatal(std::string format, ...);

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
    void Write(LogLevel level, const std::string& format, va_list args);
    void PrintMessage(const std::string& label, const std::string& format, va_list args);
    static void CloseFile();
    static bool OpenFile(const std::string& fileName);

    std::string name;

    static LogLevel minimumLevel;
    static FILE* outputFile; // null: the standard output stream
    static std::string outputFileName;
};
