// The scene-format document keeps up with the code: every component type the engine builds from a scene
// file and every script type the game knows has its own section ("### <name>").

#include "engine/components/BuiltinComponents.h"
#include "game/bootstrap/ScriptComponentBuilder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::string kDocument = std::string(VELMORA_SOURCE_DIR) + "/docs/SceneFormat.md";

std::set<std::string> SectionNames() {
    std::ifstream in(kDocument);
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("### ", 0) == 0) {
            names.insert(line.substr(4));
        }
    }
    return names;
}

TEST(SceneFormatDocument, EveryComponentTypeHasItsSection) {
    const std::set<std::string> sections = SectionNames();
    ASSERT_FALSE(sections.empty()) << kDocument << " has no sections";
    for (const BuiltinComponent& component : BuiltinComponents()) {
        EXPECT_EQ(sections.count(std::string(component.name)), 1u)
            << kDocument << " has no section \"### " << component.name << "\"";
    }
}

TEST(SceneFormatDocument, EveryScriptTypeHasItsSection) {
    const std::set<std::string> sections = SectionNames();
    for (const std::string_view name : ScriptComponentBuilder::ScriptTypeNames()) {
        EXPECT_EQ(sections.count(std::string(name)), 1u)
            << kDocument << " has no section \"### " << name << "\"";
    }
}

} // namespace
