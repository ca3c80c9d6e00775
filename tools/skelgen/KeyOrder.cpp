#include "tools/skelgen/KeyOrder.h"

#include <algorithm>
#include <json/value.h>

namespace {

// One open container while scanning: its path, whether it is an object, the next array index, and the key
// read last (the member whose value comes next).
struct Open {
    std::string path;
    bool object = false;
    int index = 0;
    std::string key;
};

// Reads the JSON string starting at text[i] == '"'; returns it unescaped enough to compare with member names
// (escapes other than \uXXXX keep the escaped character; \uXXXX is kept as written, which our names never
// use).
std::string ReadString(const std::string& text, std::size_t& i) {
    std::string out;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            const char c = text[i];
            out += c == 'n'   ? '\n'
                   : c == 't' ? '\t'
                   : c == 'r' ? '\r'
                   : c == 'b' ? '\b'
                   : c == 'f' ? '\f'
                              : c;
            continue;
        }
        out += text[i];
    }
    ++i;
    return out;
}

std::string ChildPath(Open& parent) {
    if (parent.object) {
        return parent.path + "/" + parent.key;
    }
    return parent.path + "/" + std::to_string(parent.index);
}

} // namespace

KeyOrder KeyOrder::Scan(const std::string& text) {
    KeyOrder order;
    std::vector<Open> stack;
    bool expectKey = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            Open open;
            open.path = stack.empty() ? std::string() : ChildPath(stack.back());
            open.object = c == '{';
            if (open.object) {
                order.orders[open.path];
            }
            stack.push_back(open);
            expectKey = open.object;
            ++i;
        } else if (c == '}' || c == ']') {
            if (!stack.empty()) {
                stack.pop_back();
            }
            expectKey = false;
            ++i;
        } else if (c == ',') {
            if (!stack.empty()) {
                ++stack.back().index;
                expectKey = stack.back().object;
            }
            ++i;
        } else if (c == '"') {
            std::string s = ReadString(text, i);
            if (expectKey && !stack.empty()) {
                stack.back().key = s;
                order.orders[stack.back().path].push_back(std::move(s));
                expectKey = false;
            }
        } else {
            ++i;
        }
    }
    return order;
}

std::vector<std::string> KeyOrder::Members(const std::string& path, const Json::Value& object) const {
    std::vector<std::string> names;
    if (!object.isObject()) {
        return names;
    }
    if (const auto found = orders.find(path); found != orders.end()) {
        for (const std::string& name : found->second) {
            if (object.isMember(name) && std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
    }
    for (const std::string& name : object.getMemberNames()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    return names;
}
