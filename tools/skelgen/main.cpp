// skelgen: writes the demo project's skeletons. Usage:
//   skelgen <output folder>              every skeleton: .json, .skel, .atlas and the page .png
//   skelgen --convert <in.json> <out.skel>  converts one JSON document to the binary format
#include "tools/skelgen/SkeletonBinary.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int Convert(const std::string& from, const std::string& to) {
    std::string text;
    if (!ReadText(from, text)) {
        std::fprintf(stderr, "skelgen: cannot read %s\n", from.c_str());
        return 1;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!SkeletonBinary::Convert(text, bytes, error)) {
        std::fprintf(stderr, "skelgen: %s: %s\n", from.c_str(), error.c_str());
        return 1;
    }
    std::ofstream out(to, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "skelgen: cannot write %s\n", to.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--convert") {
        return Convert(argv[2], argv[3]);
    }
    std::fprintf(stderr, "usage: %s <output folder> | --convert <in.json> <out.skel>\n", argv[0]);
    return 2;
}
