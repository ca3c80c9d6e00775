#pragma once
// A small JSON document reader that keeps object members in file order (skeleton files rely on that order:
// bones, slots, skins and timelines are numbered by position). Reading never throws; malformed text yields
// an error message with the line number.

#include <string>
#include <vector>

namespace spine_detail {

class JsonValue {
public:
    enum class Type { Null, Boolean, Number, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<JsonValue> items;  // array elements, or object member values
    std::vector<std::string> keys; // object member names, parallel to items

    bool isObject() const { return type == Type::Object; }
    bool isArray() const { return type == Type::Array; }
    bool isNumber() const { return type == Type::Number; }
    bool isString() const { return type == Type::String; }

    // The member of that name (the first one), or null when absent or when this is not an object.
    const JsonValue* get(const char* key) const;
    float getFloat(const char* key, float fallback) const;
    int getInt(const char* key, int fallback) const;
    bool getBool(const char* key, bool fallback) const;
    // Null when absent or not a string (and not null-valued).
    const char* getString(const char* key, const char* fallback) const;

    float asFloat(float fallback = 0) const {
        return type == Type::Number ? static_cast<float>(number) : fallback;
    }
};

// Parses text (length bytes); false with `error` set when it is not one well-formed JSON value.
bool parseJson(const char* text, std::size_t length, JsonValue& root, std::string& error);

} // namespace spine_detail
