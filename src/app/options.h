// The executable's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/clock.h"

namespace kes {

struct AppOptions {
    std::optional<std::string> dataDir;     // --data-dir DIR
    std::optional<std::string> economy;     // --economy FILE: another table of the economy
    std::optional<std::string> screenshot;  // --screenshot PNG
    uint64_t screenshotFrame = 60;          // --screenshot-frame N (not with --headless)
    std::optional<uint64_t> seed;           // --seed N
    bool headless = false;                  // --headless: the scripted runner
    std::optional<uint64_t> frames;         // --frames N: stop after N frames (0: never)
    std::optional<std::string> record;      // --record FILE: windowed play written as a script
    // --window WxH: the window's size, width then height
    std::optional<std::pair<int, int>> window;
    // Only with --headless:
    std::optional<std::string> script;  // --script FILE (standard input without it or --frames)
    std::optional<DateTime> clock;      // --clock "MM/dd/yyyy HH:mm:ss": the run's start time
    bool dumpStore = false;             // --dump-store
    bool stats = false;                 // --stats
    std::optional<bool> internet;       // --internet on|off: reachable or not (default off)
    // --icons DIR: write the home-screen icons into DIR and quit (the web build's set).
    std::optional<std::string> icons;
    bool help = false;
};

// Parses argv; on a bad argument or combination returns nothing and sets error to a message
// naming it.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

// The usage text printed by --help and after a bad argument.
const char* UsageText();

}  // namespace kes
