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

    std::vector<RenderInterface*>& getList() { return list_; }
    void sort();
    // Empties the list and keeps its capacity.
    void clear() { list_.clear(); }

private:
    std::vector<RenderInterface*> list_;
};
