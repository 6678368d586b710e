// The scripted runner's script: what a player (or a bug report) does, one line at a time.
//
//   wait S                run whole frames until at least S seconds of game time have passed
//   tap                   a touch at the centre of the game screen's tap area (nothing while
//                         none is shown)
//   tap X Y               a touch at a point of the reference view (720x1280, top left origin)
//   press Comp.Operation  a touch at the centre of the shown control bound to that operation
//   back                  the back key, delivered on the next frame
//   clock +S, clock -S    move the device's local clock forward or back by S seconds
//   set KEY int|float|text VALUE   write a saved value
//
// Touches go through the game's input path as a finger's would; see runner.h.
//
// S is a plain decimal ("2", "1.25", ".5"), at most kMaxScriptSeconds, kept exactly to the
// microsecond so that "clock +0.1" ten times is one second, not a hair less. `#` starts a
// comment anywhere, except in the value of `set KEY text`: that is the rest of the line after
// one space, verbatim, '#' and all, because saved texts may hold anything. A trailing CR (a file
// saved on Windows) is dropped.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/store/store.h"

namespace kes {

// Larger waits or clock moves are refused: about 317 years, far past any use, and small enough
// that frame counts and clock arithmetic never overflow.
inline constexpr int64_t kMaxScriptSeconds = 10'000'000'000;
// Longer lines are refused (a binary file read by mistake).
inline constexpr size_t kMaxScriptLineBytes = 64 * 1024;

struct ScriptCommand {
    enum class Kind : uint8_t {
        Wait,
        Tap,
        Press,
        Back,
        Clock,
        Set,
        // Run `frames` frames, or until the game quits when 0. Never read from a script: the
        // command line's --frames makes it.
        Frames,
    };

    Kind kind = Kind::Wait;
    int line = 0;         // 1-based line number in the script (0 for a made-up command)
    std::string text;     // the line as written, for messages
    int64_t micros = 0;   // Wait, Clock: seconds * 1'000'000 (Clock: negative turns it back)
    uint64_t frames = 0;  // Frames
    std::string name;     // Press: the binding; Set: the key
    StoreValue value;     // Set
    // Tap: the point in reference units (y down); none for the tap area's centre.
    std::optional<Vec2> point;
};

struct Script {
    std::vector<ScriptCommand> commands;

    // How many commands at the start are `set` lines (written before the scene is built).
    size_t LeadingSetCount() const;
};

// Reads a whole script. On the first bad line returns nothing and sets error to a message
// naming the line's number and text.
std::optional<Script> ParseScript(std::istream& in, std::string& error);

// A script of one Frames command.
Script FramesScript(uint64_t frames);

// `text` shortened for a message (long lines and control bytes would swamp the terminal).
std::string ScriptLineForMessage(const std::string& text);

}  // namespace kes
