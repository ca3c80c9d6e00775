#pragma once

#include <cstddef>
#include <vector>

class RenderInterface;

// The frame's draw list: borrowed drawables, sorted by ascending draw value before drawing. The order of
// equal draw values is not kept.
class DrawOrder {
public:
    DrawOrder() = default;
    // Reserves exactly that many entries up front.
    explicit DrawOrder(std::size_t capacity);

    std::vector<RenderInterface*>& getList() { return list; }
    // Asks every entry for its draw value once, then orders the entries as compareFunction would.
    void sort();
    // Empties the list and keeps its capacity.
    void clear() { list.clear(); }

private:
    // An entry with its draw value read once, so the sort compares plain floats instead of calling
    // the drawables' virtual getters over and over.
    struct KeyedEntry {
        float key;
        RenderInterface* object;
    };

    std::vector<RenderInterface*> list;
    std::vector<KeyedEntry> keyed; // scratch space of sort, kept between frames
};
