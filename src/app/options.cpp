#include "app/options.h"

#include <charconv>

namespace kes {
namespace {

bool ParseCount(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

const char* UsageText() {
    return "usage: kestrilo [--data-dir DIR] [--seed N] [--screenshot PNG [--screenshot-frame N]]\n"
           "                [--headless] [--frames N]\n"
           "  --data-dir DIR        keep the saved game in DIR (also KESTRILO_DATA_DIR)\n"
           "  --seed N              seed the game's random numbers (replays)\n"
           "  --screenshot PNG      write a PNG of frame N (default 60) without a window\n"
           "  --headless            run without a window, at a fixed 1/60 s a frame\n"
           "  --frames N            stop after N frames\n";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        } else if (a == "--screenshot") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--screenshot-frame") {
            if (!count(o.screenshotFrame)) return std::nullopt;
            if (o.screenshotFrame == 0) o.screenshotFrame = 1;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!count(s)) return std::nullopt;
            o.seed = s;
        } else if (a == "--frames") {
            if (!count(o.frames)) return std::nullopt;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace kes
