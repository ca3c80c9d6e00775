#pragma once
// A list of distinct pointers in the order they were added, with constant-time removal: a removed entry
// leaves a hole that later walks skip, and the holes are closed once they outnumber the entries. Scenes
// keep their top-level and buffered objects here and the register its buffered components, so destroying
// N objects or removing N components costs N steps, not N².

#include <cstddef>
#include <unordered_map>
#include <vector>

template <typename T> class ObjectList {
public:
    // Appends item; an item already listed keeps its place. Ignores null.
    void Append(T* item) {
        if (item == nullptr || !positions.emplace(item, slots.size()).second) {
            return;
        }
        slots.push_back(item);
    }

    // False when item is not listed.
    bool Remove(T* item) {
        const auto found = positions.find(item);
        if (found == positions.end()) {
            return false;
        }
        slots[found->second] = nullptr;
        positions.erase(found);
        ++holes;
        if (holes > kHolesKept && holes > positions.size()) {
            CloseHoles();
        }
        return true;
    }

    bool Contains(T* item) const { return positions.contains(item); }
    std::size_t Size() const { return positions.size(); }

    // The items in order. Calls `visit` for each; `visit` must not change this list.
    template <typename Visit> void ForEach(Visit visit) const {
        for (T* item : slots) {
            if (item != nullptr) {
                visit(item);
            }
        }
    }

    // The first item in order for which `match` holds, or null.
    template <typename Match> T* FindIf(Match match) const {
        for (T* item : slots) {
            if (item != nullptr && match(item)) {
                return item;
            }
        }
        return nullptr;
    }

    std::vector<T*> Items() const {
        std::vector<T*> items;
        items.reserve(positions.size());
        ForEach([&items](T* item) { items.push_back(item); });
        return items;
    }

    void Clear() {
        slots.clear();
        positions.clear();
        holes = 0;
    }

private:
    // Few holes are cheaper to skip than to close.
    static constexpr std::size_t kHolesKept = 32;

    void CloseHoles() {
        std::size_t kept = 0;
        for (T* item : slots) {
            if (item != nullptr) {
                positions[item] = kept;
                slots[kept++] = item;
            }
        }
        slots.resize(kept);
        holes = 0;
    }

    std::vector<T*> slots;
    std::unordered_map<T*, std::size_t> positions;
    std::size_t holes = 0;
};
