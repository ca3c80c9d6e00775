// skelgen: writes the demo project's skeletons. Usage:
//   skelgen <output folder>                  every skeleton: .json, .skel, .atlas and the page .png
//   skelgen --benchmark <output folder>      the large skeletons the runtime's benchmarks measure
//   skelgen --convert <in.json> <out.skel>   converts one JSON document to the binary format
// Every run writes the same bytes: the images come from the art generator's fixed seeds and nothing reads the
// time or the environment.
#include "tools/skelgen/AtlasPacker.h"
#include "tools/skelgen/Rig.h"
#include "tools/skelgen/SkeletonBinary.h"
#include "tools/skelgen/Skeletons.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <json/writer.h>
#include <sstream>
#include <stdexcept>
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

bool WriteBytes(const std::string& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        std::fprintf(stderr, "skelgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::string JsonText(const Json::Value& document) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["precision"] = 10;
    builder["enableYAMLCompatibility"] = false;
    builder["dropNullPlaceholders"] = false;
    std::ostringstream text;
    std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter())->write(document, &text);
    text << "\n";
    return text.str();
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
    return WriteBytes(to, reinterpret_cast<const char*>(bytes.data()), bytes.size()) ? 0 : 1;
}

bool WriteSkeleton(const SkeletonRecipe& recipe, const std::string& folder) {
    const std::string base = folder + "/" + recipe.name;
    const PackedAtlas atlas = PackAtlas(recipe.name + ".png", recipe.images());
    Rig rig(recipe.name, atlas);
    recipe.build(rig);
    const std::string json = JsonText(rig.Document());
    std::vector<std::uint8_t> skel;
    std::string error;
    // The binary is made from the text exactly as written, so both files hold the same numbers.
    if (!SkeletonBinary::Convert(json, skel, error)) {
        std::fprintf(stderr, "skelgen: %s: %s\n", recipe.name.c_str(), error.c_str());
        return false;
    }
    bool ok = WriteBytes(base + ".json", json.data(), json.size());
    ok = WriteBytes(base + ".skel", reinterpret_cast<const char*>(skel.data()), skel.size()) && ok;
    ok = WriteBytes(base + ".atlas", atlas.text.data(), atlas.text.size()) && ok;
    if (!atlas.page.WritePng(base + ".png")) {
        std::fprintf(stderr, "skelgen: cannot write %s.png\n", base.c_str());
        ok = false;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--convert") {
        return Convert(argv[2], argv[3]);
    }
    const bool benchmark = argc == 3 && std::string(argv[1]) == "--benchmark";
    if (argc != 2 && !benchmark) {
        std::fprintf(stderr, "usage: %s [--benchmark] <output folder> | --convert <in.json> <out.skel>\n",
                     argv[0]);
        return 2;
    }
    const std::string folder = argv[argc - 1];
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    int failures = 0;
    for (const SkeletonRecipe& recipe : benchmark ? BenchmarkSkeletons() : Skeletons()) {
        try {
            failures += WriteSkeleton(recipe, folder) ? 0 : 1;
        } catch (const std::logic_error& fault) {
            std::fprintf(stderr, "skelgen: %s\n", fault.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
