// The scripted runner: builds the game into a fresh scene and plays a script on it headless, at
// a fixed 1/60 s a frame, with a clock that only the script moves and seeded randomness, so the
// same script on the same starting store always ends in the same store. Used by the
// executable's --headless mode, end-to-end tests, replays and bug reports.
//
// A run: the script's leading `set` lines are written, the scene is built, the rest of the
// script runs, then the finish hook (a screenshot), the store's checkpoint, the optional dump
// and statistics. The finishing steps run also when a `press` line stops the run, so a bug
// report still shows where it stopped. When the game asks to quit, the rest of the script is
// skipped as a closed window would skip it.
//
// Touches take the finger's path: `tap` and `press` queue a press and a release at one point
// with Input, and the next frame's EventSystem routes them like a player's. A `press` is aimed
// at the centre of the shown control bound to its operation; when something else is on top
// there (an open dialog's backdrop) the run stops, as it does when the next frame hands the
// touch to anything but that control. A `tap` takes whatever is at its point. `key` and `pad`
// queue the very events the window makes of that key or button, delivered by the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "platform/core/clock.h"
#include "runner/script.h"

namespace kes {

class Device;
class Random;
class Scene;
class Store;

// The seed of a run without --seed.
inline constexpr uint64_t kDefaultRunnerSeed = 1;
// The local time a run starts at without --clock: 01/01/2027 12:00:00.
DateTime DefaultRunnerStart();

// Fills an empty scene whose services are set (BuildGameScene in the game).
using SceneBuilder = std::function<void(Scene&)>;

struct RunnerServices {
    Store* store = nullptr;        // committed once per frame; checkpointed at the end
    ManualClock* clock = nullptr;  // what `clock +S` moves
    Random* random = nullptr;
    Device* device = nullptr;  // its QuitRequested() ends the run
};

struct RunnerOptions {
    bool dumpStore = false;  // print DumpJson of the store and a newline on `out` at the end
    bool stats = false;      // print FormatRunStats on `err` at the end
    // Runs on the final frame while the scene still exists; false (e.g. no PNG written) makes
    // the exit code 1 unless the run already failed.
    std::function<bool(Scene&)> finish;
    // Runs after each command of the script has played (a test looking at every step).
    std::function<void(Scene&, const ScriptCommand&)> afterCommand;
    // Runs after every frame, its store commit included (a test recording what each frame
    // shows).
    std::function<void(Scene&)> afterFrame;
};

struct RunStats {
    uint64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;          // from the first script line after the build to the last
    int64_t longestFrameMicros = 0;  // one frame, its store commit included
};

struct RunResult {
    // 0; 2 when a `press` line found no control, or a covered one, or its touch went astray;
    // 1 when finish failed
    int exitCode = 0;
    RunStats stats;
};

// Plays the commands as described above, reading each only when it is its turn, so a script
// streamed from a file is never held whole. Messages (a failed `press`, a quit) go to err,
// naming the script line, the control and what covers it. A bad line met on the way (a source
// that was not checked first) stops the run there with its message and exit status 2.
RunResult RunScript(CommandSource& commands, const SceneBuilder& build,
                    const RunnerServices& services, const RunnerOptions& options, std::ostream& out,
                    std::ostream& err);
// The same for a script in memory.
RunResult RunScript(const Script& script, const SceneBuilder& build, const RunnerServices& services,
                    const RunnerOptions& options, std::ostream& out, std::ostream& err);

// One line: frames, game seconds, wall seconds, game seconds per wall second, longest frame.
std::string FormatRunStats(const RunStats& stats);

}  // namespace kes
