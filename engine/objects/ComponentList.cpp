#include "engine/objects/ComponentList.h"

#include "engine/objects/Component.h"

namespace {
template <typename Map> auto FindEntry(Map& components, const Component* component) {
    auto [first, last] = components.equal_range(component->Type());
    for (auto it = first; it != last; ++it) {
        if (it->second == component) {
            return it;
        }
    }
    return components.end();
}
} // namespace

std::vector<Component*> ComponentList::GetComponents() const {
    std::vector<Component*> all;
    all.reserve(components.size());
    for (const auto& entry : components) {
        all.push_back(entry.second);
    }
    return all;
}

bool ComponentList::Contains(const Component* component) const {
    return component != nullptr && FindEntry(components, component) != components.end();
}

bool ComponentList::AddEntry(Component* component) {
    if (component == nullptr || Contains(component)) {
        return false;
    }
    components.emplace(component->Type(), component);
    return true;
}

bool ComponentList::RemoveEntry(Component* component) {
    if (component == nullptr) {
        return false;
    }
    auto found = FindEntry(components, component);
    if (found == components.end()) {
        return false;
    }
    components.erase(found);
    return true;
}
