// Walks every scene the demo project lists and checks what each one asks for exists: the images of its
// sprites and texts, the skeletons (atlas, binary, page images) and the animations it names, the sound
// events it requests, and the scenes it leads to. Sound events named by the game's own code are checked
// against the banks too, since a request for a missing event is dropped without a sound.

#include "platform/audio/BankDefinition.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <json/json.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// VELMORA_SOURCE_DIR has to be defined as a string by the build. kDemo is made from kRepository,
// so the two must stay in this order.
const fs::path kRepository = VELMORA_SOURCE_DIR;
const fs::path kDemo = kRepository / "demo";

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Takes each non-empty line of game.conf as a scene name, without the '\r' that a file with
// Windows line ends leaves. A missing file gives an empty list, which the test below rejects.
std::vector<std::string> SceneList() {
    std::vector<std::string> scenes;
    std::ifstream list(kDemo / "game.conf");
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            scenes.push_back(line);
        }
    }
    return scenes;
}

bool ParseJson(const std::string& text, Json::Value& root) {
    Json::CharReaderBuilder builder;
    std::istringstream stream(text);
    std::string errors;
    return Json::parseFromStream(builder, stream, &root, &errors);
}

// Gathers the event paths of the .bank files into one set, so an event counts as present whichever
// bank holds it.
std::set<std::string> BankEvents() {
    std::set<std::string> events;
    for (const fs::directory_entry& entry : fs::directory_iterator(kDemo / "Sound")) {
        if (entry.path().extension() != ".bank") {
            continue;
        }
        const FMOD::detail::ParsedBank parsed = FMOD::detail::ParseBank(ReadAll(entry.path()));
        for (const FMOD::detail::EventDefinition& event : parsed.bank.events) {
            events.insert(event.path);
        }
    }
    return events;
}

// A skeleton the scenes name: its files, and the animations its description holds.
struct Skeleton {
    // Set only after the files and page images have been found and the description has parsed;
    // until then problem says what failed first.
    bool complete = false;
    std::string problem;
    std::set<std::string> animations;
};

Skeleton ReadSkeleton(const std::string& name) {
    Skeleton skeleton;
    const fs::path folder = kDemo / "Spine";
    for (const char* extension : {".atlas", ".skel", ".json"}) {
        if (!fs::exists(folder / (name + extension))) {
            skeleton.problem = "no " + name + extension;
            return skeleton;
        }
    }
    // An atlas names its page images on the first non-empty line of each page.
    std::ifstream atlas(folder / (name + ".atlas"));
    // True at the start and after an empty line. In an atlas with the lines "a.png", "size:
    // 64,64", "" and "b.png", the first and last are looked up as images and the second is
    // skipped.
    bool pageStarts = true;
    for (std::string line; std::getline(atlas, line);) {
        if (line.empty()) {
            pageStarts = true;
            continue;
        }
        if (pageStarts && !fs::exists(folder / line)) {
            skeleton.problem = name + ".atlas names the page " + line + ", which is missing";
            return skeleton;
        }
        pageStarts = false;
    }
    Json::Value description;
    if (!ParseJson(ReadAll(folder / (name + ".json")), description)) {
        skeleton.problem = name + ".json does not parse";
        return skeleton;
    }
    // A description without animations gives an empty set, so an animation the scenes name is then
    // reported as lacking.
    for (const std::string& animation : description["animations"].getMemberNames()) {
        skeleton.animations.insert(animation);
    }
    skeleton.complete = true;
    return skeleton;
}

// Collects what one scene document asks for, object by object (children included).
class SceneWalk {
public:
    explicit SceneWalk(std::string scene) : scene(std::move(scene)) {}

    void Object(const Json::Value& object, const std::string& parent) {
        // A missing member reads as null, and null as an empty string, so an object without a name
        // needs no case of its own here. It is reported by its parent: "Door/?" for an unnamed
        // child of Door.
        const std::string name = object["class GameObjectID"]["name"].asString();
        const std::string where = scene + ": object \"" + (name.empty() ? parent + "/?" : name) + "\"";
        for (const std::string& member : object.getMemberNames()) {
            if (member == "children") {
                for (const Json::Value& child : object[member]) {
                    Object(child, name);
                }
            } else {
                Values(object[member], where + ", " + member);
            }
        }
        // Values has already looked at this member's strings one by one; the skeleton needs a
        // second look because its animation names must be checked against the file named beside
        // them.
        const Json::Value& spine = object["class SpineAnimation"];
        if (spine.isObject()) {
            Skeletons(spine, where);
        }
    }

    std::vector<std::string> problems;
    std::set<std::string> nextScenes;
    std::map<std::string, std::string> eventPlaces;

private:
    // Goes down through objects and arrays with the same place text, and hands on strings together
    // with their key, since String needs the key to choose its checks. A string that stands
    // directly in an array has no key and is passed over.
    void Values(const Json::Value& value, const std::string& where) {
        if (value.isObject()) {
            for (const std::string& key : value.getMemberNames()) {
                const Json::Value& member = value[key];
                if (member.isString()) {
                    String(key, member.asString(), where);
                } else {
                    Values(member, where);
                }
            }
        } else if (value.isArray()) {
            for (const Json::Value& element : value) {
                Values(element, where);
            }
        }
    }

    void String(const std::string& key, const std::string& text, const std::string& where) {
        if (key == "Texture FileName" || (key == "FileName" && !text.empty())) {
            if (!fs::exists(kDemo / "Art" / text)) {
                problems.push_back(where + " names the image \"" + text + "\", which Art/ lacks");
            }
        }
        // An event is known by its text, whatever its key. emplace keeps the first place found, so
        // an event requested by several objects of a scene is reported once, at that place.
        if (text.rfind("event:/", 0) == 0) {
            eventPlaces.emplace(text, where);
        }
        if (key == "Next Scene") {
            nextScenes.insert(text);
        }
    }

    void Skeletons(const Json::Value& spine, const std::string& where) {
        const std::string file = spine["Spine FileName"].asString();
        if (file.empty()) {
            return;
        }
        // A skeleton's files are read once per scene, since the walk and this map are made anew
        // for each one. A skeleton with a problem is kept too, so each object that names it gets
        // its own report.
        auto found = skeletons.find(file);
        if (found == skeletons.end()) {
            found = skeletons.emplace(file, ReadSkeleton(file)).first;
        }
        const Skeleton& skeleton = found->second;
        if (!skeleton.complete) {
            problems.push_back(where + " names the skeleton \"" + file + "\": " + skeleton.problem);
            return;
        }
        // The names to check are the object's own animation and both ends of its mixes; empty
        // names are skipped below.
        std::vector<std::string> named{spine["Animation"].asString()};
        for (const Json::Value& mix : spine["Mixes"]) {
            named.push_back(mix["Start Animation"].asString());
            named.push_back(mix["End Animation"].asString());
        }
        for (const std::string& animation : named) {
            if (!animation.empty() && skeleton.animations.count(animation) == 0) {
                problems.push_back(where + " names the animation \"" + animation + "\", which " + file +
                                   " lacks");
            }
        }
    }

    std::string scene;
    std::map<std::string, Skeleton> skeletons;
};

TEST(EveryScene, NamesOnlyImagesSkeletonsSoundsAndScenesThatExist) {
    const std::vector<std::string> scenes = SceneList();
    // An empty list would skip the loop below and pass without a check, so it ends the test here.
    ASSERT_FALSE(scenes.empty()) << "demo/game.conf lists no scene";
    const std::set<std::string> listed(scenes.begin(), scenes.end());
    const std::set<std::string> events = BankEvents();
    ASSERT_FALSE(events.empty()) << "the demo's banks hold no event";

    for (const std::string& scene : scenes) {
        const fs::path file = kDemo / "Scenes" / (scene + ".scene");
        Json::Value document;
        // A missing or unparsable scene ends the whole test, as there is nothing to walk; the
        // findings below are recorded without stopping, so one run can list those of several
        // scenes.
        ASSERT_TRUE(fs::exists(file)) << "game.conf lists " << scene << ", which has no scene file";
        ASSERT_TRUE(ParseJson(ReadAll(file), document)) << file << " does not parse";
        SceneWalk walk(scene);
        for (const Json::Value& object : document["Top Objects"]) {
            walk.Object(object, scene);
        }
        for (const std::string& problem : walk.problems) {
            ADD_FAILURE() << problem;
        }
        for (const auto& [event, where] : walk.eventPlaces) {
            EXPECT_TRUE(events.count(event) == 1)
                << where << " requests " << event << ", which no bank holds";
        }
        for (const std::string& next : walk.nextScenes) {
            EXPECT_TRUE(next.empty() || listed.count(next) == 1)
                << scene << " leads to \"" << next << "\", which game.conf does not list";
        }
    }
}

TEST(EveryScene, EverySoundEventTheGameCodeRequestsIsInTheBanks) {
    const std::set<std::string> events = BankEvents();
    int requests = 0;
    for (const char* library : {"game", "engine"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRepository / library)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") {
                continue;
            }
            // The source is searched as plain text, so a quoted path in a comment counts as well.
            const std::string source = ReadAll(entry.path());
            // The search takes in the opening quote, so at + 1 is the first character of the path.
            // With "event:/hit" at 10 the closing quote is at 21, and the substring of 21 - 10 - 1
            // = 10 characters from 11 is the path without quotes.
            for (std::size_t at = source.find("\"event:/"); at != std::string::npos;
                 at = source.find("\"event:/", at + 1)) {
                const std::size_t end = source.find('"', at + 1);
                if (end == std::string::npos) {
                    break;
                }
                ++requests;
                const std::string event = source.substr(at + 1, end - at - 1);
                EXPECT_TRUE(events.count(event) == 1) << fs::relative(entry.path(), kRepository).string()
                                                      << " requests " << event << ", which no bank holds";
            }
        }
    }
    EXPECT_GT(requests, 0) << "no event path found in the game's code: the search itself is broken";
}

} // namespace
