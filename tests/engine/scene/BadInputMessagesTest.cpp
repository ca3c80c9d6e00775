// What a person making a project meets when a file is wrong: every broken input gives one line naming the
// file and the problem, and the game goes on (the scene still switches in).

#include "engine/scene/Project.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/TestImage.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One object record with a transform and the given extra members.
std::string Placed(const std::string& name, const std::string& members) {
    // The comma goes in only when there are extra members, since a trailing one would make the
    // record invalid JSON. With none, the text ends in "1;1;1" and two closing braces.
    return "{\"class GameObjectID\": {\"name\": \"" + name +
           "\", \"type\": -1, \"subtype\": -1}, \"class Transform\": {\"localPosition\": \"0;0;0\", "
           "\"localRotation\": \"0;0;0\", \"localScale\": \"1;1;1\"}" +
           (members.empty() ? "" : ", " + members) + "}";
}

// Gives one member of an object, not a whole object, so it has to be set inside a record, as
// Placed does with its second argument. The texture member must bring its own comma and blank at
// the end; an empty string leaves a sprite that holds only its tint.
std::string SpriteOf(const std::string& textureMember) {
    return "\"class Sprite\": {" + textureMember +
           "\"Red\": 1.0, \"Green\": 1.0, \"Blue\": 1.0, \"Alpha\": 1.0}";
}

// Runs one broken document after another through a complete scene switch and hands back the error
// text of that switch alone, so a test can compare messages case by case.
class BadInputMessagesTest : public SceneFixture {
protected:
    // Switches the scene "Bad" in from the document and returns what was said on the standard error stream.
    std::string SwitchToScene(const std::string& document) {
        // Each call overwrites the same scene file, which is why the expected path is the same for
        // every document. The file is written before the capture starts, so the captured text
        // covers the switch only.
        WriteScene("Bad", document);
        ::testing::internal::CaptureStderr();
        const int frames = SwitchTo("Bad");
        const std::string errors = ::testing::internal::GetCapturedStderr();
        // A count of 100 frames or more is taken as a scene that never came in. This is an EXPECT
        // because the ASSERT macros return without a value and so can't be used in a function that
        // returns a string.
        EXPECT_LT(frames, 100) << "the scene never switched in: the game did not go on";
        return errors;
    }

    // Writes a whole 8 by 8 image and then cuts the file to its first keptBytes bytes; 0 leaves it
    // whole. A failed ASSERT here leaves only this helper, and the calling test carries on.
    void WritePng(const std::string& relative, std::size_t keptBytes) {
        std::filesystem::create_directories(std::filesystem::path(project / relative).parent_path());
        // Four bytes a pixel: 8 * 8 * 4 = 256 bytes, all of the value 200.
        const std::vector<std::uint8_t> pixels(8 * 8 * 4, 200);
        ASSERT_TRUE(testsupport::WriteTestImage(project / relative, 8, 8, pixels));
        if (keptBytes > 0) {
            std::filesystem::resize_file(project / relative, keptBytes);
        }
    }
};

// The cases share one fixture, so each document is switched in over whatever the one before it
// left behind. That also shows that a broken scene doesn't stop the next from loading.
TEST_F(BadInputMessagesTest, EveryBrokenSceneNamesItsFileAndProblem) {
    const std::string sceneFile = "Scenes/Bad.scene";
    const struct Case {
        const char* label;
        std::string document;
        std::vector<std::string> said; // each in the one line naming the file
    } cases[] = {
        {"an array",
         "[1,2,3]",
         {"the document is not a JSON object holding \"Top Objects\"; the scene is empty"}},
        {"an empty object", "{}", {"no \"Top Objects\" array (the object is empty); the scene is empty"}},
        {"a misspelt list",
         "{\"Top Objcts\": []}",
         {"no \"Top Objects\" array (the document holds \"Top Objcts\"); the scene is empty"}},
        {"no Transform",
         SceneDocument({"{\"class GameObjectID\": {\"name\": \"Lamp\", \"type\": -1, \"subtype\": -1}, " +
                        SpriteOf("\"Texture FileName\": \"\", ") +
                        ", \"class LightingComp\": {\"Active\": true}, \"children\": [" + Placed("Wick", "") +
                        "]}"}),
         {"object \"Lamp\": no \"class Transform\": its LightingComp, Sprite have no position and are not "
          "shown, and its children are placed as if it stood at the world's origin"}},
        {"a scale that is no vector",
         SceneDocument({"{\"class GameObjectID\": {\"name\": \"Leaf\", \"type\": -1, \"subtype\": -1}, "
                        "\"class Transform\": {\"localPosition\": \"1;2\", \"localRotation\": \"0;0;0\", "
                        "\"localScale\": \"abc\"}}"}),
         {"\"localScale\" is \"abc\", not 3 numbers joined by \";\" (such as \"0;0;0\"); it reads as 0;0;0",
          "\"localPosition\" is \"1;2\", not 3 numbers joined by \";\" (such as \"0;0;0\"); it reads as "
          "1;2;0"}},
        {"an unknown component",
         SceneDocument({Placed("Hills", "\"class Parallaxx\": {}")}),
         {"object \"Hills\": Unknown component type (class Parallaxx).  Skipping component loading!"}},
        {"a sprite without a texture",
         SceneDocument({Placed("Bare", SpriteOf(""))}),
         {"sprite of \"Bare\": no \"Texture FileName\" naming an image; it is drawn as a plain quad in its "
          "tint"}},
        {"a sprite with a number for its texture",
         SceneDocument({Placed("Bare", SpriteOf("\"Texture FileName\": 7, "))}),
         {"sprite of \"Bare\": no \"Texture FileName\" naming an image"}},
        {"a sprite without a tint",
         SceneDocument({Placed("Pale", "\"class Sprite\": {\"Texture FileName\": \"\", \"Red\": 1.0, "
                                       "\"Green\": 1.0, \"Blue\": 1.0}")}),
         {"sprite of \"Pale\": \"Alpha\" is missing, negative or out of range; using 1"}},
        {"a light without a radius",
         SceneDocument({Placed("Lamp", "\"class LightingComp\": {\"Active\": true, \"Intensity\": 1.0}")}),
         {"light of \"Lamp\": \"Radius\" is negative or missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string errors = SwitchToScene(c.document);
        for (const std::string& said : c.said) {
            // The path, the colon and the problem are searched for as one string, so a message
            // that names the file on one line and the problem on another doesn't pass. The scale
            // case holds two texts, and each must have the path in front of it; their order
            // doesn't matter, and further messages are not ruled out.
            EXPECT_NE(errors.find(sceneFile + ": " + said), std::string::npos) << errors;
        }
    }
}

TEST_F(BadInputMessagesTest, EveryBrokenImageNamesItsFileAndProblem) {
    // A PNG starts with an 8-byte signature and a 25-byte header chunk (length 4, type 4, data 13,
    // checksum 4), so 33 bytes end exactly after the header. Cutting at 16 keeps the signature,
    // length and type but none of the header's data, so not even the image size can be read.
    WritePng("Art/short.png", 33);    // the header and nothing after it
    WritePng("Art/inheader.png", 16); // inside the header
    const struct Case {
        const char* label;
        const char* image;
        const char* said;
    } cases[] = {
        {"a missing image", "gone.png", "Art/gone.png: cannot load image: the file does not exist"},
        {"a PNG cut short", "short.png",
         "Art/short.png: cannot load image: the data is cut short (the file ends before its image does)"},
        {"a PNG cut inside its header", "inheader.png",
         "Art/inheader.png: cannot load image: it is not an image in a format the game reads (PNG, JPEG, "
         "BMP, TGA), or it is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The sprite names the image without a folder, while the expected messages say "Art/", so
        // the lookup in that folder is checked as well. No file is ever written for "gone.png".
        const std::string errors = SwitchToScene(SceneDocument(
            {Placed("Picture", SpriteOf("\"Texture FileName\": \"" + std::string(c.image) + "\", "))}));
        EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
    }
}

TEST_F(BadInputMessagesTest, BlanksAroundASceneNameAreDroppedAndSaid) {
    project.Write("game.conf", " Meadow \nGrove\n\tHollow\n");
    ::testing::internal::CaptureStderr();
    // The list is read while the project is constructed, so the capture has to be running before
    // this line.
    const Project read(project / "game.conf");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(read.GetSceneNameList(), (std::vector<std::string>{"Meadow", "Grove", "Hollow"}));
    EXPECT_NE(errors.find("game.conf: line 1 \" Meadow \" has blanks around the scene name; it is read as "
                          "\"Meadow\"\n"),
              std::string::npos)
        << errors;
    // The message quotes the line as it stands in the file, tab included, while the list above
    // holds the trimmed name.
    EXPECT_NE(errors.find("game.conf: line 3 \"\tHollow\" has blanks"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("line 2"), std::string::npos) << errors;
}

} // namespace
