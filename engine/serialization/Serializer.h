#pragma once

#include "common/log/Log.h"

#include <fstream>
#include <json/value.h>
#include <string>
#include <vector>

struct Vector2;
struct Vector3;
struct Vector4;

// Writes a JSON document property by property and stores it in one step with Finalize.
// The writer is a cursor: AddProperty writes into the current object; Start/End pairs move the cursor.
// Contract for callers: AddProperty only while an object is current (never right after
// StartArrayProperty or NewArrayElement); NewObjectElement, NewArrayElement and AddValueElement only
// while an array is on top of the container stack. After EndArrayProperty the value beneath the array
// becomes current, not the object that held it, so a Save writes its array properties last.
class Serializer {
public:
    explicit Serializer(std::string fileName);
    virtual ~Serializer();

    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;

    // A member of the same name is replaced. Vectors are stored as one string, components joined by ";".
    void AddProperty(const std::string& name, const int& value);
    void AddProperty(const std::string& name, const float& value);
    void AddProperty(const std::string& name, const std::string& value);
    void AddProperty(const std::string& name, const bool& value);
    void AddProperty(const std::string& name, const Vector2& value);
    void AddProperty(const std::string& name, const Vector3& value);
    void AddProperty(const std::string& name, const Vector4& value);
    // A string literal is a string, not a bool; null reads as "".
    void AddProperty(const std::string& name, const char* value);

    // Appends to the array on top of the container stack.
    void AddValueElement(const int& value);
    void AddValueElement(const float& value);
    void AddValueElement(const std::string& value);
    void AddValueElement(const char* value);

    void StartObjectProperty(const std::string& name);
    void EndObjectProperty();
    void StartArrayProperty(const std::string& name);
    void NewObjectElement();
    void NewArrayElement();
    void EndArrayProperty();

    // Writes the whole document to the file; without it the file stays empty. Calling it again rewrites
    // the file. A file that cannot be written, and a document nested deeper than the reader accepts
    // (JsonDocument::kMaxDepth), is reported once on the standard error stream and the log and leaves the
    // file empty. Floats that are not finite are written as null; string bytes are written as they stand.
    void Finalize();
    // True when the last Finalize wrote the whole document.
    bool IsWritten() const;

private:
    // Member `name` of the current object, or null when no object is current.
    Json::Value* CurrentMember(const std::string& name);
    // The array on top of the container stack, or null.
    Json::Value* TopArray();
    void ReportWriteFailure(const std::string& reason);

    Log log;
    std::ofstream file;
    // Node-based storage in jsoncpp keeps these addresses valid while the document grows.
    std::vector<Json::Value*> containers;
    Json::Value root;
    Json::Value* current = nullptr;
    std::string fileName;
    bool finalized = false;
    bool written = false;
};
