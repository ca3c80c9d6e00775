#pragma once
// Reads and parses one scene document on a thread of its own while the frames go on, so that a large file
// does not stall the frame that begins reading it. The thread touches only the file and the JSON value it
// builds; no engine object is reached from it. The main thread polls Ready() and takes the result once;
// failures are reported by the reader built from the result, on the main thread, as for a file parsed in
// place.

#include "engine/serialization/ParsedDocument.h"

#include <atomic>
#include <string>
#include <thread>

class BackgroundParse {
public:
    // Starts reading the file at once.
    explicit BackgroundParse(std::string fileName);
    // Waits for the thread: a parse that is no longer wanted still finishes first.
    ~BackgroundParse();

    BackgroundParse(const BackgroundParse&) = delete;
    BackgroundParse& operator=(const BackgroundParse&) = delete;

    // Whether the document is parsed; never blocks.
    bool Ready() const { return ready.load(std::memory_order_acquire); }
    // The parsed document (waits for it when not Ready); once only.
    ParsedDocument Take();

private:
    ParsedDocument document;
    std::atomic<bool> ready{false};
    std::thread worker;
};
