// The demo's Grove as a puzzle level, read from its file: every plant kind with its colour shown on its
// skeleton, one sample and one journal page, an exit through the loading scene to a scene of the project.

#include <fstream>
#include <gtest/gtest.h>
#include <json/json.h>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// jsoncpp's stream operator throws when the text cannot be parsed, so an absent or broken file
// ends the test here instead of passing on an empty value.
Json::Value ReadJson(const std::string& path) {
    std::ifstream file(path);
    Json::Value root;
    file >> root;
    return root;
}

// Starts from the source directory set at build time, so the working directory of the test run
// does not matter.
std::string Demo(const std::string& relative) {
    return std::string(VELMORA_SOURCE_DIR) + "/demo/" + relative;
}

TEST(GroveLayout, HoldsEveryPlantKindAPickUpOfEachKindAndAnExitThroughTheLoadingScene) {
    const Json::Value grove = ReadJson(Demo("Scenes/Grove.scene"));
    std::map<std::string, int> scripts;
    std::map<int, std::string> tintByColour; // colour type -> skeleton tint, for the puzzle plants
    std::string exitScene;
    for (const Json::Value& object : grove["Top Objects"]) {
        // An object without a script controller yields a null value here, and looping over null
        // does nothing.
        for (const Json::Value& script : object["class ScriptController"]["Scripts"]) {
            const std::string type = script["Script Type"].asString();
            // Samples and pages share one script type and differ only in "Journal". A missing key
            // reads as 0 and counts as a sample.
            const std::string key =
                type == "CollectItem" ? (script["Journal"].asInt() == 1 ? "page" : "sample") : type;
            ++scripts[key];
            const Json::Value& skeleton = object["class SpineAnimation"];
            // Lantern plants keep their colour in the identity's subtype, the other plants in
            // "Positive Type". Scripts with neither give -1 and are left out of the tint check.
            const int colour = type == "LanternPlantScript" ? object["class GameObjectID"]["subtype"].asInt()
                                                            : script.get("Positive Type", -1).asInt();
            if (colour != -1 && !skeleton.isNull()) {
                const std::string tint = skeleton["Red"].asString() + "," + skeleton["Green"].asString() +
                                         "," + skeleton["Blue"].asString();
                // emplace keeps an existing entry, so the first plant of a colour sets the tint
                // and later ones are compared with it.
                auto [entry, added] = tintByColour.emplace(colour, tint);
                EXPECT_EQ(entry->second, tint)
                    << object["class GameObjectID"]["name"] << ": one colour, one tint";
            }
            if (type == "ChangeSceneByCollision") {
                EXPECT_EQ(script["Loading Screen"].asInt(), 1);
                exitScene = script["Next Scene"].asString();
            }
        }
    }
    for (const char* kind : {"AI_PlatformPlant", "AI_CurtainPlant", "AI_SpikePlant", "LanternPlantScript"}) {
        EXPECT_GE(scripts[kind], 1) << kind;
    }
    EXPECT_EQ(scripts["sample"], 1);
    EXPECT_EQ(scripts["page"], 1);
    EXPECT_EQ(tintByColour.size(), 3u) << "three colours, three tints";
    std::set<std::string> tints;
    for (const auto& [colour, tint] : tintByColour) {
        tints.insert(tint);
    }
    // A set drops repeats: two colours sharing a tint would leave 2 here although the map above
    // still holds 3.
    EXPECT_EQ(tints.size(), 3u) << "the colours are told apart on screen";

    std::ifstream conf(Demo("game.conf"));
    std::stringstream names;
    names << conf.rdbuf();
    // The newlines on both sides make the name match a whole line only, so "Grove" is not found
    // inside "Grove2". The one put in front of the text lets the first line match too.
    EXPECT_NE(("\n" + names.str()).find("\n" + exitScene + "\n"), std::string::npos)
        << exitScene << " is a scene of the project";
}

} // namespace
