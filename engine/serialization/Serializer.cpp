/*
 * Builds a JSON tree in memory and prints it to the file only when Finalize runs. Two pieces of
 * state steer the writes: current, the object that takes named members, and containers, a stack
 * whose top takes array elements. Starting an object saves the enclosing one on the stack;
 * starting an array pushes the array itself and clears current, so named members are refused until
 * an element object is made. The matching End calls restore current from the stack, which makes
 * their order matter.
 */
#include "engine/serialization/Serializer.h"

#include "common/log/ReportBadData.h"
#include "engine/serialization/JsonDocument.h"
#include "graphics/math/Vector2.h"
#include "graphics/math/Vector3.h"
#include "graphics/math/Vector4.h"
#include "platform/filesystem/WindowsFileSystem.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <iostream>
#include <utility>

namespace {

// A float the way a default-configured output stream prints it: general notation, 6 significant
// digits, trailing zeros dropped. A component that is not finite is written as 0, the value a missing
// component reads as: "inf" and "nan" would come back as numbers no arithmetic should start from.
void AppendComponent(std::string& out, float value) {
    if (!std::isfinite(value)) {
        value = 0.0f;
    }
    // With 6 significant digits the longest results, such as "-1.23457e-05", need far less than 32
    // characters, so the conversion result needs no check for lack of room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
    // to_chars writes no terminating zero, so the end has to come from result.ptr.
    out.append(buffer, result.ptr);
}

std::string JoinComponents(std::initializer_list<float> components) {
    std::string text;
    for (const float& component : components) {
        // The list is contiguous, so comparing addresses finds the first component without a
        // counter: {1, 2.5, 0} becomes "1;2.5;0", with no leading or trailing separator.
        if (&component != components.begin()) {
            text += ';';
        }
        AppendComponent(text, component);
    }
    return text;
}

// A float as a JSON value. jsoncpp would print infinity as 1e+9999, which no reader accepts, and NaN as
// null; every non-finite value is written as null, which reads back as the missing-number default.
Json::Value FloatValue(float value) {
    return std::isfinite(value) ? Json::Value(static_cast<double>(value)) : Json::Value();
}

} // namespace

// Opening with trunc empties an existing file at construction, long before Finalize. The file
// member is declared before fileName, so it is opened from the parameter before that string is
// moved away; swapping the two declarations would open an empty path.
Serializer::Serializer(std::string fileName)
    : log("Serializer"), file(WindowsFileSystem::ToNativePath(fileName), std::ios::out | std::ios::trunc),
      root(Json::objectValue), fileName(std::move(fileName)) {
    // The root is both the bottom of the stack and the first current object, so members can be
    // added at once.
    containers.push_back(&root);
    current = &root;
}

Serializer::~Serializer() = default;

Json::Value* Serializer::CurrentMember(const std::string& name) {
    assert(current != nullptr && current->isObject() && "AddProperty needs a current object");
    if (current == nullptr || !current->isObject()) {
        return nullptr;
    }
    // operator[] creates a missing member as null and returns an existing one as it is; callers
    // assign over it, which is how a repeated name ends up replaced.
    return &(*current)[name];
}

Json::Value* Serializer::TopArray() {
    Json::Value* top = containers.empty() ? nullptr : containers.back();
    assert(top != nullptr && top->isArray() && "array element added while no array is open");
    // Where asserts are compiled out, a misplaced element call gets null here and is dropped
    // instead of turning some other value into an array.
    return top != nullptr && top->isArray() ? top : nullptr;
}

void Serializer::AddProperty(const std::string& name, const int& value) {
    if (Json::Value* member = CurrentMember(name)) {
        *member = value;
    }
}

void Serializer::AddProperty(const std::string& name, const float& value) {
    if (Json::Value* member = CurrentMember(name)) {
        *member = FloatValue(value);
    }
}

void Serializer::AddProperty(const std::string& name, const std::string& value) {
    if (Json::Value* member = CurrentMember(name)) {
        *member = value;
    }
}

void Serializer::AddProperty(const std::string& name, const char* value) {
    // Building a std::string from a null pointer is undefined, so null is swapped for "" first.
    AddProperty(name, std::string(value != nullptr ? value : ""));
}

void Serializer::AddProperty(const std::string& name, const bool& value) {
    if (Json::Value* member = CurrentMember(name)) {
        *member = value;
    }
}

void Serializer::AddProperty(const std::string& name, const Vector2& value) {
    AddProperty(name, JoinComponents({value.x, value.y}));
}

void Serializer::AddProperty(const std::string& name, const Vector3& value) {
    AddProperty(name, JoinComponents({value.x, value.y, value.z}));
}

void Serializer::AddProperty(const std::string& name, const Vector4& value) {
    AddProperty(name, JoinComponents({value.x, value.y, value.z, value.w}));
}

void Serializer::AddValueElement(const int& value) {
    if (Json::Value* array = TopArray()) {
        array->append(value);
    }
}

void Serializer::AddValueElement(const float& value) {
    if (Json::Value* array = TopArray()) {
        array->append(FloatValue(value));
    }
}

void Serializer::AddValueElement(const std::string& value) {
    if (Json::Value* array = TopArray()) {
        array->append(value);
    }
}

void Serializer::AddValueElement(const char* value) {
    AddValueElement(std::string(value != nullptr ? value : ""));
}

void Serializer::StartObjectProperty(const std::string& name) {
    Json::Value* member = CurrentMember(name);
    if (member == nullptr) {
        return;
    }
    *member = Json::Value(Json::objectValue);
    // Saves the enclosing object, not the new one: a stack of [root] with root current becomes
    // [root, root] with the member current.
    containers.push_back(current);
    current = member;
}

void Serializer::EndObjectProperty() {
    // At the root there is nothing to leave. This also covers an object directly under the root
    // whose array was just closed: EndArrayProperty has already made the root current.
    if (current == &root || containers.empty()) {
        return;
    }
    current = containers.back();
    containers.pop_back();
}

void Serializer::StartArrayProperty(const std::string& name) {
    Json::Value* member = CurrentMember(name);
    if (member == nullptr) {
        return;
    }
    *member = Json::Value(Json::arrayValue);
    containers.push_back(member);
    current = nullptr;
}

void Serializer::NewObjectElement() {
    if (Json::Value* array = TopArray()) {
        // Elements are not pushed: the array stays on top of the stack, so the next call simply
        // moves current on to a fresh element, and elements need no End call.
        current = &array->append(Json::Value(Json::objectValue));
    }
}

void Serializer::NewArrayElement() {
    if (Json::Value* array = TopArray()) {
        // The inner array becomes the top, so elements go into it until EndArrayProperty uncovers
        // the outer one.
        containers.push_back(&array->append(Json::Value(Json::arrayValue)));
        current = nullptr;
    }
}

void Serializer::EndArrayProperty() {
    if (containers.empty() || !containers.back()->isArray() || current == &root) {
        return;
    }
    containers.pop_back();
    // For an array inside an element object the stack [root, outer, inner] shrinks to [root,
    // outer] and current becomes the outer array, ready for its next element but not for named
    // members.
    current = containers.empty() ? &root : containers.back();
}

void Serializer::Finalize() {
    if (finalized && file.is_open()) {
        // A second Finalize replaces the text of the first instead of appending a second document.
        file.close();
        file.open(WindowsFileSystem::ToNativePath(fileName), std::ios::out | std::ios::trunc);
    }
    finalized = true;
    // Reset before any early return, so a failed repeat does not keep the success of an earlier
    // call.
    written = false;
    if (!file.is_open()) {
        ReportWriteFailure("it cannot be opened for writing");
        return;
    }
    // A document the reader would refuse is not written at all: the caller keeps its previous file.
    const unsigned depth = JsonDocument::DepthOf(root);
    // The limit itself is allowed: depth 2000 is written, 2001 is refused.
    if (depth > JsonDocument::kMaxDepth) {
        ReportWriteFailure("its objects nest " + std::to_string(depth) + " levels deep, more than the " +
                           std::to_string(JsonDocument::kMaxDepth) + " a document may hold");
        return;
    }
    JsonDocument::Write(file, root);
    // Output may still sit in the stream's buffer; flushing first lets a failure such as a full
    // disk show in the stream state tested next.
    file.flush();
    if (!file) {
        ReportWriteFailure("writing failed");
        return;
    }
    written = true;
}

bool Serializer::IsWritten() const {
    return written;
}

void Serializer::ReportWriteFailure(const std::string& reason) {
    ReportBadData(log.GetName(), fileName, "was not saved: " + reason);
}
