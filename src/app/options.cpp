/*
 * Turns the command line into an AppOptions, or refuses it with one message about what is wrong.
 * ParseOptions walks the arguments once from left to right, converts each value as it meets it and
 * stops at the first bad one. Rules between options wait until the walk is over, so they hold in
 * whatever order the options were typed. CheckCombination keeps those rules, apart from the one
 * for --icons. Nothing here prints or exits; that is left to the caller, which gets the error text
 * and can ask for UsageText.
 */
#include "app/options.h"

#include <charconv>

#include "platform/core/date_time.h"
#include "platform/sdl/window_placement.h"

namespace kes {
namespace {

// Accepts decimal digits that fill the whole text. from_chars skips no spaces and takes no sign
// for an unsigned type, so " 5", "+5" and "-1" fail, and a number above 2^64 - 1 fails through ec.
// It stops without an error at the first other character, hence the test of ptr against end. out
// may be overwritten even when the answer is false ("60s" leaves 60 in it), so test the result
// before using it.
bool ParseCount(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// "WxH" with both sides whole numbers the window accepts.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    // The split is at the first small 'x'. "720x1280x2" leaves "1280x2" for the height, which
    // ParseCount refuses; a missing side, as in "720x", becomes an empty text and is refused too.
    size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    uint64_t w = 0, h = 0;
    if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h))
        return std::nullopt;
    // The upper limit is tested while the sides are still 64 bits wide. Cast to a 32-bit int
    // first, 4294968016 (2^32 + 720) would come out as 720 and pass for a good width.
    if (w > static_cast<uint64_t>(WindowPlacement::kMaxSide) ||
        h > static_cast<uint64_t>(WindowPlacement::kMaxSide) ||
        !WindowPlacement::SizeOk(static_cast<int>(w), static_cast<int>(h)))
        return std::nullopt;
    return std::pair<int, int>{static_cast<int>(w), static_cast<int>(h)};
}

// Options that only make sense for one mode are refused elsewhere rather than ignored, so a
// mistyped command line does not quietly run something else.
bool CheckCombination(const AppOptions& o, bool screenshotFrameGiven, std::string& error) {
    if (o.record && (o.headless || o.screenshot)) {
        error = std::string("--record is for windowed play, not with ") +
                (o.headless ? "--headless" : "--screenshot");
        return false;
    }
    if (o.window && (o.headless || o.screenshot)) {
        error = "--window is for a game in a window (not with --headless or --screenshot)";
        return false;
    }
    if (!o.headless) {
        // The first option in this order that was given is the one named. An optional counts as
        // given whatever it holds, so "--internet off" is refused without --headless even though
        // off is the default.
        const char* needsHeadless = o.script      ? "--script"
                                    : o.clock     ? "--clock"
                                    : o.dumpStore ? "--dump-store"
                                    : o.stats     ? "--stats"
                                    : o.internet  ? "--internet"
                                                  : nullptr;
        if (needsHeadless) {
            error = std::string(needsHeadless) + " needs --headless";
            return false;
        }
        return true;
    }
    // The run is headless from here on. frames is tested for presence, not value, so "--frames 0"
    // beside --script is refused as well.
    if (o.script && o.frames) {
        error = "--frames and --script do not go together (use 'wait' lines in the script)";
        return false;
    }
    // screenshotFrame starts at 60, so its value cannot show whether the option was typed:
    // "--screenshot-frame 60" would look like the default. ParseOptions passes the flag for that
    // reason.
    if (screenshotFrameGiven) {
        error = "--screenshot-frame is not for --headless (the screenshot is of the last frame)";
        return false;
    }
    return true;
}

}  // namespace

// The defaults quoted here are typed by hand and must follow the code; the 60 for --screenshot,
// for one, is the initial value of AppOptions::screenshotFrame.
const char* UsageText() {
    return "usage: kestrilo [--data-dir DIR] [--seed N] [--screenshot PNG [--screenshot-frame N]]\n"
           "                [--frames N] [--window WxH] [--record FILE] [--economy FILE]\n"
           "       kestrilo --icons DIR\n"
           "       kestrilo --headless [--data-dir DIR] [--seed N] [--clock TIME] [--economy "
           "FILE]\n"
           "                [--script FILE | --frames N] [--dump-store] [--stats]\n"
           "                [--screenshot PNG] [--internet on|off]\n"
           "  --data-dir DIR        keep the saved game in DIR (also KESTRILO_DATA_DIR)\n"
           "  --economy FILE        play with the economy's table in FILE (the form of\n"
           "                        config/economy.json; a value it lacks or gets wrong, or\n"
           "                        a file that cannot be read, keeps the built-in value)\n"
           "  --seed N              seed the game's random numbers (replays; headless default 1)\n"
           "  --screenshot PNG      write a PNG of frame N (default 60) without a window;\n"
           "                        with --headless, of the last frame of the run\n"
           "  --frames N            stop after N frames (0: never)\n"
           "  --record FILE         write the play as a script that --headless replays frame\n"
           "                        for frame: fixed seed (--seed, else one written in FILE),\n"
           "                        1/60 s a frame, the start clock and saved game in FILE\n"
           "  --window WxH          open the window at W x H (default: its size when the game\n"
           "                        last closed, else 450x800)\n"
           "  --icons DIR           write the home-screen icons (PNG) into DIR and quit\n"
           "  --headless            run without a window at a fixed 1/60 s a frame, playing a\n"
           "                        script from FILE, or standard input without --script\n"
           "                        and --frames\n"
           "  --script FILE         the script; one command a line, '#' starts a comment:\n"
           "                          wait S           run S seconds of game time\n"
           "                          tap              touch the centre of the game screen\n"
           "                          tap X Y          touch a point (720x1280, top left 0 0)\n"
           "                          press Comp.Op    touch the centre of the shown control\n"
           "                                           bound to Comp.Op\n"
           "                          back             the back key\n"
           "                          clock +S         move the device clock forward S seconds\n"
           "                          set KEY int|float|text VALUE   write a saved value\n"
           "                                           (a text is the rest of the line)\n"
           "  --clock TIME          the device clock at the start, \"MM/dd/yyyy HH:mm:ss\"\n"
           "                        (default \"01/01/2027 12:00:00\")\n"
           "  --dump-store          print every saved value as one JSON object at the end\n"
           "  --stats               print frames, game and wall time and the longest frame\n"
           "                        to standard error at the end\n"
           "  --internet on|off     whether the internet counts as reachable (default off)\n"
           "exit status: 0; 1 when a screenshot or an icon could not be written; 2 for a bad\n"
           "command line or script, or a 'press' that found no control or something\n"
           "covering it\n";
}

// args must not include the program's name: entry 0 is matched as an option like the rest, and the
// --icons rule counts entries. A repeated option keeps its last value, so "--seed 1 --seed 2"
// gives 2. error is written only on failure and is not cleared on success, so the returned
// optional is what tells the two apart.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    bool screenshotFrameGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument and moves i onto it, so the loop's own ++i then steps past
        // it. The argument is taken even if it looks like an option: "--seed --stats" fails
        // because "--stats" is not a number. a stays bound to the option itself, which keeps later
        // messages naming the right one.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        auto count = [&](uint64_t& out) {
            const std::string* v = value("a number");
            if (!v) return false;
            if (!ParseCount(*v, out)) {
                error = a + ": '" + *v + "' is not a whole number";
                return false;
            }
            return true;
        };
        if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--economy") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            o.economy = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--screenshot-frame") {
            if (!count(o.screenshotFrame)) return std::nullopt;
            // Zero is raised to 1 without an error, so the stored frame is at least 1.
            if (o.screenshotFrame == 0) o.screenshotFrame = 1;
            screenshotFrameGiven = true;
        } else if (a == "--seed") {
            // Parsed into a plain number because count cannot fill an optional. Seed 0 is then
            // stored as a given seed, distinct from no seed at all.
            uint64_t s = 0;
            if (!count(s)) return std::nullopt;
            o.seed = s;
        } else if (a == "--frames") {
            uint64_t n = 0;
            if (!count(n)) return std::nullopt;
            o.frames = n;
        } else if (a == "--record") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            o.record = *v;
        } else if (a == "--window") {
            const std::string* v = value("a size like 720x1280");
            if (!v) return std::nullopt;
            o.window = ParseWindowSize(*v);
            if (!o.window) {
                error = "--window: '" + *v + "' is not a window size like 720x1280 (at least " +
                        std::to_string(WindowPlacement::kMinWidth) + "x" +
                        std::to_string(WindowPlacement::kMinHeight) + ", at most " +
                        std::to_string(WindowPlacement::kMaxSide) + " a side)";
                return std::nullopt;
            }
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--clock") {
            const std::string* v = value("a date and time");
            if (!v) return std::nullopt;
            // The date and the time must arrive as one argument, which is why a shell needs quotes
            // around them.
            o.clock = ParseDateTime(*v);
            if (!o.clock) {
                error = "--clock: '" + *v + "' is not a date and time like \"01/01/2027 12:00:00\"";
                return std::nullopt;
            }
        } else if (a == "--dump-store") {
            o.dumpStore = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--internet") {
            const std::string* v = value("on or off");
            if (!v) return std::nullopt;
            if (*v != "on" && *v != "off") {
                error = "--internet: '" + *v + "' is neither on nor off";
                return std::nullopt;
            }
            o.internet = *v == "on";
        } else if (a == "--icons") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.icons = *v;
        } else if (a == "--help" || a == "-h") {
            // Help does not end the walk: "--help --bogus" still fails on the unknown argument.
            o.help = true;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    // Exactly two entries are allowed, the option and its folder; "--icons out --seed 1" has four
    // and is refused. Help lifts this rule and the combination rules below, so usage can be shown
    // beside options that would otherwise clash.
    if (o.icons && args.size() != 2 && !o.help) {
        error = "--icons DIR goes alone";
        return std::nullopt;
    }
    if (!o.help && !CheckCombination(o, screenshotFrameGiven, error)) return std::nullopt;
    return o;
}

}  // namespace kes
