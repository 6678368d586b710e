#include "runner/runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <variant>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/headless/headless_driver.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/store/store_committer.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"

namespace kes {
namespace {

using WallClock = std::chrono::steady_clock;

constexpr int64_t kMicrosPerSecond = 1'000'000;
// Frames are counted in whole numbers from exact microseconds, so a wait of 1.2 s is always 72
// frames whatever the rounding of 1/60 in a double would say.
constexpr int64_t kFramesPerSecond = 60;
static_assert(HeadlessDriver::kDefaultFrameTime == 1.0 / kFramesPerSecond);

void WriteValue(Store& store, const ScriptCommand& cmd) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) {
                store.SetInt(cmd.name, v);
            } else if constexpr (std::is_same_v<T, float>) {
                store.SetFloat(cmd.name, v);
            } else {
                store.SetString(cmd.name, v);
            }
        },
        cmd.value);
}

std::string Describe(const ScriptCommand& cmd) {
    return "script line " + std::to_string(cmd.line) + " \"" + ScriptLineForMessage(cmd.text) +
           "\"";
}

// Plays commands on a built scene and keeps the run's figures.
class Player {
public:
    Player(Scene& scene, const RunnerServices& services, std::ostream& err)
        : scene_(scene), services_(services), err_(err), driver_(scene) {}

    // Runs one command; false when the run stops here (a failed press or a quit).
    bool Play(const ScriptCommand& cmd) {
        switch (cmd.kind) {
            case ScriptCommand::Kind::Wait:
                return RunFrames(static_cast<uint64_t>(
                    (cmd.micros * kFramesPerSecond + kMicrosPerSecond - 1) / kMicrosPerSecond));
            case ScriptCommand::Kind::Frames:
                if (cmd.frames == 0) {
                    while (!QuitRequested()) Frame();
                    return false;
                }
                return RunFrames(cmd.frames);
            case ScriptCommand::Kind::Tap:
                // No shown tap area (a menu, a dialog) is a tap on nothing, as on a phone.
                TapGameScreen(scene_);
                return true;
            case ScriptCommand::Kind::Press:
                if (!PressBound(scene_, cmd.name)) {
                    err_ << Describe(cmd) << ": no shown control is bound to " << cmd.name << "\n";
                    failed_ = true;
                    return false;
                }
                return true;
            case ScriptCommand::Kind::Back:
                Input::Of(scene_).PushBack();
                return true;
            case ScriptCommand::Kind::Clock:
                MoveClock(cmd.micros);
                return true;
            case ScriptCommand::Kind::Set:
                WriteValue(*services_.store, cmd);
                return true;
        }
        return true;
    }

    bool Failed() const { return failed_; }
    bool QuitRequested() const { return services_.device->QuitRequested(); }
    RunStats& Stats() { return stats_; }
    double FrameTime() const { return driver_.FrameTime(); }

private:
    // False when the game asked to quit.
    bool RunFrames(uint64_t frames) {
        for (uint64_t f = 0; f < frames; ++f) {
            if (QuitRequested()) return false;
            Frame();
        }
        return !QuitRequested();
    }

    void Frame() {
        // The store commits in the frame's last phase, so one Step is the frame and its commit.
        auto start = WallClock::now();
        driver_.Step();
        auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(WallClock::now() - start);
        stats_.longestFrameMicros = std::max<int64_t>(stats_.longestFrameMicros, micros.count());
        ++stats_.frames;
    }

    // The device clock shows whole seconds; fractions add up until they make one.
    void MoveClock(int64_t micros) {
        constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
        clockMicros_ = clockMicros_ > kMax - micros ? kMax : clockMicros_ + micros;
        int64_t whole = clockMicros_ / kMicrosPerSecond;
        services_.clock->Advance(whole - clockSecondsApplied_);
        clockSecondsApplied_ = whole;
    }

    Scene& scene_;
    const RunnerServices& services_;
    std::ostream& err_;
    HeadlessDriver driver_;
    RunStats stats_;
    int64_t clockMicros_ = 0;
    int64_t clockSecondsApplied_ = 0;
    bool failed_ = false;
};

}  // namespace

DateTime DefaultRunnerStart() {
    return DateTime::FromCivil(2027, 1, 1, 12, 0, 0).value_or(DateTime());
}

RunResult RunScript(const Script& script, const SceneBuilder& build, const RunnerServices& services,
                    const RunnerOptions& options, std::ostream& out, std::ostream& err) {
    KES_ASSERT(services.store && services.clock && services.random && services.device,
               "the runner needs every service");
    KES_ASSERT(static_cast<bool>(build), "the runner needs a scene builder");

    // Written before anything exists, so the scene starts from them as from a saved game.
    const size_t leading = script.LeadingSetCount();
    for (size_t i = 0; i < leading; ++i) WriteValue(*services.store, script.commands[i]);

    RunResult result;
    {
        Scene scene;
        scene.GetServices() =
            Services{services.random, services.clock, services.store, services.device};
        auto& committer = scene.AddSystem<StoreCommitter>(*services.store);
        build(scene);
        // Nothing presents a scripted run's frames; a screenshot collects what it draws itself.
        DrawRegistry::Of(scene).CollectEachFrame(false);

        Player player(scene, services, err);
        const auto start = WallClock::now();
        for (size_t i = leading; i < script.commands.size(); ++i) {
            const ScriptCommand& cmd = script.commands[i];
            if (player.Play(cmd)) continue;
            if (!player.Failed() && cmd.line > 0)
                err << "the game quit during " << Describe(cmd) << "; the rest was not run\n";
            break;
        }
        RunStats& stats = player.Stats();
        stats.wallSeconds = std::chrono::duration<double>(WallClock::now() - start).count();
        stats.gameSeconds = static_cast<double>(stats.frames) * player.FrameTime();
        result.stats = stats;
        if (player.Failed()) result.exitCode = 2;

        if (options.finish && !options.finish(scene) && result.exitCode == 0) result.exitCode = 1;
        committer.Checkpoint();
    }

    if (options.dumpStore) out << DumpJson(*services.store) << "\n" << std::flush;
    if (options.stats) err << FormatRunStats(result.stats) << "\n";
    return result;
}

std::string FormatRunStats(const RunStats& stats) {
    const double speed = stats.wallSeconds > 0 ? stats.gameSeconds / stats.wallSeconds : 0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "frames %llu, game %.3f s, wall %.3f s, %.1f game s per wall s, "
                  "longest frame %lld us",
                  static_cast<unsigned long long>(stats.frames), stats.gameSeconds,
                  stats.wallSeconds, speed, static_cast<long long>(stats.longestFrameMicros));
    return line;
}

}  // namespace kes
