#pragma once
// Result codes of the studio sound layer. Every call answers one; 0 is success. The numbers are ours except
// that 0 means success and 2 means that no voice could be allocated, which callers rely on.

namespace FMOD {

enum class Result : int {
    Ok = 0,
    InvalidHandle = 1,     // the handle was never valid, or its object has been released
    VoiceAllocation = 2,   // every voice of the pool is busy
    InvalidArgument = 3,   // null output pointer, index out of range, bad value
    FileNotFound = 4,      // a bank or sample file cannot be opened
    BadBank = 5,           // a bank file is not a well-formed bank document
    BadSample = 6,         // a sample file cannot be decoded
    UnsupportedFormat = 7, // a sample file is in a format we do not play
    PathNotFound = 8,      // no loaded bank holds an event or mixer group with that path
    NoStrings = 9,         // paths need the strings bank, which is not loaded
    AlreadyLoaded = 10,    // a bank with that file is already loaded
    NotInitialized = 11,   // the system is created but not initialized
    AlreadyInitialized = 12,
    NoOutputDevice = 13, // no output could be opened: everything works, silently
    DeviceReopened = 14, // the output was lost and a new one has been opened
    DeviceLost = 15,     // the output was lost and none could be reopened: silent until one returns
    HeaderVersion = 16,  // the caller was built against another version of this layer
    Truncated = 17,      // a text did not fit the caller's buffer; what fits was written
    NoSampleData = 18,   // the event's sample data is not loaded
};

// Our text for each code; "Unknown error." for a number that is not one of ours.
const char* ResultText(Result result);
const char* ResultText(int code);

} // namespace FMOD

using FMOD_RESULT = FMOD::Result;
