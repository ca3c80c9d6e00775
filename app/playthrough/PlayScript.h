#pragma once
// A play-through script: a small text file of commands, one a line, that drive the game frame by frame and
// check it at named checkpoints. Blank lines and text after '#' are ignored. The commands:
//
//   wait FRAMES                  let FRAMES frames pass with the keys as they are
//   down KEY / up KEY            press a key and keep it down / let it go
//   tap KEY                      down for two frames, then up for two (a press every controller sees)
//   hold KEY FRAMES              down for FRAMES frames, then up
//   until FRAMES CONDITION...    let frames pass until every condition holds; fail after FRAMES frames
//   check NAME CONDITION...      a checkpoint: every condition must hold now
//   shot NAME                    write the frame on screen as NAME.png into the output folder
//   quit                         end the run (it also ends after the last line)
//
// KEY is a key name: A to Z, SPACE, ENTER, ESCAPE, F1 to F12. A CONDITION is one word:
//   scene=NAME                   the current scene
//   x>N  x<N  y>N  y<N           the player's position (the object named "Ysel")
//   charge=pink|blue|green|none  the lantern's charge (types 0, 1 and 2)
//   lit  unlit                   the lantern light
//   dead  alive                  the player's death flag
//   sample=N                     sample N has been collected
//   pages>=N                     at least N journal pages are readable
//   sees=COLOUR:SHARE            at least SHARE (0 to 1) of the frame on screen is near COLOUR, a hex RRGGBB

#include <string>
#include <vector>

struct PlayCondition {
    enum class Kind {
        Scene,
        XAbove,
        XBelow,
        YAbove,
        YBelow,
        Charge,
        Lit,
        Unlit,
        Dead,
        Alive,
        Sample,
        Pages,
        Sees
    };
    Kind kind = Kind::Scene;
    std::string text;  // Scene: the name
    double number = 0; // positions, Charge (-1 for none), Sample, Pages, Sees: the share
    int red = 0;       // Sees
    int green = 0;
    int blue = 0;
    std::string word; // as written, for messages
};

struct PlayCommand {
    enum class Kind { Wait, Down, Up, Tap, Hold, Until, Check, Shot, Quit };
    Kind kind = Kind::Wait;
    int key = 0;                           // Down, Up, Tap, Hold: the GLFW key code
    int frames = 0;                        // Wait, Hold, Until
    std::string name;                      // Check, Shot
    std::vector<PlayCondition> conditions; // Until, Check
    int line = 0;                          // in the script file
};

struct ParsedPlayScript {
    std::vector<PlayCommand> commands;
    // Empty when the whole script is valid; otherwise the first problem, naming its line.
    std::string error;
};

ParsedPlayScript ParsePlayScript(const std::string& text);

// The GLFW code of a key name, or -1.
int PlayKeyCode(const std::string& name);
