/*
 * Passes problems in sound data to a single replaceable function shared by the whole program.
 */
#include "platform/audio/Diagnostics.h"

#include "common/log/ReportBadData.h"

namespace FMOD {
namespace {

void ReportToStandardErrorAndLog(const std::string& file, const std::string& problem) {
    ReportBadData("Sound", file, problem);
}

ProblemReporter reporter = &ReportToStandardErrorAndLog;

} // namespace

void SetProblemReporter(ProblemReporter newReporter) {
    // The pointer is never left null, so ReportProblem can call it unchecked.
    reporter = newReporter != nullptr ? newReporter : &ReportToStandardErrorAndLog;
}

void ReportProblem(const std::string& file, const std::string& problem) {
    reporter(file, problem);
}

} // namespace FMOD
