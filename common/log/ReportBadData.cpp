#include "common/log/ReportBadData.h"

#include <cstdio>

void ReportBadData(const std::string& module, const std::string& file, const std::string& reason,
                   LogLevel level) {
    const std::string message = file.empty() ? reason : file + ": " + reason;
    // One write, so reports from different threads never interleave mid-line.
    const std::string line = module + ": " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    Log log(module);
    // The message comes from files: it is passed as an argument, never as a format.
    switch (level) {
    case LogLevel::Debug:
        log.Debug("%s", message.c_str());
        break;
    case LogLevel::Info:
        log.Info("%s", message.c_str());
        break;
    case LogLevel::Warn:
        log.Warn("%s", message.c_str());
        break;
    case LogLevel::Error:
        log.Error("%s", message.c_str());
        break;
    case LogLevel::Fatal:
        log.Fatal("%s", message.c_str());
        break;
    }
}
