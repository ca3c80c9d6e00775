#pragma once

#include "common/log/Log.h"

#include <cstdint>
#include <json/value.h>
#include <string>
#include <vector>

struct ParsedDocument;

struct Vector2;
struct Vector3;
struct Vector4;

// Reads a JSON document: the whole file is parsed on construction, then walked as a cursor.
// Every getter returns a default for a missing member or a member of another type
// (-1, -1.0, false, "", zero vector); a file that cannot be opened or parsed reads as defaults
// everywhere. Start/End calls must be paired the way the matching Save wrote them.
// The reader points into its own parsed document, so it can be neither copied nor moved.
class Deserializer {
public:
    explicit Deserializer(std::string fileName);
    // A reader over a document already read and parsed (possibly on another thread); what went wrong is
    // reported here, as when the reader parses the file itself.
    Deserializer(std::string fileName, ParsedDocument document);
    virtual ~Deserializer();

    Deserializer(const Deserializer&) = delete;
    Deserializer& operator=(const Deserializer&) = delete;

    // True when the file was opened and held valid JSON.
    bool IsValid() const;
    // Hands the parsed document over (a large one is costly to free); the reader reads as empty after.
    Json::Value TakeDocument();
    // The file given at construction, for reports that name it.
    const std::string& GetFileName() const { return fileName; }
    // The current object holds member `name` and it is an array.
    bool HasArrayProperty(const std::string& name) const;
    // The document's top level is an object (an empty or unreadable document is none).
    bool IsObjectDocument() const;

    int GetIntProperty(std::string name) const;
    // A number beyond float range reads as the default, -1.
    double GetDoubleProperty(std::string name) const;
    bool GetBoolProperty(std::string name) const;
    std::string GetStringProperty(std::string name) const;
    Vector2 GetVector2Property(std::string name) const;
    Vector3 GetVector3Property(std::string name) const;
    Vector4 GetVector4Property(std::string name) const;
    // A vector member that is not its count of numbers joined by ";" is reported, naming the member, and
    // reads as the rule above makes of it.

    // Member names of the current object in ascending byte order.
    std::vector<std::string> GetProperties() const;

    // Enters member `name` when it is an object; otherwise enters nothing and the enclosing
    // object stays current. The matching End leaves the object entered; after a Start that entered
    // nothing it changes nothing.
    void StartObjectProperty(std::string name);
    void EndObjectProperty();
    // Opens member `name` when it is an array; otherwise opens an empty array.
    void StartArrayProperty(std::string name);
    // Makes the next element of the innermost open array current.
    bool NextObjectElement();
    // Reads the next element of the innermost open array; stops (without advancing) at null
    // and at an element that does not convert to `out`'s type (a number beyond float range included).
    bool NextValueElement(int& out);
    bool NextValueElement(float& out);
    bool NextValueElement(std::string& out);
    void EndArrayProperty();

private:
    enum class ScopeKind : std::uint8_t { Object, Array };
    struct Scope {
        ScopeKind kind;
        // False when the member was missing or of another type: the scope entered nothing.
        bool entered;
        // Arrays only: the index of the next element to deliver.
        std::uint32_t position;
        // The value that was current when the scope opened.
        const Json::Value* enclosing;
        // The entered object or array.
        const Json::Value* value;
    };

    const Json::Value* Member(const std::string& name) const;
    // The innermost entered array that is still deliverable, or null.
    Scope* OpenArray();
    const Json::Value* NextElement();

    // Reads a vector member of `count` components into `components`; reports one that is malformed.
    void ReadVector(const std::string& name, float* components, int count) const;

    Log log;
    std::string fileName;
    std::vector<Scope> scopes;
    Json::Value root;
    bool valid = false;
    // Points into root; null when no object is current.
    const Json::Value* current = nullptr;
};
