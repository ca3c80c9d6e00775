/*
 * Keeps components in a vector of type and pointer pairs and answers queries by scanning it from
 * the front. The type is recorded when a component is stored, so later searches compare stored
 * values without dereferencing the component.
 */
#include "engine/objects/ComponentList.h"

#include "engine/objects/Component.h"

#include <algorithm>

// Returns a separate vector, so a caller may add or remove components while walking it.
std::vector<Component*> ComponentList::GetComponents() const {
    std::vector<Component*> all;
    all.reserve(components.size());
    for (const Entry& entry : components) {
        all.push_back(entry.component);
    }
    return all;
}

Component* ComponentList::FirstOfType(std::type_index type) const {
    const auto found = std::find_if(components.begin(), components.end(),
                                    [type](const Entry& entry) { return entry.type == type; });
    return found == components.end() ? nullptr : found->component;
}

bool ComponentList::Contains(const Component* component) const {
    return component != nullptr &&
           std::any_of(components.begin(), components.end(),
                       [component](const Entry& entry) { return entry.component == component; });
}

bool ComponentList::AddEntry(Component* component) {
    // The null test must come before the Type() call below.
    if (component == nullptr || Contains(component)) {
        return false;
    }
    components.push_back({component->Type(), component});
    return true;
}

bool ComponentList::RemoveEntry(Component* component) {
    const auto found = std::find_if(components.begin(), components.end(),
                                    [component](const Entry& entry) { return entry.component == component; });
    if (component == nullptr || found == components.end()) {
        return false;
    }
    // Erasing keeps the order of the rest, so the next component of that type becomes the one
    // FirstOfType finds.
    components.erase(found);
    return true;
}
