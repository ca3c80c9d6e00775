#pragma once
// A JSON file read and parsed into a value, with what went wrong. Touches nothing but the file and its own
// fields, so it may run on any thread; whatever it found is reported by whoever takes the result.

#include <json/value.h>
#include <string>

struct ParsedDocument {
    bool opened = false; // the file could be opened
    bool valid = false;  // and held valid JSON
    Json::Value root;
    std::string problem; // why the text is not valid JSON, in one line
};

ParsedDocument ParseDocumentFile(const std::string& fileName);
