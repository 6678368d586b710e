// The executable's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kes {

struct AppOptions {
    std::optional<std::string> dataDir;     // --data-dir DIR
    std::optional<std::string> screenshot;  // --screenshot PNG
    uint64_t screenshotFrame = 60;          // --screenshot-frame N
    std::optional<uint64_t> seed;           // --seed N
    bool headless = false;                  // --headless
    uint64_t frames = 0;                    // --frames N: stop after N frames (0: never)
    bool help = false;
};

// Parses argv; on a bad line returns nothing and sets error to a message naming the argument.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

// The usage text printed by --help and after a bad argument.
const char* UsageText();

}  // namespace kes
