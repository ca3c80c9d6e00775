#pragma once
// The one table of the engine's built-in component types: the class name scene files use, the type, how
// the component factory builds one, and the rule the scrubber runs before freeing one. A new component
// type of the engine adds one line to the table in BuiltinComponents.cpp; no other file lists types.

#include "engine/registry/ReleaseRule.h"

#include <span>
#include <string_view>
#include <typeindex>

class Component;

struct BuiltinComponent {
    // The class name in scene files ("Transform"; the factory also accepts "class Transform").
    std::string_view name;
    std::type_index type;
    // A new, default-constructed, unattached component.
    Component* (*build)();
    // Null: the scrubber simply frees the component.
    ReleaseRule release;
};

// The table, in no particular order; built on first use.
std::span<const BuiltinComponent> BuiltinComponents();
// The entry named exactly name, or null.
const BuiltinComponent* FindBuiltinComponent(std::string_view name);
