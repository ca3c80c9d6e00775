// artgen: draws the demo project's images from code. Usage: artgen <output folder>
// Every run writes the same bytes: the pieces use fixed seeds and read neither time nor input.
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Pieces.h"

#include <cstdio>
#include <string>

namespace {

struct Piece {
    const char* fileName;
    Canvas (*draw)();
};

constexpr Piece kPieces[] = {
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    int failures = 0;
    for (const Piece& piece : kPieces) {
        const std::string path = folder + "/" + piece.fileName;
        if (!piece.draw().WritePng(path)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
