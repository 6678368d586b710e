// The scripted runner's script: what a player (or a bug report) does, one line at a time.
//
//   wait S                run whole frames until at least S seconds of game time have passed
//   tap                   a touch at the centre of the game screen's tap area (nothing while
//                         none is shown)
//   tap X Y               a touch at a point of the reference view (720x1280, top left origin)
//   press Comp.Operation  a touch at the centre of the shown control bound to that operation
//   back                  the back key, delivered on the next frame
//   key NAME              a key of the keyboard by SDL's name: Return, Space, Tab, Up, Down,
//                         Left, Right, Escape (Shift+Tab: Tab with Shift held)
//   pad BUTTON            a gamepad button by SDL's name: a, b, dpup, dpdown, dpleft, dpright
//   clock +S, clock -S    move the device's local clock forward or back by S seconds
//   set KEY int|float|text VALUE   write a saved value
//
// Touches, keys and buttons go through the game's input path as the window's would; see
// runner.h.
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
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/store/store.h"
#include "platform/ui/nav_keys.h"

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
        Key,
        Pad,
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
    NavKey key = NavKey::Return;   // Key
    bool shift = false;            // Key: Shift held
    PadButton pad = PadButton::A;  // Pad
};

struct Script {
    std::vector<ScriptCommand> commands;

    // How many commands at the start are `set` lines (written before the scene is built).
    size_t LeadingSetCount() const;
};

// Where a run's commands come from, one at a time.
class CommandSource {
public:
    virtual ~CommandSource() = default;
    // The next command into cmd: false at the end, or at a bad line with error set to a message
    // naming the line's number and text.
    virtual bool Next(ScriptCommand& cmd, std::string& error) = 0;
};

// Reads a script from a stream as it is asked for commands, keeping only the line it is on, so
// a script of any length costs the same memory.
class ScriptReader : public CommandSource {
public:
    // copy (may be null) receives every line read, as it was read and with its line end: a
    // spool for a stream that cannot be read twice.
    explicit ScriptReader(std::istream& in, std::ostream* copy = nullptr) : in_(in), copy_(copy) {}
    bool Next(ScriptCommand& cmd, std::string& error) override;

private:
    std::istream& in_;
    std::ostream* copy_;
    std::string line_;
    int number_ = 0;
};

// The commands of a Script, in order.
class ScriptCommands : public CommandSource {
public:
    explicit ScriptCommands(const Script& script) : script_(script) {}
    bool Next(ScriptCommand& cmd, std::string& error) override;

private:
    const Script& script_;
    size_t next_ = 0;
};

// Reads a whole script into memory. On the first bad line returns nothing and sets error.
std::optional<Script> ParseScript(std::istream& in, std::string& error);
// Reads a whole script and keeps nothing of it: true when every line is good, else false with
// error set as ParseScript sets it. copy as for ScriptReader.
bool CheckScript(std::istream& in, std::string& error, std::ostream* copy = nullptr);

// A script of one Frames command.
Script FramesScript(uint64_t frames);

// `text` shortened for a message (long lines and control bytes would swamp the terminal).
std::string ScriptLineForMessage(const std::string& text);

}  // namespace kes
