/*
 * Checks a file name against a fixed pattern, character by character, where # stands for one
 * decimal digit.
 */
#pragma once

#include <cctype>
#include <string>

namespace testsupport {

// Whether `name` is a screenshot's file name: "Screenshot-YYYYMMDD-HHMMSS-mmm.png".
inline bool IsScreenshotName(const std::string& name) {
    const std::string form = "Screenshot-########-######-###.png";
    // Equal lengths keep name[i] in range in the loop below.
    if (name.size() != form.size()) {
        return false;
    }
    for (std::size_t i = 0; i < form.size(); ++i) {
        // The cast matters because isdigit is undefined for negative char values.
        const bool matches =
            form[i] == '#' ? std::isdigit(static_cast<unsigned char>(name[i])) != 0 : name[i] == form[i];
        if (!matches) {
            return false;
        }
    }
    return true;
}

} // namespace testsupport
