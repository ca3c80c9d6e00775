#pragma once

#include <map>
#include <string>
#include <vector>

namespace Json {
class Value;
}

// The order in which a JSON text names the members of each of its objects. Parsed documents keep members
// sorted by name, but the binary skeleton format lists skins, animations and their timelines in the order of
// the document, so a converter asks this for the author's order.
class KeyOrder {
public:
    // Scans a JSON text; an ill-formed text leaves the orders found so far (the parser reports the error).
    static KeyOrder Scan(const std::string& text);

    // The members of `object`, found at `path` ("/animations/run/bones"; array elements as "/3"), in
    // document order; members the text did not name (or an unknown path) follow in sorted order.
    std::vector<std::string> Members(const std::string& path, const Json::Value& object) const;

    // Replaces the order of the object at `path`.
    void Set(const std::string& path, std::vector<std::string> names) { orders[path] = std::move(names); }

private:
    std::map<std::string, std::vector<std::string>> orders;
};
