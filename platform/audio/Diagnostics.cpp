#include "platform/audio/Diagnostics.h"

#include <cstdio>

namespace FMOD {
namespace {

void WriteToStandardError(const std::string& file, const std::string& problem) {
    std::fprintf(stderr, "Sound: %s: %s\n", file.c_str(), problem.c_str());
}

ProblemReporter reporter = &WriteToStandardError;

} // namespace

void SetProblemReporter(ProblemReporter newReporter) {
    reporter = newReporter != nullptr ? newReporter : &WriteToStandardError;
}

void ReportProblem(const std::string& file, const std::string& problem) {
    reporter(file, problem);
}

} // namespace FMOD
