// The committed skeletons hold what the game asks of them by name (animations, skins, events) and their
// animations behave as loops and cycles should. The names are a contract with the game's scripts and sound
// table: a renamed animation would silently stop playing.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSpine = std::filesystem::path(VELMORA_SOURCE_DIR) / "demo" / "Spine";

// EXPECT is used because ASSERT needs a function returning void. A missing or malformed file is
// therefore reported here with the reader's message, and the caller goes on with whatever doc
// holds, usually failing its name checks next.
Json::Value Load(const std::string& name) {
    std::ifstream in(kSpine / (name + ".json"));
    Json::Value doc;
    Json::CharReaderBuilder builder;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &doc, &errors)) << name << ": " << errors;
    return doc;
}

// The stream is not checked: a missing atlas gives an empty set, so the failure shows up as every
// image of that skeleton having no region.
std::set<std::string> RegionNames(const std::string& name) {
    std::ifstream in(kSpine / (name + ".atlas"));
    std::set<std::string> names;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        // The skip counts lines, not pages, so it fits an atlas with a single page; the name of a
        // further page would be taken for a region.
        ++lineNumber;
        // Region names are the unindented lines without a colon, after the page's own name.
        if (lineNumber > 2 && !line.empty() && line[0] != ' ' && line.find(':') == std::string::npos) {
            names.insert(line);
        }
    }
    return names;
}

// What one skeleton must contain. Each name in loops should be in animations too: the loop test
// looks names up without checking that they exist, and a missing animation has no bones to
// compare, so it would pass there unnoticed.
struct Expected {
    std::string skeleton;
    std::vector<std::string> animations;
    // Empty when no skin is asked for by name; the atlas check still covers whatever skins the
    // document has.
    std::vector<std::string> skins;
    std::vector<std::string> loops; // animations the game plays looping
};

// Both table-driven tests run over this list, so a new skeleton needs just one entry. Names are
// matched exactly, including case: "idle" and "Idle" are different animations, and "death02" and
// "death_02" are both required.
const std::vector<Expected> kExpected = {
    {"Ysel",
     {"idle", "jog", "jump", "fall", "land", "charge", "uncharge", "death02", "death_02", "spring"},
     {"Ysel_Pink", "Ysel_Blue", "Ysel_Green", "Ysel_Empty"},
     {"idle", "jog", "fall", "charge", "uncharge"}},
    {"Ysel_NoLantern", {"Idle", "Walk", "Jump", "Fall"}, {}, {"Idle", "Walk"}},
    {"LanternPlant", {"idle", "lantern_succ"}, {}, {"idle", "lantern_succ"}},
    {"PlatformPlant", {"idle", "grow", "shrink"}, {}, {"idle", "grow", "shrink"}},
    {"PlatformPlantRoots", {"idle", "grow", "shrink"}, {}, {"idle", "grow", "shrink"}},
    {"CurtainPlant",
     {"uncurled_idle", "curl", "curled_idle", "uncurl"},
     {},
     {"uncurled_idle", "curled_idle"}},
    {"BouncePlant", {"idle", "bounce"}, {}, {"idle"}},
    {"BouncePlantBase", {"idle", "bounce"}, {}, {"idle"}},
};

// Finds the latest key time over all bone and slot timelines, since the document stores no
// duration of its own that is read here. With timelines ending at 0.5 and 0.8 the result is 0.8;
// without any timelines it is 0. Other groups, such as events, do not count.
double Duration(const Json::Value& animation) {
    double end = 0.0;
    for (const char* group : {"bones", "slots"}) {
        for (const Json::Value& target : animation[group]) {
            for (const Json::Value& keys : target) {
                // Taking the last key as the latest relies on keys being stored in order of time.
                end = std::max(end, keys[keys.size() - 1]["time"].asDouble());
            }
        }
    }
    return end;
}

TEST(SkeletonContent, EverySkeletonHasTheNamesTheGameUses) {
    for (const Expected& e : kExpected) {
        const Json::Value doc = Load(e.skeleton);
        for (const std::string& animation : e.animations) {
            EXPECT_TRUE(doc["animations"].isMember(animation)) << e.skeleton << " lacks " << animation;
        }
        for (const std::string& skin : e.skins) {
            EXPECT_TRUE(doc["skins"].isMember(skin)) << e.skeleton << " lacks the skin " << skin;
        }
        // Every attachment shows an image its atlas holds.
        const std::set<std::string> regions = RegionNames(e.skeleton);
        // This walks the skins found in the document rather than those in the table, so an extra
        // skin is checked as well.
        for (const std::string& skin : doc["skins"].getMemberNames()) {
            for (const Json::Value& slot : doc["skins"][skin]) {
                for (const std::string& placeholder : slot.getMemberNames()) {
                    // An attachment without a path is looked up under its placeholder: "hand" with
                    // the path "blue/hand" needs the region "blue/hand", and without a path it
                    // needs "hand".
                    const std::string image = slot[placeholder].get("path", placeholder).asString();
                    EXPECT_TRUE(regions.count(image)) << e.skeleton << ": no region " << image;
                }
            }
        }
    }
}

TEST(SkeletonContent, LoopsEndWhereTheyStart) {
    for (const Expected& e : kExpected) {
        const Json::Value doc = Load(e.skeleton);
        for (const std::string& name : e.loops) {
            const Json::Value& animation = doc["animations"][name];
            const double duration = Duration(animation);
            for (const std::string& bone : animation["bones"].getMemberNames()) {
                for (const std::string& kind : animation["bones"][bone].getMemberNames()) {
                    const Json::Value& keys = animation["bones"][bone][kind];
                    const Json::Value& first = keys[0];
                    const Json::Value& last = keys[keys.size() - 1];
                    const std::string where = e.skeleton + " " + name + " " + bone + " " + kind;
                    EXPECT_DOUBLE_EQ(first["time"].asDouble(), 0.0) << where;
                    // Each bone timeline has to span the whole animation. One that ends at 0.6 in
                    // an animation of 0.8 fails, and so does every bone timeline if a slot
                    // timeline runs longer, because slots count towards the duration.
                    EXPECT_DOUBLE_EQ(last["time"].asDouble(), duration) << where;
                    // Rotation keys carry an angle, other kinds x and y. A value missing from both
                    // keys reads as 0 twice and passes. The tolerance lets the ends differ by one
                    // step in the second decimal: 10.00 against 10.01 passes, 10.02 fails. Angles
                    // are compared as written, so 0 and 360 do not match.
                    for (const char* value : {"angle", "x", "y"}) {
                        EXPECT_NEAR(first.get(value, 0.0).asDouble(), last.get(value, 0.0).asDouble(), 0.011)
                            << where << " " << value;
                    }
                }
            }
        }
    }
}

// In the run cycles each foot spends half the cycle planted: between two keys on the ground (y 0, a linear
// curve) it slides back at one constant speed, the same for both feet, so neither skates against the other.
TEST(SkeletonContent, RunCyclesPlantTheirFeet) {
    for (const auto& [skeleton, cycle] : {std::pair{"Ysel", "jog"}, std::pair{"Ysel_NoLantern", "Walk"}}) {
        const Json::Value doc = Load(skeleton);
        const Json::Value& animation = doc["animations"][cycle];
        const double duration = Duration(animation);
        std::vector<double> speeds;
        for (const char* target : {"foot_target_front", "foot_target_back"}) {
            const Json::Value& keys = animation["bones"][target]["translate"];
            double planted = 0.0;
            // Written as i + 1 < size because the size is unsigned: with no keys, size - 1 would
            // wrap round.
            for (Json::ArrayIndex i = 0; i + 1 < keys.size(); ++i) {
                const Json::Value& a = keys[i];
                const Json::Value& b = keys[i + 1];
                // A key that leaves y out reads as 0 and so counts as on the ground.
                if (a["y"].asDouble() == 0.0 && b["y"].asDouble() == 0.0) {
                    EXPECT_FALSE(a.isMember("curve")) << skeleton << " " << target << ": the stance eases";
                    const double dt = b["time"].asDouble() - a["time"].asDouble();
                    planted += dt;
                    // The distance moved backwards per second: from x 40 to x -40 in 0.4 seconds
                    // gives 200. A foot sliding forwards would give a negative speed.
                    speeds.push_back((a["x"].asDouble() - b["x"].asDouble()) / dt);
                }
            }
            EXPECT_NEAR(planted, duration / 2, 1e-3) << skeleton << " " << target;
        }
        // One planted interval per foot is expected, so index 0 is the front foot and index 1 the
        // back. A stance split by an extra ground key fails here. The check must stop the test, as
        // the next lines index both entries.
        ASSERT_EQ(speeds.size(), 2u) << skeleton;
        EXPECT_GT(speeds[0], 0.0) << skeleton << ": a planted foot moves back against the walk";
        EXPECT_NEAR(speeds[0], speeds[1], 1e-6) << skeleton;
        // A footstep sounds at each foot's contact.
        EXPECT_EQ(animation["events"].size(), 2u) << skeleton;
        for (const Json::Value& event : animation["events"]) {
            EXPECT_EQ(event["name"].asString(), "footstep");
        }
    }
}

} // namespace
