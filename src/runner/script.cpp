/*
 * Turns script text into ScriptCommand values, one line at a time. ScriptReader::Next pulls lines
 * from the stream and hands them to ParseLine, and LineError wraps a complaint with the line's
 * number and text. ParseScript keeps the commands and CheckScript drops them, but both loop over
 * the same reader, so they refuse the same scripts. ScriptCommands plays a parsed Script back
 * through the same interface. Next returns false both at the end and at a bad line; only a
 * non-empty error tells them apart, so error must be empty before the loop starts.
 */
#include "runner/script.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/core/float_compat.h"

namespace kes {
namespace {

constexpr int64_t kMicrosPerSecond = 1'000'000;
// Ten to this power must equal kMicrosPerSecond, because ParseSeconds pads the fraction to this
// many digits and adds it as microseconds.
constexpr int kMaxFractionDigits = 6;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The words are views into the caller's text, not copies. ParseLine relies on that to find where a
// text value starts in the raw line.
std::vector<std::string_view> SplitWords(std::string_view code) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < code.size()) {
        while (i < code.size() && IsBlank(code[i])) ++i;
        size_t start = i;
        while (i < code.size() && !IsBlank(code[i])) ++i;
        // Trailing blanks end with i equal to start; without this test "wait 2 " would gain an
        // empty third word and fail the arity check.
        if (i > start) words.push_back(code.substr(start, i - start));
    }
    return words;
}

std::string Quoted(std::string_view word) {
    return "'" + ScriptLineForMessage(std::string(word)) + "'";
}

// A plain decimal to whole microseconds, exactly: no sign, no exponent, no inf or nan.
bool ParseSeconds(std::string_view s, int64_t& micros, std::string& problem) {
    problem = Quoted(s) + " is not a number of seconds like 2 or 1.25";
    size_t dot = s.find('.');
    std::string_view whole = s.substr(0, dot);
    std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    // One side may be missing, so "2." and ".5" pass, but a lone "." or an empty word does not.
    if (whole.empty() && fraction.empty()) return false;
    for (char c : whole)
        if (!IsDigit(c)) return false;
    for (char c : fraction)
        if (!IsDigit(c)) return false;
    if (fraction.size() > kMaxFractionDigits) {
        problem = Quoted(s) + " has more than 6 decimals";
        return false;
    }
    // Leading zeros cannot overflow anything; skip them so the length check below is fair.
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    int64_t seconds = 0;
    // The limit has 11 digits, so a longer number is over it, and 11 digits cannot overflow
    // int64_t. The value set here only has to fail the check below.
    if (whole.size() > 11) {
        seconds = kMaxScriptSeconds + 1;
    } else {
        for (char c : whole) seconds = seconds * 10 + (c - '0');
    }
    int64_t part = 0;
    // Missing digits count as zeros: "1.25" gives part 250000 and, with seconds 1, a result of
    // 1250000.
    for (size_t i = 0; i < kMaxFractionDigits; ++i)
        part = part * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    // Exactly the limit is accepted; one microsecond more is not.
    if (seconds > kMaxScriptSeconds || (seconds == kMaxScriptSeconds && part > 0)) {
        problem = Quoted(s) + " is more than " + std::to_string(kMaxScriptSeconds) + " seconds";
        return false;
    }
    micros = seconds * kMicrosPerSecond + part;
    return true;
}

// The whole word must be used up, so "12x" fails, as does a number outside int32_t. from_chars
// takes a leading minus but no plus.
bool ParseInt(std::string_view s, int32_t& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseFloat(std::string_view s, float& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = FloatFromChars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A coordinate in reference units: a plain decimal, maybe negative (a touch beside the view).
bool ParseCoordinate(std::string_view s, float& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = FloatFromCharsFixed(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Checks the form only: "A.B" passes, ".B" and "A." do not. Whether a shown control has that
// binding is found out when the line is played.
bool IsBindingName(std::string_view name) {
    size_t dot = name.find('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
}

// Parses one line. False with an empty problem for a blank or comment line.
bool ParseLine(std::string_view raw, ScriptCommand& cmd, std::string& problem) {
    // Without a '#', find gives npos and substr takes the whole line.
    std::string_view code = raw.substr(0, raw.find('#'));
    std::vector<std::string_view> words = SplitWords(code);
    if (words.empty()) return false;
    std::string_view verb = words[0];
    const size_t args = words.size() - 1;
    auto arity = [&](size_t wanted, const char* usage) {
        if (args == wanted) return true;
        problem = std::string("expected '") + usage + "'";
        return false;
    };

    if (verb == "wait") {
        cmd.kind = ScriptCommand::Kind::Wait;
        return arity(1, "wait SECONDS") && ParseSeconds(words[1], cmd.micros, problem);
    }
    if (verb == "tap") {
        cmd.kind = ScriptCommand::Kind::Tap;
        if (args == 0) return true;
        if (args != 2) {
            problem = "expected 'tap' or 'tap X Y'";
            return false;
        }
        Vec2 p;
        for (int i = 0; i < 2; ++i) {
            if (!ParseCoordinate(words[1 + i], i == 0 ? p.x : p.y)) {
                problem = Quoted(words[1 + i]) + " is not a coordinate like 360 or 212.5";
                return false;
            }
        }
        cmd.point = p;
        return true;
    }
    if (verb == "back") {
        cmd.kind = ScriptCommand::Kind::Back;
        return arity(0, "back");
    }
    if (verb == "key") {
        cmd.kind = ScriptCommand::Kind::Key;
        if (!arity(1, "key NAME")) return false;
        std::string_view name = words[1];
        constexpr std::string_view kShift = "Shift+";
        // substr stops at the end of the name, so a name shorter than the prefix just compares
        // unequal.
        if (name.substr(0, kShift.size()) == kShift) {
            cmd.shift = true;
            name.remove_prefix(kShift.size());
        }
        std::optional<NavKey> key = NavKeyNamed(name);
        if (!key) {
            problem = "unknown key " + Quoted(words[1]) + " (" + std::string(NavKeyNames()) +
                      ", as SDL names them; Shift+ before one holds Shift)";
            return false;
        }
        cmd.key = *key;
        return true;
    }
    if (verb == "pad") {
        cmd.kind = ScriptCommand::Kind::Pad;
        if (!arity(1, "pad BUTTON")) return false;
        std::optional<PadButton> button = PadButtonNamed(words[1]);
        if (!button) {
            problem = "unknown gamepad button " + Quoted(words[1]) + " (" +
                      std::string(PadButtonNames()) + ", as SDL names them)";
            return false;
        }
        cmd.pad = *button;
        return true;
    }
    if (verb == "press") {
        cmd.kind = ScriptCommand::Kind::Press;
        if (!arity(1, "press Component.Operation")) return false;
        if (!IsBindingName(words[1])) {
            problem = Quoted(words[1]) + " is not of the form Component.Operation";
            return false;
        }
        cmd.name = std::string(words[1]);
        return true;
    }
    if (verb == "clock") {
        cmd.kind = ScriptCommand::Kind::Clock;
        if (!arity(1, "clock +SECONDS or clock -SECONDS")) return false;
        // A sign is required, so a bare number cannot be mistaken for a time to set.
        const char sign = words[1].front();
        if (sign != '+' && sign != '-') {
            problem =
                "the clock moves by a signed amount: write 'clock +SECONDS' or 'clock -SECONDS'";
            return false;
        }
        // ParseSeconds takes no sign, so it gets the rest of the word: "clock +-5" fails on the
        // '-', and a lone "+" fails as an empty number.
        if (!ParseSeconds(words[1].substr(1), cmd.micros, problem)) return false;
        if (sign == '-') cmd.micros = -cmd.micros;
        return true;
    }
    if (verb == "set") {
        cmd.kind = ScriptCommand::Kind::Set;
        // Two arguments are enough here because "set KEY text" with nothing after it writes an
        // empty text.
        if (args < 2) {
            problem = "expected 'set KEY int|float|text VALUE'";
            return false;
        }
        cmd.name = std::string(words[1]);
        std::string_view kind = words[2];
        if (kind == "text") {
            // The value is the raw rest of the line: the words were cut at the first '#',
            // the value is not.
            size_t at = static_cast<size_t>(kind.data() + kind.size() - raw.data());
            // Drops one blank at most, so further leading blanks belong to the value. When the
            // line ends after "text", at equals raw.size() and substr gives an empty string.
            if (at < raw.size() && IsBlank(raw[at])) ++at;
            cmd.value = std::string(raw.substr(at));
            return true;
        }
        if (kind != "int" && kind != "float") {
            problem = "unknown kind " + Quoted(kind) + " (int, float or text)";
            return false;
        }
        if (args != 3) {
            problem = "expected 'set KEY " + std::string(kind) + " VALUE'";
            return false;
        }
        if (kind == "int") {
            int32_t v = 0;
            if (!ParseInt(words[3], v)) {
                problem = Quoted(words[3]) + " is not a whole number in the int range";
                return false;
            }
            // The type of v picks which alternative of the StoreValue is set, so it must stay
            // int32_t here and float below.
            cmd.value = v;
        } else {
            float v = 0;
            if (!ParseFloat(words[3], v)) {
                problem = Quoted(words[3]) + " is not a finite float";
                return false;
            }
            cmd.value = v;
        }
        return true;
    }
    problem = "unknown command " + Quoted(verb);
    return false;
}

std::string LineError(int number, const std::string& text, const std::string& problem) {
    return "script line " + std::to_string(number) + " \"" + ScriptLineForMessage(text) +
           "\": " + problem;
}

}  // namespace

// Stops at the first other command: set, set, wait, set counts 2, and the last one is written
// during play.
size_t Script::LeadingSetCount() const {
    size_t n = 0;
    while (n < commands.size() && commands[n].kind == ScriptCommand::Kind::Set) ++n;
    return n;
}

bool ScriptReader::Next(ScriptCommand& cmd, std::string& error) {
    while (std::getline(in_, line_)) {
        ++number_;
        // Copied before the CR is dropped and before the checks, so the copy also holds comments
        // and a refused line. getline removed the newline, so it is put back.
        if (copy_) *copy_ << line_ << '\n';
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
        if (line_.size() > kMaxScriptLineBytes) {
            error = LineError(number_, line_,
                              "longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
            return false;
        }
        // ParseLine sets only the fields its verb uses; without this reset, Shift from one key
        // line would still be held on the next.
        cmd = ScriptCommand{};
        std::string problem;
        if (!ParseLine(line_, cmd, problem)) {
            // An empty problem means a blank or comment line. It was still counted, so the numbers
            // in messages match the file.
            if (problem.empty()) continue;
            error = LineError(number_, line_, problem);
            return false;
        }
        cmd.line = number_;
        cmd.text = line_;
        return true;
    }
    // getline fails the same way at the end and on a read error. Without this check a script cut
    // short by a failing stream would pass as complete.
    if (in_.bad()) error = "the script could not be read after line " + std::to_string(number_);
    return false;
}

// Nothing is parsed here, so error stays untouched. The Script is held by reference and must
// outlive this object.
bool ScriptCommands::Next(ScriptCommand& cmd, std::string& /*error*/) {
    if (next_ >= script_.commands.size()) return false;
    cmd = script_.commands[next_++];
    return true;
}

std::optional<Script> ParseScript(std::istream& in, std::string& error) {
    Script script;
    ScriptReader reader(in);
    // Reused after being moved from, which works because Next assigns a fresh command before
    // filling it.
    ScriptCommand cmd;
    error.clear();
    while (reader.Next(cmd, error)) script.commands.push_back(std::move(cmd));
    // A bad line also discards the good commands read before it.
    if (!error.empty()) return std::nullopt;
    return script;
}

// Stops at the first bad line, and so does the copy. The stream has been consumed afterwards, so
// playing the script needs a rewind or the copy.
bool CheckScript(std::istream& in, std::string& error, std::ostream* copy) {
    ScriptReader reader(in, copy);
    ScriptCommand cmd;
    error.clear();
    while (reader.Next(cmd, error)) {
    }
    return error.empty();
}

// The text stands in for a script line in messages, and line stays 0.
Script FramesScript(uint64_t frames) {
    Script script;
    ScriptCommand cmd;
    cmd.kind = ScriptCommand::Kind::Frames;
    cmd.frames = frames;
    cmd.text = "--frames " + std::to_string(frames);
    script.commands.push_back(std::move(cmd));
    return script;
}

std::string ScriptLineForMessage(const std::string& text) {
    constexpr size_t kShown = 80;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Unsigned, so that the bytes of UTF-8 text from 0x80 up do not compare as negative and
        // turn into '?'.
        unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7f) ? '?' : text[i];
    }
    if (text.size() > kShown) out += "...";
    return out;
}

}  // namespace kes
