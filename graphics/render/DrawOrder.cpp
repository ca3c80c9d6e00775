#include "graphics/render/DrawOrder.h"

#include "graphics/render/RenderInterface.h"

#include <algorithm>

DrawOrder::DrawOrder(std::size_t capacity) {
    list.reserve(capacity);
}

// std::sort moves entries by the outcomes of its comparisons alone, so sorting the keyed copies gives
// the very permutation that sorting the pointers with compareFunction gives, ties included.
void DrawOrder::sort() {
    keyed.clear();
    keyed.reserve(list.size());
    for (RenderInterface* object : list) {
        keyed.push_back({object->getDrawValue(), object});
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const KeyedEntry& a, const KeyedEntry& b) { return DrawValueBefore(a.key, b.key); });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        list[i] = keyed[i].object;
    }
}
