#pragma once

#include "graphics/math/Matrix4x4.h"
#include "graphics/math/Vector2.h"
#include "graphics/render/UVTransform.h"

#include <vector>

// A list of texture-coordinate cells (sprite-sheet frames, font glyphs) with one selected cell.
class UVList {
public:
    UVList() = default;
    // A columns x rows grid, row by row; each cell spans 1 / columns by 1 / rows. A side that is not
    // positive gives an empty list.
    UVList(int columns, int rows);

    // The cell, or null for an index at or beyond the number of cells.
    UVTransform* at(unsigned index);
    // Selects the cell when the index names one (otherwise the selection stays) and returns the selected
    // cell's matrix.
    Matrix4x4 getTransform(unsigned index);
    // The selected cell's matrix; identity when the selection names no cell (empty list, cell removed).
    Matrix4x4 getTransform() const;

    void push_back(Vector2 position, Vector2 scale, float rotation);
    // Removes the cell and moves the later ones down; an index beyond the cells changes nothing.
    void remove(unsigned index);

    unsigned size() const { return static_cast<unsigned>(cells.size()); }

private:
    std::vector<UVTransform> cells;
    unsigned selected = 0;
};
