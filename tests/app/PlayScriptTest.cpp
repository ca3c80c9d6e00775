// The play-through script's reader: every command and condition of its small language, and a problem named
// by its line.

#include "app/playthrough/PlayScript.h"

#include "app/playthrough/PlayConditions.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

using Command = PlayCommand::Kind;
using Condition = PlayCondition::Kind;

TEST(PlayScript, ReadsEveryCommand) {
    const ParsedPlayScript parsed = ParsePlayScript(R"(# a comment line

wait 30
down D        # walk right
up D
tap SPACE
hold E 70
until 600 scene=Loading
check start scene=firstscene x>-1.5 x<1 y>-3 y<-1 charge=pink lit alive sample=0 pages>=2
check colours sees=FF80C0:0.01 unlit dead charge=none
shot first
quit
)");
    // Fatal, because a script with a problem yields no commands at all, and nothing below would
    // have anything to look at.
    ASSERT_EQ(parsed.error, "");
    struct Expected {
        Command kind;
        int key;
        int frames;
        const char* name;
        std::size_t conditions;
        int line;
    };
    const Expected expected[] = {
        {Command::Wait, 0, 30, "", 0, 3},          {Command::Down, GLFW_KEY_D, 0, "", 0, 4},
        {Command::Up, GLFW_KEY_D, 0, "", 0, 5},    {Command::Tap, GLFW_KEY_SPACE, 0, "", 0, 6},
        {Command::Hold, GLFW_KEY_E, 70, "", 0, 7}, {Command::Until, 0, 600, "", 1, 8},
        {Command::Check, 0, 0, "start", 10, 9},    {Command::Check, 0, 0, "colours", 4, 10},
        {Command::Shot, 0, 0, "first", 0, 11},     {Command::Quit, 0, 0, "", 0, 12},
    };
    // Fatal as well: the loop and the fixed indices 6 and 7 further down rely on all ten commands
    // being there.
    ASSERT_EQ(parsed.commands.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const PlayCommand& command = parsed.commands[i];
        EXPECT_EQ(command.kind, expected[i].kind) << "command " << i;
        EXPECT_EQ(command.line, expected[i].line) << "command " << i;
        // In this table a key of 0 means that the command takes none, and its key field is then
        // left unchecked.
        if (expected[i].key != 0) {
            EXPECT_EQ(command.key, expected[i].key) << "command " << i;
        }
        EXPECT_EQ(command.frames, expected[i].frames) << "command " << i;
        EXPECT_EQ(command.name, expected[i].name) << "command " << i;
        EXPECT_EQ(command.conditions.size(), expected[i].conditions) << "command " << i;
    }
    // The conditions keep the order in which they are written: scene is 0, the four x and y bounds
    // are 1 to 4, charge is 5, lit and alive are 6 and 7, sample is 8 and pages is 9.
    const std::vector<PlayCondition>& start = parsed.commands[6].conditions;
    EXPECT_EQ(start[0].kind, Condition::Scene);
    EXPECT_EQ(start[0].text, "firstscene");
    EXPECT_EQ(start[1].kind, Condition::XAbove);
    EXPECT_DOUBLE_EQ(start[1].number, -1.5);
    EXPECT_EQ(start[5].kind, Condition::Charge);
    // A charge colour is held as a number: pink is 0, and the second check's charge=none is -1.
    EXPECT_DOUBLE_EQ(start[5].number, 0);
    EXPECT_EQ(start[8].kind, Condition::Sample);
    EXPECT_EQ(start[9].kind, Condition::Pages);
    EXPECT_DOUBLE_EQ(start[9].number, 2);
    // sees=FF80C0:0.01 splits into three hexadecimal pairs, FF, 80 and C0 for red, green and blue,
    // and the share after the colon, which lands in number.
    const PlayCondition& sees = parsed.commands[7].conditions[0];
    EXPECT_EQ(sees.kind, Condition::Sees);
    EXPECT_EQ(sees.red, 0xFF);
    EXPECT_EQ(sees.green, 0x80);
    EXPECT_EQ(sees.blue, 0xC0);
    EXPECT_DOUBLE_EQ(sees.number, 0.01);
    EXPECT_DOUBLE_EQ(parsed.commands[7].conditions[3].number, -1) << "charge=none";
}

TEST(PlayScript, NamesTheLineOfTheFirstProblem) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 3\njump\n", "line 2: unknown command \"jump\""},
        {"wait\n", "line 1: wait needs a number of frames"},
        {"wait -4\n", "line 1: wait needs a number of frames"},
        {"down\n", "line 1: down needs one key name (A-Z, SPACE, ENTER, ESCAPE, F1-F12)"},
        {"tap shift\n", "line 1: tap needs one key name (A-Z, SPACE, ENTER, ESCAPE, F1-F12)"},
        {"hold D\n", "line 1: hold needs a key name and a number of frames"},
        {"until 60\n", "line 1: no condition given"},
        {"until scene=A\n", "line 1: until needs a number of frames, then conditions"},
        {"check here\n", "line 1: no condition given"},
        {"\n\ncheck here colour=red\n", "line 3: \"colour=red\" is no condition"},
        {"check here charge=purple\n", "line 1: \"charge=purple\" is no condition"},
        {"check here sees=FF00:0.5\n", "line 1: \"sees=FF00:0.5\" is no condition"},
        {"check here sees=FF0000:2\n", "line 1: \"sees=FF0000:2\" is no condition"},
        {"check here x>left\n", "line 1: \"x>left\" is no condition"},
        {"shot\n", "line 1: shot needs one name"},
        {"quit now\n", "line 1: quit takes nothing"},
    };
    for (const Case& c : cases) {
        const ParsedPlayScript parsed = ParsePlayScript(c.script);
        EXPECT_EQ(parsed.error, c.error) << c.script;
        // One bad line discards the whole script: in "wait 3\njump\n" the first line is good, yet
        // not even that wait is kept.
        EXPECT_TRUE(parsed.commands.empty()) << c.script;
    }
}

// Names are matched in capitals only, and the function keys stop at F12 although GLFW has codes
// beyond it. Anything else, the empty name included, gives -1.
TEST(PlayScript, KeyNames) {
    EXPECT_EQ(PlayKeyCode("A"), GLFW_KEY_A);
    EXPECT_EQ(PlayKeyCode("Z"), GLFW_KEY_Z);
    EXPECT_EQ(PlayKeyCode("F1"), GLFW_KEY_F1);
    EXPECT_EQ(PlayKeyCode("F12"), GLFW_KEY_F12);
    EXPECT_EQ(PlayKeyCode("ESCAPE"), GLFW_KEY_ESCAPE);
    EXPECT_EQ(PlayKeyCode("F13"), -1);
    EXPECT_EQ(PlayKeyCode("a"), -1);
    EXPECT_EQ(PlayKeyCode("F0"), -1);
    EXPECT_EQ(PlayKeyCode(""), -1);
}

TEST(PlayConditions, ShareOfAColourCountsPixelsNearItOnEveryChannel) {
    // Four pixels, three bytes each. Against (255, 128, 192) the first is exact and the second is
    // off by 25, 18 and 22, which still counts. The third matches in red and green but is 72 off
    // in blue, so it does not. That makes 2 of 4, or 0.5, and the one black pixel gives 0.25.
    FramePixels frame{2, 2, {255, 128, 192, 230, 110, 170, 255, 128, 120, 0, 0, 0}};
    EXPECT_DOUBLE_EQ(ShareNear(frame, 255, 128, 192), 0.5);
    EXPECT_DOUBLE_EQ(ShareNear(frame, 0, 0, 0), 0.25);
    // A frame without pixels has a share of 0, not the result of dividing by zero.
    EXPECT_DOUBLE_EQ(ShareNear(FramePixels{}, 0, 0, 0), 0.0);
}

} // namespace
