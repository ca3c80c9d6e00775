// artgen: draws the demo project's images from code.
//   artgen <output folder>          writes every image
//   artgen --check <art folder>     compares the folder with what it would write: the same files, nothing
//   else,
//                                   each decoding to the same pixels (PNG bytes may differ between encoders)
// Every run draws the same pixels: the pieces use fixed seeds, read neither time nor input, and the tool is
// built without floating-point contraction, so compiler flags such as -march=native change nothing.
#include "tools/artgen/Canvas.h"
#include "tools/artgen/MenuArt.h"
#include "tools/artgen/Pieces.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <stb_image.h>
#include <string>

namespace {

struct Piece {
    const char* fileName;
    Canvas (*draw)();
};

constexpr Piece kWorldPieces[] = {
    {"backdrop.png", pieces::Backdrop},
    {"hills.png", pieces::Hills},
    {"ground.png", pieces::Ground},
    {"grass_tuft.png", pieces::GrassTuft},
    {"lantern_plant.png", pieces::LanternPlant},
    {"platform_plant.png", pieces::PlatformPlant},
    {"curtain_plant.png", pieces::CurtainPlant},
    {"bounce_plant.png", pieces::BouncePlant},
    {"bramble.png", pieces::Bramble},
    {"lantern_glow.png", pieces::LanternGlow},
    {"lantern.png", pieces::Lantern},
    {"sample.png", pieces::Sample},
    {"journal_page.png", pieces::JournalPage},
    {"ysel.png", pieces::Ysel},
    {"Test_Font.png", pieces::TestFont},
};

// The world's pieces, then the menus'.
std::vector<pieces::NamedPiece> AllPieces() {
    std::vector<pieces::NamedPiece> all;
    for (const Piece& piece : kWorldPieces) {
        all.push_back({piece.fileName, piece.draw});
    }
    std::vector<pieces::NamedPiece> menus = pieces::MenuPieces();
    all.insert(all.end(), menus.begin(), menus.end());
    return all;
}

// The first pixel where the committed image differs from the drawing, or the problem reading it; empty when
// they are the same.
std::string Difference(const std::string& path, const Canvas& drawn) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        return std::string("cannot be decoded (") + (reason != nullptr ? reason : "unknown") + ")";
    }
    std::string difference;
    const std::vector<std::uint8_t> expected = drawn.Bytes();
    if (width != drawn.Width() || height != drawn.Height()) {
        difference = "is " + std::to_string(width) + " x " + std::to_string(height) + ", drawn " +
                     std::to_string(drawn.Width()) + " x " + std::to_string(drawn.Height());
    } else if (std::memcmp(pixels, expected.data(), expected.size()) != 0) {
        std::size_t i = 0;
        while (pixels[i] == expected[i]) {
            ++i;
        }
        const std::size_t pixel = i / 4;
        difference = "differs first at pixel (" + std::to_string(pixel % static_cast<std::size_t>(width)) +
                     ", " + std::to_string(pixel / static_cast<std::size_t>(width)) + ")";
    }
    stbi_image_free(pixels);
    return difference;
}

int Check(const std::string& folder) {
    int problems = 0;
    std::set<std::string> drawn;
    for (const pieces::NamedPiece& piece : AllPieces()) {
        drawn.insert(piece.fileName);
        const std::string path = folder + "/" + piece.fileName;
        if (!std::filesystem::exists(path)) {
            std::fprintf(stderr, "artgen: %s is missing\n", path.c_str());
            ++problems;
            continue;
        }
        const std::string difference = Difference(path, piece.draw());
        if (!difference.empty()) {
            std::fprintf(stderr, "artgen: %s %s\n", path.c_str(), difference.c_str());
            ++problems;
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (drawn.count(entry.path().filename().string()) == 0) {
            std::fprintf(stderr, "artgen: %s is not drawn by artgen; remove it or add its piece\n",
                         entry.path().c_str());
            ++problems;
        }
    }
    if (problems > 0) {
        std::fprintf(stderr, "artgen: %d problems; the velmora_art target redraws %s\n", problems,
                     folder.c_str());
        return 1;
    }
    std::printf("artgen: %zu images in %s are what artgen draws\n", drawn.size(), folder.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--check") {
        return Check(argv[2]);
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder> | --check <art folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    int failures = 0;
    for (const pieces::NamedPiece& piece : AllPieces()) {
        const std::string path = folder + "/" + piece.fileName;
        if (!piece.draw().WritePng(path)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
