/*
 * Turns result codes into fixed English texts by using the code's number as an index into one
 * table. The enum overload goes through the int overload, so both share its range check. The
 * returned pointers refer to string literals and stay valid for the whole run.
 */
#include "platform/audio/Result.h"

#include <array>

namespace FMOD {
namespace {

// The order must follow the numbers in Result: code 2 reads the third text. The assertion below
// catches a missing text, not two swapped ones.
constexpr std::array kTexts = {
    "No errors.",
    "The handle is not valid or its object has been released.",
    "Error trying to allocate a channel.",
    "An argument is null or out of range.",
    "The file could not be opened.",
    "The bank file is not a well-formed bank document.",
    "The sample file could not be decoded.",
    "The sample file is in an unsupported format.",
    "No loaded bank holds an event or mixer group with that path.",
    "Paths are unknown until the strings bank is loaded.",
    "The bank is already loaded.",
    "The system is not initialized.",
    "The system is already initialized.",
    "No audio output device could be opened; sound is silent.",
    "The audio output device was lost and a new one has been opened.",
    "The audio output device was lost and none could be reopened; sound is silent.",
    "The caller was built against another version of the sound layer.",
    "The text did not fit the buffer and was cut.",
    "The event's sample data is not loaded.",
};
static_assert(kTexts.size() == static_cast<int>(Result::NoSampleData) + 1, "one text per result code");

} // namespace

const char* ResultText(int code) {
    if (code < 0 || code >= static_cast<int>(kTexts.size())) {
        return "Unknown error.";
    }
    return kTexts[static_cast<std::size_t>(code)];
}

const char* ResultText(Result result) {
    return ResultText(static_cast<int>(result));
}

} // namespace FMOD
