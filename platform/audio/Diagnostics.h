#pragma once
// Where the sound layer reports bad data (a bank or sample file that cannot be used). Each report names
// the file and the problem once; the caller's result code says that something failed.

#include <string>

namespace FMOD {

using ProblemReporter = void (*)(const std::string& file, const std::string& problem);

// Installs the reporter; null restores the default, ReportBadData ("Sound: <file>: <problem>" on stderr and
// in the log).
void SetProblemReporter(ProblemReporter reporter);
void ReportProblem(const std::string& file, const std::string& problem);

} // namespace FMOD
