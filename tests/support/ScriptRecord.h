#pragma once
// A game script read from and written to its scene-file record, through the game's script factory, in a
// scratch folder: tests give the record as JSON text and read the saved record as a JSON value.

#include "engine/objects/Component.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "game/bootstrap/ScriptComponentBuilder.h"
#include "tests/support/ScratchFolder.h"

#include <fstream>
#include <json/json.h>
#include <memory>
#include <string>

namespace script_record {

// The script the record's "Script Type" names, loaded from the record; null when the factory builds none.
template <typename T = Component>
std::unique_ptr<T> Load(const testsupport::ScratchFolder& scratch, const std::string& recordJson) {
    scratch.Write("record.json", recordJson);
    Deserializer source(scratch / "record.json");
    Component* built = ScriptComponentBuilder::Instance().BuildComponent("Script", source);
    if (built != nullptr) {
        built->Load(source);
    }
    std::unique_ptr<Component> owned(built);
    T* script = dynamic_cast<T*>(built);
    if (script != nullptr) {
        owned.release();
    }
    return std::unique_ptr<T>(script);
}

// The record the script writes.
inline Json::Value Save(const testsupport::ScratchFolder& scratch, Component& script) {
    {
        Serializer writer(scratch / "saved.json");
        script.Save(writer);
        writer.Finalize();
    }
    std::ifstream file(scratch / "saved.json");
    Json::Value root;
    file >> root;
    return root;
}

} // namespace script_record
