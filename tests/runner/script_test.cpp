// Reading runner scripts: every command, what counts as a comment, and the lines refused with a
// message that names them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "runner/script.h"

namespace kes {
namespace {

using ::testing::HasSubstr;
using Kind = ScriptCommand::Kind;

// Wraps ParseScript so a test can pass the script as a string. The stream is local and gone on
// return, so the tests read only the returned Script and the error text, which is filled through
// the reference when a line is refused.
std::optional<Script> Parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return ParseScript(in, error);
}

TEST(RunnerScript, ReadsEachCommand) {
    // A row lists only what its command should set. The loop compares the defaults as well, so
    // "wait 2" must also leave the name empty and the point unset.
    struct Case {
        const char* line;
        Kind kind;
        int64_t micros = 0;
        const char* name = "";
        StoreValue value = 0;
        std::optional<Vec2> point = std::nullopt;
    };
    // Times are whole microseconds: "wait 1.25" gives 1'250'000 and "wait 0.000001" gives 1, the
    // smallest step. The upper limit is inclusive, so 10000000000 seconds is still read. The
    // lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int. The
    // fractions, such as 200.5 and -0.25, are exact in binary, which lets the checks below compare
    // floats for equality.
    const Case cases[] = {
        {"wait 2", Kind::Wait, 2'000'000},
        {"wait 1.25", Kind::Wait, 1'250'000},
        {"wait .5", Kind::Wait, 500'000},
        {"wait 0", Kind::Wait, 0},
        {"wait 0.000001", Kind::Wait, 1},
        {"wait 10000000000", Kind::Wait, kMaxScriptSeconds * 1'000'000},
        {"  wait\t3   # the gate opens", Kind::Wait, 3'000'000},
        {"wait 4#no space needed", Kind::Wait, 4'000'000},
        {"tap", Kind::Tap},
        {"tap # launch", Kind::Tap},
        {"tap 360 1012", Kind::Tap, 0, "", 0, Vec2{360, 1012}},
        {"tap 200.5 -0.25", Kind::Tap, 0, "", 0, Vec2{200.5f, -0.25f}},
        {"tap .5 7.", Kind::Tap, 0, "", 0, Vec2{0.5f, 7}},
        {"back", Kind::Back},
        {"press UI.StartGame", Kind::Press, 0, "UI.StartGame"},
        {"clock +90", Kind::Clock, 90'000'000},
        {"clock +0.1", Kind::Clock, 100'000},
        {"clock -5", Kind::Clock, -5'000'000},
        {"set Tu int 1", Kind::Set, 0, "Tu", int32_t{1}},
        {"set Low int -2147483648", Kind::Set, 0, "Low", int32_t{-2147483647 - 1}},
        {"set Volume float 0.25 # quieter", Kind::Set, 0, "Volume", 0.25f},
        {"set Big float -1e3", Kind::Set, 0, "Big", -1000.0f},
        {"set Name text Anna Maria", Kind::Set, 0, "Name", std::string("Anna Maria")},
        {"set Name text", Kind::Set, 0, "Name", std::string()},
        {"set Name text ", Kind::Set, 0, "Name", std::string()},
        // After the one separating space a text is taken as written, '#' included.
        {"set Name text  two # kept", Kind::Set, 0, "Name", std::string(" two # kept")},
        {"set Date\ttext\t01/02/2027 10:00:00", Kind::Set, 0, "Date",
         std::string("01/02/2027 10:00:00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto script = Parse(c.line, error);
        // A fatal check, since the lines below dereference the script. The first row that fails
        // here ends the whole test, and the trace above names it.
        ASSERT_TRUE(script) << error;
        ASSERT_EQ(script->commands.size(), 1u);
        const ScriptCommand& cmd = script->commands[0];
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_EQ(cmd.line, 1);
        // The text is the line as written, with its leading blanks and trailing comment, not the
        // trimmed command.
        EXPECT_EQ(cmd.text, c.line);
        EXPECT_EQ(cmd.micros, c.micros);
        EXPECT_EQ(cmd.name, c.name);
        // Presence is compared on its own, so a bare "tap" with no point is told apart from a tap
        // at 0 0.
        EXPECT_EQ(cmd.point.has_value(), c.point.has_value());
        // The check above does not stop the test, so both points must be known to exist before
        // they are read.
        if (cmd.point && c.point) {
            EXPECT_EQ(cmd.point->x, c.point->x);
            EXPECT_EQ(cmd.point->y, c.point->y);
        }
        // The value is compared for set alone; the other kinds make no promise about what it
        // holds.
        if (c.kind == Kind::Set) {
            EXPECT_EQ(cmd.value, c.value);
        }
    }
}

TEST(RunnerScript, RefusesBadLinesNamingThem) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // Rows cover unknown words, a wrong number of arguments and values out of form or range.
    // Several sit just past a limit: 1.0000001 has seven decimals, 2147483648 is one above the
    // largest int, and 1e39 is beyond the largest float, about 3.4e38. Words are case sensitive,
    // so "Wait", "Int", "return" and "A" are all refused.
    const Case cases[] = {
        {"wiat 3", "unknown command 'wiat'"},
        {"Wait 3", "unknown command 'Wait'"},
        {"wait", "expected 'wait SECONDS'"},
        {"wait 1 2", "expected 'wait SECONDS'"},
        {"wait -1", "not a number of seconds"},
        {"wait 1e3", "not a number of seconds"},
        {"wait nan", "not a number of seconds"},
        {"wait 1.2.3", "not a number of seconds"},
        {"wait .", "not a number of seconds"},
        {"wait 1,5", "not a number of seconds"},
        {"wait 1.0000001", "more than 6 decimals"},
        {"wait 10000000000.5", "more than 10000000000 seconds"},
        {"wait 99999999999999999999999", "more than 10000000000 seconds"},
        {"tap 2", "expected 'tap' or 'tap X Y'"},
        {"tap 1 2 3", "expected 'tap' or 'tap X Y'"},
        {"tap x 5", "'x' is not a coordinate"},
        {"tap 5 1e3", "'1e3' is not a coordinate"},
        {"tap +5 5", "'+5' is not a coordinate"},
        {"tap inf 0", "'inf' is not a coordinate"},
        {"tap 0 nan", "'nan' is not a coordinate"},
        {"back now", "expected 'back'"},
        {"press", "expected 'press Component.Operation'"},
        {"press StartGame", "not of the form Component.Operation"},
        {"press .StartGame", "not of the form Component.Operation"},
        {"press UI.", "not of the form Component.Operation"},
        {"press UI.A UI.B", "expected 'press Component.Operation'"},
        {"clock 5", "signed amount"},
        {"clock +", "not a number of seconds"},
        {"clock +1h", "not a number of seconds"},
        {"set", "expected 'set KEY int|float|text VALUE'"},
        {"set Tu", "expected 'set KEY int|float|text VALUE'"},
        {"set Tu bool 1", "unknown kind 'bool'"},
        {"set Tu Int 1", "unknown kind 'Int'"},
        {"set Tu int", "expected 'set KEY int VALUE'"},
        {"set Tu int 1 2", "expected 'set KEY int VALUE'"},
        {"set Tu int 1.5", "not a whole number in the int range"},
        {"set Tu int 2147483648", "not a whole number in the int range"},
        {"set Tu int 0x10", "not a whole number in the int range"},
        {"set V float", "expected 'set KEY float VALUE'"},
        {"set V float abc", "not a finite float"},
        {"set V float inf", "not a finite float"},
        {"set V float nan", "not a finite float"},
        {"set V float 1e39", "not a finite float"},
        {"key", "expected 'key NAME'"},
        {"key Up Down", "expected 'key NAME'"},
        {"key Enter", "unknown key 'Enter' (Return, Space, Tab"},
        {"key return", "unknown key 'return'"},
        {"key Shift+", "unknown key 'Shift+'"},
        {"key Shift+Shift+Tab", "unknown key 'Shift+Shift+Tab'"},
        {"pad", "expected 'pad BUTTON'"},
        {"pad A", "unknown gamepad button 'A' (a, b, dpup"},
        {"pad start", "unknown gamepad button 'start'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(Parse(std::string("wait 1\n# fine so far\n") + c.line + "\n", error));
        // The message must quote the whole offending line, not just the word at fault.
        EXPECT_THAT(error, HasSubstr(std::string("script line 3 \"") + c.line + "\""));
        EXPECT_THAT(error, HasSubstr(c.problem));
    }
}

TEST(RunnerScript, ReadsKeysAndPadButtonsBySdlsNames) {
    std::string error;
    auto script = Parse("key Return\nkey Shift+Tab # back\nkey Escape\npad dpleft\npad a\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 5u);
    const auto& c = script->commands;
    EXPECT_EQ(c[0].kind, Kind::Key);
    EXPECT_EQ(c[0].key, NavKey::Return);
    EXPECT_FALSE(c[0].shift);
    EXPECT_EQ(c[1].key, NavKey::Tab);
    // The "Shift+" prefix only sets the flag; the key itself is still Tab.
    EXPECT_TRUE(c[1].shift);
    EXPECT_EQ(c[2].key, NavKey::Escape);
    EXPECT_EQ(c[3].kind, Kind::Pad);
    EXPECT_EQ(c[3].pad, PadButton::DpadLeft);
    EXPECT_EQ(c[4].pad, PadButton::A);
    EXPECT_EQ(c[4].line, 5);
}

TEST(RunnerScript, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    std::string error;
    auto script = Parse(
        "# a saved game\r\n"
        "set Tu int 1\r\n"
        "\r\n"
        "   \t\n"
        "set Name text a b\r\n"
        "  # the round\n"
        "wait 1\n"
        "set Late int 2",  // no newline at the end
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 4u);
    EXPECT_EQ(script->commands[0].line, 2);
    EXPECT_EQ(script->commands[1].line, 5);
    EXPECT_EQ(script->commands[1].value, StoreValue(std::string("a b")));  // no CR kept
    EXPECT_EQ(script->commands[2].line, 7);
    EXPECT_EQ(script->commands[3].line, 8);
    EXPECT_EQ(script->LeadingSetCount(), 2u);

    // An empty script is a valid one with no commands, not a failure.
    EXPECT_TRUE(Parse("", error));
    EXPECT_EQ(Parse("# nothing\n\n", error)->commands.size(), 0u);
}

// Read as it plays, a script keeps nothing but the line it is on: the numbers still count every
// line, a bad one far down is named by its own, and the copy is the script as it came.
TEST(RunnerScript, ReaderStreamsCommandsWithTheirLineNumbers) {
    constexpr int kLines = 100'000;
    std::string text = "set Tu int 1\r\n";
    for (int i = 2; i <= kLines; ++i) text += i % 3 == 0 ? "# note\n" : "wait 0.5\n";
    std::istringstream in(text + "wait 1\n");
    std::ostringstream copy;
    ScriptReader reader(in, &copy);
    ScriptCommand cmd;
    std::string error;
    int count = 0, last = 0;
    // Next returns false both at the end of the input and on a bad line; only the error text tells
    // the two apart, hence the check after the loop.
    while (reader.Next(cmd, error)) {
        ++count;
        last = cmd.line;
    }
    EXPECT_TRUE(error.empty()) << error;
    // 1 set, 99,999 further lines less 33,333 notes, and the final wait: 66,668 commands.
    EXPECT_EQ(count, 1 + (kLines - 1) - (kLines / 3) + 1);
    EXPECT_EQ(last, kLines + 1);
    // The call that found the end of the input must leave cmd as the last command read.
    EXPECT_EQ(cmd.text, "wait 1");
    // The copy is byte for byte: it keeps the notes and the CR of the first line, although neither
    // is part of a command.
    EXPECT_EQ(copy.str(), text + "wait 1\n");

    // The bad line is number 100,001, with a good one after it, so reading must stop at the first
    // problem.
    const std::string bad = text + "wait 1 2\nwait 1\n";
    std::istringstream badIn(bad);
    EXPECT_FALSE(CheckScript(badIn, error));
    EXPECT_EQ(error, "script line " + std::to_string(kLines + 1) +
                         " \"wait 1 2\": expected 'wait SECONDS'");
    EXPECT_FALSE(Parse(bad, error));
    // The space after the number keeps a longer number that starts with the same digits from
    // matching.
    EXPECT_THAT(error, HasSubstr("script line " + std::to_string(kLines + 1) + " "));
}

TEST(RunnerScript, RefusesOverlongLinesAndShortensWhatItQuotes) {
    std::string error;
    // The 14 characters before the filler push the line over the limit, whatever the limit is.
    std::string line = "set Blob text " + std::string(kMaxScriptLineBytes, 'x');
    EXPECT_FALSE(Parse("tap\n" + line + "\n", error));
    EXPECT_THAT(error, HasSubstr("script line 2"));
    EXPECT_THAT(error, HasSubstr("longer than"));
    // The message has to stay short, so it cannot carry the line in full.
    EXPECT_LT(error.size(), 200u);

    // The tab and the escape character each become '?', while the printable "[2J" stays. A quoted
    // line therefore cannot send control sequences to the terminal.
    EXPECT_EQ(ScriptLineForMessage("a\tb\x1b[2J"), "a?b?[2J");
}

}  // namespace
}  // namespace kes
