#include "engine/serialization/ParsedDocument.h"

#include "engine/serialization/JsonDocument.h"
#include "platform/filesystem/WindowsFileSystem.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace {

// Streams the file instead of trusting its reported size (a folder reports a huge one).
std::string ReadAll(std::ifstream& in) {
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

} // namespace

ParsedDocument ParseDocumentFile(const std::string& fileName) {
    ParsedDocument document;
    std::string text;
    {
        std::ifstream file(WindowsFileSystem::ToNativePath(fileName), std::ios::in | std::ios::binary);
        if (!file.is_open()) {
            return document;
        }
        document.opened = true;
        // Everything needed is in memory now; the handle is not kept.
        text = ReadAll(file);
    }
    document.valid = JsonDocument::Parse(text, document.root, document.problem);
    return document;
}
