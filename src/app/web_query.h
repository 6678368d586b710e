// What a web page's address may ask of the game, for the browser tests: a fixed seed, a fixed
// device clock, fixed frames of 1/60 s and a number of frames to stop after. Only these keys
// are read; anything else, or a value that does not parse, is ignored (logged). A page asked
// for any of them plays on a saved game of its own that is never written to the browser's
// storage, so such an address cannot touch the player's saved game.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/date_time.h"

namespace kes {

struct WebQuery {
    std::optional<uint64_t> seed;    // seed=N
    std::optional<DateTime> clock;   // clock=MM/dd/yyyy HH:mm:ss (percent-encoded or with '+')
    std::optional<uint64_t> frames;  // frames=N: stop after N frames
    bool fixedFrames = false;        // fixed=1: every frame 1/60 s of game time
    // True when the address asked for anything: a test's page.
    bool ForTest() const { return seed || clock || frames || fixedFrames; }
};

// Reads a location.search text ("?a=b&c=d", the '?' optional).
WebQuery ParseWebQuery(std::string_view search);

}  // namespace kes
