#pragma once
// The one way to report bad data (a malformed scene, a missing image, a corrupt bank, a broken device):
// one line "<module>: <file>: <reason>" on the standard error stream, whatever the log's minimum level,
// and the same "<file>: <reason>" through a Log named after the module at the given level. An empty file
// leaves out its part. The caller then answers with a safe value and the frame loop goes on.
//
//     ReportBadData("Scene Manager", path, "is not valid JSON; the scene is empty");

#include "common/log/Log.h"

#include <string>

void ReportBadData(const std::string& module, const std::string& file, const std::string& reason,
                   LogLevel level = LogLevel::Error);
