#include "DrawOrder.h"

#include "RenderInterface.h"

#include <algorithm>

DrawOrder::DrawOrder(std::size_t capacity) {
    list_.reserve(capacity);
}

void DrawOrder::sort() {
    std::sort(list_.begin(), list_.end(), compareFunction);
}
