#pragma once
// Where a bank's sample name leads. The name itself is checked when the bank is parsed (relative, no ".."),
// but a symbolic link inside the folder may still point anywhere: the resolved file must stay in the folder.

#include <string>

namespace FMOD::detail {

struct SamplePath {
    std::string file;    // folder/name, lexically normalized: the name messages and the sample cache use
    std::string problem; // empty when the file, with every link resolved, lies inside the folder
};

SamplePath ResolveSamplePath(const std::string& folder, const std::string& name);

} // namespace FMOD::detail
