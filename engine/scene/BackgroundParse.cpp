/*
 * Parses on a worker thread; the release store after the assignment lets a caller that sees
 * Ready() read the document.
 */
#include "engine/scene/BackgroundParse.h"

#include <utility>

BackgroundParse::BackgroundParse(std::string fileName)
    : worker([this, name = std::move(fileName)] {
          document = ParseDocumentFile(name);
          ready.store(true, std::memory_order_release);
      }) {}

// Destroying a joinable thread would terminate the process.
BackgroundParse::~BackgroundParse() {
    if (worker.joinable()) {
        worker.join();
    }
}

ParsedDocument BackgroundParse::Take() {
    if (worker.joinable()) {
        worker.join();
    }
    return std::move(document);
}
