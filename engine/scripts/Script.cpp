/*
 * Supplies empty Save and Load defaults and the single type that Type reports for scripts.
 */
#include "engine/scripts/Script.h"

void Script::Save(Serializer& /*serializer*/) {}

void Script::Load(Deserializer& /*deserializer*/) {}

std::type_index Script::GetType() {
    static const std::type_index type(typeid(Script));
    return type;
}

std::type_index Script::Type() const {
    return GetType();
}
