/*
 * Reads values out of a parsed JSON document through a cursor. current points at the object whose
 * members the getters see, and the Start and End calls move it while a stack of scopes remembers
 * where to return, so they must be paired in nesting order. Inside an array the Next functions
 * step through the elements, with the position kept in the array's scope. Missing or unsuitable
 * values give defaults rather than errors, and an unopened or invalid document leaves current
 * null, so lookups in it find nothing.
 */
#include "engine/serialization/Deserializer.h"

#include "common/log/ReportBadData.h"
#include "engine/serialization/ParsedDocument.h"
#include "graphics/math/Vector2.h"
#include "graphics/math/Vector3.h"
#include "graphics/math/Vector4.h"

#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <utility>

namespace {

// Reads `count` floats with strtof; exactly one character after each number is skipped as the
// separator, and components past the end of the text read as 0, as do components that are not finite
// ("inf", "nan", or out of float range): no later arithmetic should start from them. Returns whether the
// text was exactly `count` finite numbers joined by ";".
bool ParseComponents(const std::string& text, float* components, int count) {
    // For three components, "1;2" gives 1, 2, 0 and false: the 2 is followed by the end of the
    // text instead of ";", and the third number starts past the end.
    const char* cursor = text.c_str();
    const char* const end = cursor + text.size();
    bool wellFormed = true;
    for (int i = 0; i < count; ++i) {
        if (cursor >= end) {
            components[i] = 0.0f;
            wellFormed = false;
            continue;
        }
        char* parsedEnd = nullptr;
        const float value = std::strtof(cursor, &parsedEnd);
        components[i] = std::isfinite(value) ? value : 0.0f;
        const char separator = i + 1 < count ? ';' : '\0';
        // Comparing parsedEnd with end as well catches a null character inside the string, which
        // would otherwise pass for its end.
        wellFormed = wellFormed && parsedEnd != cursor && std::isfinite(value) && *parsedEnd == separator &&
                     (separator != '\0' || parsedEnd == end);
        cursor = parsedEnd + 1;
    }
    return wellFormed;
}

std::string Joined(const float* components, int count) {
    std::ostringstream text;
    for (int i = 0; i < count; ++i) {
        text << (i == 0 ? "" : ";") << components[i];
    }
    return text.str();
}

} // namespace

// The name is copied into the first argument rather than moved, because arguments are evaluated in
// no fixed order and ParseDocumentFile needs it too.
Deserializer::Deserializer(std::string fileName) : Deserializer(fileName, ParseDocumentFile(fileName)) {}

Deserializer::Deserializer(std::string name, ParsedDocument document) : log("Serializer"), fileName(name) {
    if (!document.opened) {
        return;
    }
    if (!document.valid) {
        ReportBadData(log.GetName(), fileName,
                      "is not valid JSON (" + document.problem + "); it reads as an empty document");
        return;
    }
    root = std::move(document.root);
    valid = true;
    // Points into this object's own root, so it is set only after the document has been moved
    // there.
    current = &root;
}

Deserializer::~Deserializer() = default;

Json::Value Deserializer::TakeDocument() {
    // The scopes and current point into root, so they are dropped before its contents leave.
    // Afterwards the reader behaves like one without a document.
    scopes.clear();
    current = nullptr;
    valid = false;
    return std::move(root);
}

bool Deserializer::IsValid() const {
    return valid;
}

bool Deserializer::HasArrayProperty(const std::string& name) const {
    const Json::Value* member = Member(name);
    return member != nullptr && member->isArray();
}

bool Deserializer::IsObjectDocument() const {
    return valid && root.isObject();
}

// The lookup behind the named getters and the Start calls. It gives null when the name is absent,
// when the current element is no object, and inside an array before its first element is taken.
// The pointer refers into root and is not owned by the caller.
const Json::Value* Deserializer::Member(const std::string& name) const {
    if (current == nullptr || !current->isObject()) {
        return nullptr;
    }
    return current->find(name.data(), name.data() + name.size());
}

int Deserializer::GetIntProperty(std::string name) const {
    const Json::Value* member = Member(name);
    // JsonCpp counts a real without a fraction as an int, so 3.0 gives 3, while 3.5, "3" and
    // 3000000000 give -1. A stored -1 looks the same as a missing value.
    return member != nullptr && member->isInt() ? member->asInt() : -1;
}

double Deserializer::GetDoubleProperty(std::string name) const {
    const Json::Value* member = Member(name);
    if (member == nullptr || !member->isNumeric()) {
        return -1.0;
    }
    // Every reader stores the value in a float; one beyond float range has no float value (narrowing it
    // would be undefined), so it reads like any value that does not convert.
    const double value = member->asDouble();
    // FLT_MAX is about 3.4e38, so 1e39 gives -1.
    return std::fabs(value) <= static_cast<double>(FLT_MAX) ? value : -1.0;
}

bool Deserializer::GetBoolProperty(std::string name) const {
    const Json::Value* member = Member(name);
    return member != nullptr && member->isBool() ? member->asBool() : false;
}

std::string Deserializer::GetStringProperty(std::string name) const {
    const Json::Value* member = Member(name);
    // Nothing is converted: the number 5 gives an empty string here, whereas NextValueElement
    // would give "5".
    return member != nullptr && member->isString() ? member->asString() : std::string();
}

void Deserializer::ReadVector(const std::string& name, float* components, int count) const {
    // Zeroed first, so an absent member reads as zeros without a report, and so does a non-string
    // one, which is reported.
    for (int i = 0; i < count; ++i) {
        components[i] = 0.0f;
    }
    const Json::Value* member = Member(name);
    if (member == nullptr) {
        return;
    }
    const std::string text = member->isString() ? member->asString() : std::string();
    // ParseComponents fills the components even when it returns false, so a malformed text keeps
    // what could be read: "1;2" for a Vector3 is reported and reads as 1;2;0.
    if (member->isString() && ParseComponents(text, components, count)) {
        return;
    }
    const std::string shown = member->isString() ? "\"" + text + "\"" : "not a string";
    ReportBadData(log.GetName(), fileName,
                  "\"" + name + "\" is " + shown + ", not " + std::to_string(count) +
                      " numbers joined by \";\" (such as \"" +
                      (count == 2   ? "0;0"
                       : count == 3 ? "0;0;0"
                                    : "0;0;0;0") +
                      "\"); it reads as " + Joined(components, count));
}

Vector2 Deserializer::GetVector2Property(std::string name) const {
    float c[2];
    ReadVector(name, c, 2);
    return {c[0], c[1]};
}

Vector3 Deserializer::GetVector3Property(std::string name) const {
    float c[3];
    ReadVector(name, c, 3);
    return {c[0], c[1], c[2]};
}

Vector4 Deserializer::GetVector4Property(std::string name) const {
    float c[4];
    ReadVector(name, c, 4);
    return {c[0], c[1], c[2], c[3]};
}

std::vector<std::string> Deserializer::GetProperties() const {
    if (current == nullptr || !current->isObject()) {
        return {};
    }
    // JsonCpp returns the names in its own sorted order, not in the order of the file.
    return current->getMemberNames();
}

void Deserializer::StartObjectProperty(std::string name) {
    const Json::Value* member = Member(name);
    const bool enter = member != nullptr && member->isObject();
    // A scope is pushed even when there is no such object, so the matching End call has something
    // to pop. In that case current stays, and reads until then see the enclosing object's members.
    scopes.push_back({ScopeKind::Object, enter, 0, current, enter ? member : nullptr});
    if (enter) {
        current = member;
    }
}

void Deserializer::EndObjectProperty() {
    assert(!scopes.empty() && scopes.back().kind == ScopeKind::Object &&
           "EndObjectProperty without a matching StartObjectProperty");
    if (scopes.empty() || scopes.back().kind != ScopeKind::Object) {
        return;
    }
    // A scope that entered nothing changed nothing, so there is nothing to restore: an element taken
    // from an enclosing array meanwhile stays current.
    if (scopes.back().entered) {
        current = scopes.back().enclosing;
    }
    scopes.pop_back();
}

void Deserializer::StartArrayProperty(std::string name) {
    const Json::Value* member = Member(name);
    const bool enter = member != nullptr && member->isArray();
    scopes.push_back({ScopeKind::Array, enter, 0, current, enter ? member : nullptr});
    if (enter) {
        // No member can be read until NextObjectElement selects an element. If the array is
        // absent, current stays as it was, but the Next functions find no elements, so loops over
        // it end at once.
        current = nullptr;
    }
}

void Deserializer::EndArrayProperty() {
    assert(!scopes.empty() && scopes.back().kind == ScopeKind::Array &&
           "EndArrayProperty without a matching StartArrayProperty");
    if (scopes.empty() || scopes.back().kind != ScopeKind::Array) {
        return;
    }
    current = scopes.back().enclosing;
    scopes.pop_back();
}

Deserializer::Scope* Deserializer::OpenArray() {
    // An object scope that entered nothing is transparent; anything else ends the search.
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        // If an element of an open array lacks the object "A", StartObjectProperty("A") leaves a
        // scope that is skipped here, and NextObjectElement still advances that array. Inside an
        // object that was entered, the array around it is out of reach.
        if (it->kind == ScopeKind::Object && !it->entered) {
            continue;
        }
        return it->kind == ScopeKind::Array && it->entered ? &*it : nullptr;
    }
    return nullptr;
}

// Only looks at the next element. The callers advance the position once they accept it, so a
// refused element stays next.
const Json::Value* Deserializer::NextElement() {
    Scope* array = OpenArray();
    if (array == nullptr || array->position >= array->value->size()) {
        return nullptr;
    }
    return &(*array->value)[static_cast<Json::ArrayIndex>(array->position)];
}

bool Deserializer::NextObjectElement() {
    const Json::Value* element = NextElement();
    if (element == nullptr) {
        return false;
    }
    // Any element is accepted, even one that is no object: in [{}, 7] the 7 is a second element
    // whose members all read as missing.
    current = element;
    ++OpenArray()->position;
    return true;
}

bool Deserializer::NextValueElement(int& out) {
    const Json::Value* element = NextElement();
    // False means either the end or an unsuitable element. Reading [1, "x", 3] as ints gives 1 and
    // then stops at "x" on each further call. Null is refused explicitly, because JsonCpp would
    // convert it to 0.
    if (element == nullptr || element->isNull() || !element->isConvertibleTo(Json::intValue)) {
        return false;
    }
    // The conversion is looser than in GetIntProperty: 2.7 is cut to 2 and true gives 1.
    out = element->asInt();
    ++OpenArray()->position;
    return true;
}

bool Deserializer::NextValueElement(float& out) {
    const Json::Value* element = NextElement();
    // The range check comes after the convertibility check, because asDouble fails on a value it
    // cannot convert. An element such as 1e39 is refused and stays next.
    if (element == nullptr || element->isNull() || !element->isConvertibleTo(Json::realValue) ||
        std::fabs(element->asDouble()) > FLT_MAX) {
        return false;
    }
    out = element->asFloat();
    ++OpenArray()->position;
    return true;
}

bool Deserializer::NextValueElement(std::string& out) {
    const Json::Value* element = NextElement();
    if (element == nullptr || element->isNull() || !element->isConvertibleTo(Json::stringValue)) {
        return false;
    }
    // Numbers and booleans are converted to text, so 5 gives "5" and true gives "true"; arrays and
    // objects are refused.
    out = element->asString();
    ++OpenArray()->position;
    return true;
}
