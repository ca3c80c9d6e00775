/*
 * Stores cells in a vector and remembers the selected one by index, which stays usable when the
 * vector reallocates and is checked against the size at each read.
 */
#include "graphics/render/UVList.h"

UVList::UVList(int columns, int rows) {
    if (columns <= 0 || rows <= 0) {
        return;
    }
    const Vector2 scale(1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows));
    cells.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    float y = 0.0f;
    for (int r = 0; r < rows; ++r) {
        float x = 0.0f;
        for (int c = 0; c < columns; ++c) {
            // In a 4 x 2 grid, cell 5 is row 1, column 1, at (0.25, 0.5).
            cells.emplace_back(Vector2(x, y), scale, 0.0f);
            x += scale.x;
        }
        y += scale.y;
    }
}

// The pointer leads into the vector, so adding or removing cells can invalidate it.
UVTransform* UVList::at(unsigned index) {
    return index < cells.size() ? &cells[index] : nullptr;
}

Matrix4x4 UVList::getTransform(unsigned index) {
    if (index < cells.size()) {
        selected = index;
    }
    return getTransform();
}

Matrix4x4 UVList::getTransform() const {
    return selected < cells.size() ? cells[selected].getTransform() : Matrix4x4();
}

void UVList::push_back(Vector2 position, Vector2 scale, float rotation) {
    cells.emplace_back(position, scale, rotation);
}

void UVList::remove(unsigned index) {
    if (index < cells.size()) {
        // The selection keeps its number: with 2 selected, removing cell 0 makes it name the
        // former cell 3.
        cells.erase(cells.begin() + index);
    }
}
