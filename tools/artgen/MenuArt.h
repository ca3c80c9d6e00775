#pragma once
// The menu pages' pictures: panels, entries in their plain, highlighted and entered forms, check boxes,
// the samples and the journal pages. Sizes follow each picture's size on a 1920 x 1080 screen.

#include "tools/artgen/Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace pieces {

struct NamedPiece {
    std::string fileName;
    std::function<Canvas()> draw;
};

std::vector<NamedPiece> MenuPieces();

} // namespace pieces
