// Recursive-descent JSON reader with a depth limit.
#include "Json.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace spine_detail {

namespace {

// Turns a text buffer into a JsonValue tree and reads typed members out of it. parseJson clears
// the root and hands the bytes to a Parser, whose single cursor moves forward while parseValue
// picks a routine by the first character; arrays and objects call parseValue again with a greater
// depth. A failure travels back as false through every level, and parse turns the recorded problem
// into the error text. After success, get finds members by name and the typed getters build on it.
constexpr int kMaxDepth = 64;

// Borrows the text, so the buffer must outlive the parser, and checks end_ before each read
// because the text need not end in a null byte. One instance serves one parse: the cursor and the
// recorded problem are not reset.
class Parser {
public:
    Parser(const char* text, std::size_t length) : text_(text), end_(text + length), cursor_(text) {}

    // Accepts exactly one value with blanks or comments around it, so "1 2" fails at the 2. When
    // it returns false, root may hold a partly built tree.
    bool parse(JsonValue& root, std::string& error) {
        skipSpace();
        if (!parseValue(root, 0)) {
            error = message();
            return false;
        }
        skipSpace();
        if (cursor_ != end_) {
            fail("unexpected text after the document");
            error = message();
            return false;
        }
        return true;
    }

private:
    // Line comments count as blanks here, an extension of JSON. A lone slash is left in place and
    // fails in whichever routine reads it next.
    void skipSpace() {
        while (cursor_ < end_) {
            const char c = *cursor_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++cursor_;
            } else if (c == '/' && cursor_ + 1 < end_ && cursor_[1] == '/') {
                while (cursor_ < end_ && *cursor_ != '\n') {
                    ++cursor_;
                }
            } else {
                return;
            }
        }
    }

    // Keeps the first problem and its position, so a later failure cannot hide the cause.
    // Returning false lets callers fail and return in one statement.
    bool fail(const char* what) {
        if (!problem_) {
            problem_ = what;
            problemAt_ = cursor_;
        }
        return false;
    }

    // The line is found by counting newlines before the problem, done only on failure so that
    // normal parsing need not track lines.
    std::string message() const {
        int line = 1;
        for (const char* c = text_; c < problemAt_ && c < end_; ++c) {
            line += *c == '\n' ? 1 : 0;
        }
        return std::string(problem_ ? problem_ : "malformed JSON") + " at line " + std::to_string(line);
    }

    bool parseValue(JsonValue& value, int depth) {
        // The root has depth 0, so 64 levels below it pass and the next one fails. This bounds the
        // recursion, and with it the stack, whatever the input nests.
        if (depth > kMaxDepth) {
            return fail("nesting too deep");
        }
        if (cursor_ >= end_) {
            return fail("unexpected end of the document");
        }
        switch (*cursor_) {
        case '{':
            return parseObject(value, depth);
        case '[':
            return parseArray(value, depth);
        case '"':
            value.type = JsonValue::Type::String;
            return parseString(value.string);
        case 't':
            return parseWord("true", value, JsonValue::Type::Boolean, true);
        case 'f':
            return parseWord("false", value, JsonValue::Type::Boolean, false);
        case 'n':
            return parseWord("null", value, JsonValue::Type::Null, false);
        default:
            return parseNumber(value);
        }
    }

    bool parseWord(const char* word, JsonValue& value, JsonValue::Type type, bool boolean) {
        const std::size_t length = std::strlen(word);
        // The length test comes first so the comparison stays inside the buffer. Only a prefix is
        // matched: in "trueish" the word passes and the caller then fails on the "i".
        if (static_cast<std::size_t>(end_ - cursor_) < length || std::strncmp(cursor_, word, length) != 0) {
            return fail("unknown literal");
        }
        cursor_ += length;
        value.type = type;
        value.boolean = boolean;
        return true;
    }

    // Collects a run of number characters and lets strtod judge it. The run "1.2.3" fails because
    // strtod stops at the second dot, which leaves *stop nonzero.
    bool parseNumber(JsonValue& value) {
        const char* start = cursor_;
        while (cursor_ < end_ && (std::strchr("+-.eE", *cursor_) || (*cursor_ >= '0' && *cursor_ <= '9'))) {
            ++cursor_;
        }
        if (start == cursor_ || cursor_ - start > 64) {
            return fail("expected a value");
        }
        // strtod needs a terminated string and the text may go on past the number, so the run is
        // copied; the limit of 64 characters keeps that copy small.
        const std::string digits(start, cursor_);
        char* stop = nullptr;
        value.number = std::strtod(digits.c_str(), &stop);
        if (*stop != 0 || !std::isfinite(value.number)) {
            cursor_ = start;
            return fail("malformed number");
        }
        // Skeletons hold single-precision numbers: a larger one would become infinite.
        if (std::fabs(value.number) > FLT_MAX) {
            cursor_ = start;
            return fail("number out of range");
        }
        value.type = JsonValue::Type::Number;
        return true;
    }

    // The caller passes four hex digits, so code is at most 0xFFFF and three bytes are enough. For
    // example 0xE9 becomes 0xC3 0xA9: the upper bits give 3, the low six give 0x29.
    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    bool parseString(std::string& out) {
        ++cursor_; // opening quote
        out.clear();
        while (cursor_ < end_) {
            const char c = *cursor_++;
            if (c == '"') {
                return true;
            }
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (cursor_ >= end_) {
                // Leaves the while loop, not a switch, so a backslash as the last byte is reported
                // as an unterminated string.
                break;
            }
            const char escape = *cursor_++;
            switch (escape) {
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'u': {
                if (end_ - cursor_ < 4) {
                    return fail("truncated escape");
                }
                unsigned code = 0;
                for (int i = 0; i < 4; ++i) {
                    const char h = *cursor_++;
                    code <<= 4;
                    if (h >= '0' && h <= '9') {
                        code |= static_cast<unsigned>(h - '0');
                    } else if (h >= 'a' && h <= 'f') {
                        code |= static_cast<unsigned>(h - 'a' + 10);
                    } else if (h >= 'A' && h <= 'F') {
                        code |= static_cast<unsigned>(h - 'A' + 10);
                    } else {
                        return fail("malformed escape");
                    }
                }
                appendUtf8(out, code);
                break;
            }
            // Covers the escaped quote, backslash and slash, which stand for themselves; an
            // unknown escape likewise yields its own letter.
            default:
                out.push_back(escape);
                break;
            }
        }
        return fail("unterminated string");
    }

    bool parseArray(JsonValue& value, int depth) {
        ++cursor_;
        value.type = JsonValue::Type::Array;
        skipSpace();
        if (cursor_ < end_ && *cursor_ == ']') {
            ++cursor_;
            return true;
        }
        while (true) {
            // The element is added first and parsed in place. The reference stays valid during the
            // recursion because nested values grow their own vectors, not this one.
            value.items.emplace_back();
            skipSpace();
            if (!parseValue(value.items.back(), depth + 1)) {
                return false;
            }
            skipSpace();
            if (cursor_ >= end_) {
                return fail("unterminated array");
            }
            if (*cursor_ == ',') {
                ++cursor_;
                // A comma must be followed by another value, so "[1,]" fails with "expected a
                // value" at the bracket.
                continue;
            }
            if (*cursor_ == ']') {
                ++cursor_;
                return true;
            }
            return fail("expected ',' or ']'");
        }
    }

    // Adds one key and one item per member, which keeps the two vectors parallel once the object
    // is complete. If a member fails before its value, keys is one longer than items, so the tree
    // is usable only after a successful parse. Repeated names are all stored.
    bool parseObject(JsonValue& value, int depth) {
        ++cursor_;
        value.type = JsonValue::Type::Object;
        skipSpace();
        if (cursor_ < end_ && *cursor_ == '}') {
            ++cursor_;
            return true;
        }
        while (true) {
            skipSpace();
            if (cursor_ >= end_ || *cursor_ != '"') {
                return fail("expected a member name");
            }
            value.keys.emplace_back();
            if (!parseString(value.keys.back())) {
                return false;
            }
            skipSpace();
            if (cursor_ >= end_ || *cursor_ != ':') {
                return fail("expected ':'");
            }
            ++cursor_;
            skipSpace();
            value.items.emplace_back();
            if (!parseValue(value.items.back(), depth + 1)) {
                return false;
            }
            skipSpace();
            if (cursor_ >= end_) {
                return fail("unterminated object");
            }
            if (*cursor_ == ',') {
                ++cursor_;
                continue;
            }
            if (*cursor_ == '}') {
                ++cursor_;
                return true;
            }
            return fail("expected ',' or '}'");
        }
    }

    const char* text_;
    const char* end_;
    const char* cursor_;
    const char* problem_ = nullptr;
    const char* problemAt_ = nullptr;
};

} // namespace

const JsonValue* JsonValue::get(const char* key) const {
    if (type != Type::Object) {
        return nullptr;
    }
    // A linear search in file order, so the first of several equal names wins. The pointer refers
    // into items and lasts only while that vector is unchanged.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            return &items[i];
        }
    }
    return nullptr;
}

float JsonValue::getFloat(const char* key, float fallback) const {
    const JsonValue* value = get(key);
    // parseNumber has already refused magnitudes above FLT_MAX, so a parsed number stays finite in
    // this cast.
    return value && value->isNumber() ? static_cast<float>(value->number) : fallback;
}

int JsonValue::getInt(const char* key, int fallback) const {
    const JsonValue* value = get(key);
    // The bound lies below the int maximum of 2147483647, which keeps the cast defined; the
    // negated comparison also sends NaN to the fallback. The cast drops the fraction, so -3.7
    // gives -3.
    if (!value || !value->isNumber() || !(std::fabs(value->number) < 2.0e9)) {
        return fallback;
    }
    return static_cast<int>(value->number);
}

bool JsonValue::getBool(const char* key, bool fallback) const {
    const JsonValue* value = get(key);
    return value && value->type == Type::Boolean ? value->boolean : fallback;
}

const char* JsonValue::getString(const char* key, const char* fallback) const {
    const JsonValue* value = get(key);
    if (!value) {
        return fallback;
    }
    // The fallback is for an absent member only; a present null or number gives a null pointer,
    // which callers must expect even with a non-null fallback. The text belongs to the value and
    // lives no longer than it.
    return value->isString() ? value->string.c_str() : nullptr;
}

bool parseJson(const char* text, std::size_t length, JsonValue& root, std::string& error) {
    // A reused root would otherwise keep its old items and keys, since the parser only appends to
    // them.
    root = JsonValue();
    return Parser(text, length).parse(root, error);
}

} // namespace spine_detail
