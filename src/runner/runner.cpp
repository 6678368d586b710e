#include "runner/runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/headless/headless_driver.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/store/store_committer.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/tap_area.h"

namespace kes {
namespace {

using WallClock = std::chrono::steady_clock;

constexpr int64_t kMicrosPerSecond = 1'000'000;
// Frames are counted in whole numbers from exact microseconds, so a wait of 1.2 s is always 72
// frames whatever the rounding of 1/60 in a double would say.
constexpr int64_t kFramesPerSecond = 60;
static_assert(HeadlessDriver::kDefaultFrameTime == 1.0 / kFramesPerSecond);
// A script touches as the mouse does.
constexpr int kScriptFinger = 0;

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

std::string PointText(Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

// Plays commands on a built scene and keeps the run's figures.
class Player {
public:
    Player(Scene& scene, const RunnerServices& services, std::function<void(Scene&)> afterFrame,
           std::ostream& err)
        : scene_(scene),
          services_(services),
          afterFrame_(std::move(afterFrame)),
          err_(err),
          driver_(scene) {
        listener_ = Input::SystemOf(scene_).OnRouted([this](const RoutedInput& r) { Heard(r); });
    }
    ~Player() { Input::SystemOf(scene_).RemoveRoutedListener(listener_); }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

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
                Tap(cmd);
                return true;
            case ScriptCommand::Kind::Press:
                return Press(cmd);
            case ScriptCommand::Kind::Back:
                Input::Of(scene_).PushBack();
                return true;
            // The events the window makes of the same key or button (sdl_window.h).
            case ScriptCommand::Kind::Key:
                Input::Of(scene_).PushKey(cmd.key, cmd.shift);
                return true;
            case ScriptCommand::Kind::Pad:
                Input::Of(scene_).PushPad(cmd.pad);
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
    // The game quit before the last command's frames had all run.
    bool CutShort() const { return cutShort_; }
    bool QuitRequested() const { return services_.device->QuitRequested(); }
    RunStats& Stats() { return stats_; }
    double FrameTime() const { return driver_.FrameTime(); }

private:
    // A touch the script queued, in queue order, and the control its press must reach.
    struct Sent {
        std::string line;  // Describe of its command, which is gone once the next is read
        SlotId control;    // a press's control; empty for a tap, which takes what is there
        std::string controlPath;
    };

    // No point (a bare tap) is the shown tap area's centre; with none shown (a menu, a dialog)
    // it is a tap on nothing, as on a phone.
    void Tap(const ScriptCommand& cmd) {
        std::optional<Vec2> at = cmd.point;
        if (!at) {
            TapArea* area = FindShownTapArea(scene_);
            if (!area) return;
            at = TouchPoint(*area);
            if (!at) return;
        }
        Touch(cmd, *at, nullptr);
    }

    // The control must be the one a finger at its centre reaches now; the touch is then checked
    // again when the next frame delivers it.
    bool Press(const ScriptCommand& cmd) {
        Button* control = FindBoundControl(scene_, cmd.name);
        std::optional<Vec2> at = control ? TouchPoint(*control) : std::nullopt;
        if (!at) return Fail(cmd, "no shown control is bound to " + cmd.name);
        const std::string path = UiPath(control->GetEntity());
        Component* taker = EventSystem::PressTakerAt(scene_, *at);
        if (taker != control) {
            UiHit hit = EventSystem::Raycast(scene_, *at);
            const Entity* cover = taker ? &taker->GetEntity() : hit.entity;
            return Fail(
                cmd,
                "the control '" + path + "' bound to " + cmd.name + " at " + PointText(*at) +
                    (cover ? " is covered by '" + UiPath(*cover) + "'" : " takes no touch there"));
        }
        Touch(cmd, *at, control);
        return true;
    }

    // A press and release at one point, delivered by the next frame as a finger's are.
    void Touch(const ScriptCommand& cmd, Vec2 at, const Component* control) {
        Input& input = Input::Of(scene_);
        input.PushTouch({TouchPhase::Began, at, kScriptFinger});
        input.PushTouch({TouchPhase::Ended, at, kScriptFinger});
        sent_.push_back({Describe(cmd), control ? control->Id() : SlotId{},
                         control ? UiPath(control->GetEntity()) : std::string()});
    }

    // What the event system made of the script's touches.
    void Heard(const RoutedInput& r) {
        if (r.finger != kScriptFinger || sent_.empty()) return;
        const Sent& sent = sent_.front();
        if (r.kind == RoutedInput::Kind::TouchBegan) {
            if (sent.control != SlotId{} && (!r.press || r.press->Id() != sent.control)) {
                const Entity* on = r.press ? &r.press->GetEntity()
                                           : EventSystem::Raycast(scene_, r.position).entity;
                landed_.push_back(sent.line + ": the touch at " + PointText(r.position) +
                                  " meant for '" + sent.controlPath + "' landed on " +
                                  (on ? "'" + UiPath(*on) + "'" : std::string("nothing")));
            }
        } else if (r.kind == RoutedInput::Kind::TouchEnded ||
                   r.kind == RoutedInput::Kind::TouchCancelled) {
            sent_.pop_front();
        }
    }

    // After a frame: every touch the script queued was delivered, and each press reached its
    // control.
    bool CheckDelivered() {
        if (landed_.empty() && sent_.empty()) return true;
        for (const std::string& message : landed_) err_ << message << "\n";
        for (const Sent& sent : sent_) err_ << sent.line << ": the touch was never delivered\n";
        landed_.clear();
        sent_.clear();
        failed_ = true;
        return false;
    }

    bool Fail(const ScriptCommand& cmd, const std::string& problem) {
        err_ << Describe(cmd) << ": " << problem << "\n";
        failed_ = true;
        return false;
    }

    // False when the game asked to quit or a press went astray.
    bool RunFrames(uint64_t frames) {
        for (uint64_t f = 0; f < frames; ++f) {
            if (QuitRequested()) {
                cutShort_ = true;
                return false;
            }
            Frame();
            if (!CheckDelivered()) return false;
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
        if (afterFrame_) afterFrame_(scene_);
    }

    // The device clock shows whole seconds; fractions add up until they make one, either way
    // (the division truncates toward zero, so -0.5 twice is one second back).
    void MoveClock(int64_t micros) {
        constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
        constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
        if (micros >= 0)
            clockMicros_ = clockMicros_ > kMax - micros ? kMax : clockMicros_ + micros;
        else
            clockMicros_ = clockMicros_ < kMin - micros ? kMin : clockMicros_ + micros;
        int64_t whole = clockMicros_ / kMicrosPerSecond;
        services_.clock->Advance(whole - clockSecondsApplied_);
        clockSecondsApplied_ = whole;
    }

    Scene& scene_;
    const RunnerServices& services_;
    std::function<void(Scene&)> afterFrame_;
    std::ostream& err_;
    HeadlessDriver driver_;
    RunStats stats_;
    int listener_ = 0;
    std::deque<Sent> sent_;
    std::vector<std::string> landed_;
    int64_t clockMicros_ = 0;
    int64_t clockSecondsApplied_ = 0;
    bool failed_ = false;
    bool cutShort_ = false;
};

}  // namespace

DateTime DefaultRunnerStart() {
    return DateTime::FromCivil(2027, 1, 1, 12, 0, 0).value_or(DateTime());
}

RunResult RunScript(CommandSource& commands, const SceneBuilder& build,
                    const RunnerServices& services, const RunnerOptions& options, std::ostream& out,
                    std::ostream& err) {
    KES_ASSERT(services.store && services.clock && services.random && services.device,
               "the runner needs every service");
    KES_ASSERT(static_cast<bool>(build), "the runner needs a scene builder");

    RunResult result;
    ScriptCommand cmd;
    std::string bad;  // the message of a bad line met on the way
    // Written before anything exists, so the scene starts from them as from a saved game.
    bool have = commands.Next(cmd, bad);
    while (have && cmd.kind == ScriptCommand::Kind::Set) {
        WriteValue(*services.store, cmd);
        have = commands.Next(cmd, bad);
    }
    {
        Scene scene;
        scene.GetServices() =
            Services{services.random, services.clock, services.store, services.device};
        auto& committer = scene.AddSystem<StoreCommitter>(*services.store);
        build(scene);
        // Nothing presents a scripted run's frames; a screenshot collects what it draws itself.
        DrawRegistry::Of(scene).CollectEachFrame(false);

        Player player(scene, services, options.afterFrame, err);
        const auto start = WallClock::now();
        while (have) {
            if (player.Play(cmd)) {
                if (options.afterCommand) options.afterCommand(scene, cmd);
                have = commands.Next(cmd, bad);
                continue;
            }
            // A quit on the script's very last frame (a recorded game that ended so) cut nothing.
            ScriptCommand next;
            std::string ignored;
            const bool rest = player.CutShort() || commands.Next(next, ignored);
            if (!player.Failed() && cmd.line > 0 && rest)
                err << "the game quit during " << Describe(cmd) << "; the rest was not run\n";
            break;
        }
        RunStats& stats = player.Stats();
        stats.wallSeconds = std::chrono::duration<double>(WallClock::now() - start).count();
        stats.gameSeconds = static_cast<double>(stats.frames) * player.FrameTime();
        result.stats = stats;
        if (!bad.empty()) err << bad << "\n";
        if (player.Failed() || !bad.empty()) result.exitCode = 2;

        if (options.finish && !options.finish(scene) && result.exitCode == 0) result.exitCode = 1;
        committer.Checkpoint();
    }

    if (options.dumpStore) out << DumpJson(*services.store) << "\n" << std::flush;
    if (options.stats) err << FormatRunStats(result.stats) << "\n";
    return result;
}

RunResult RunScript(const Script& script, const SceneBuilder& build, const RunnerServices& services,
                    const RunnerOptions& options, std::ostream& out, std::ostream& err) {
    ScriptCommands commands(script);
    return RunScript(commands, build, services, options, out, err);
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
