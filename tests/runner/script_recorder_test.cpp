// Recorded play: the game fed pointer events as the window feeds them, written as a script,
// and that script replayed by the runner to the same frames and the same saved game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/world/game_scene.h"
#include "flight/udalosti.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/headless/headless_driver.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_committer.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "progress/saved_keys.h"
#include "runner/recorded_play_device.h"
#include "runner/runner.h"
#include "runner/script_recorder.h"
#include "support/fake_device.h"
#include "support/first_launch.h"
#include "support/runner_session.h"

namespace kes {
namespace {

using test::Parsed;
using ::testing::HasSubstr;
using ::testing::Not;

// Writes, after every frame's hooks, the frame, the rocket's position and the score: two runs
// with the same trace played the same frames.
class Trace : public ComponentBase<Trace> {
public:
    Trace(const EntityRef& rocket, std::vector<std::string>* out) : rocket_(rocket), out_(out) {}
    void LateUpdate() override {
        const Entity* rocket = rocket_.Get();
        if (!rocket) return;
        const Vec3 p = rocket->Position();
        char line[128];
        std::snprintf(line, sizeof line, "%llu %a %a",
                      static_cast<unsigned long long>(GetScene().FrameCount()),
                      static_cast<double>(p.x), static_cast<double>(p.y));
        out_->push_back(line);
    }

private:
    EntityRef rocket_;
    std::vector<std::string>* out_;
};

// The game with a trace on it; the same build for the recording and the replay.
SceneBuilder TracedGame(std::vector<std::string>& trace, GameScene* game = nullptr) {
    return [&trace, game](Scene& scene) {
        GameScene built = BuildGameScene(scene);
        if (game) *game = built;
        scene.CreateEntity("trace").AddComponent<Trace>(EntityRef(built.rocket), &trace);
    };
}

DateTime StartClock() {
    return DateTime::FromCivil(2026, 3, 14, 9, 30, 0).value_or(DateTime());
}

// Windowed play without a window: the services as main() sets them up for --record (a manual
// clock the recorder moves, a fixed seed, the device of recorded play over a device that has
// the internet), events pushed between frames as the window's pump does, the recorder's hook
// before each frame, a real clock that runs on by itself, and drawing collected every frame.
struct WindowedPlay {
    explicit WindowedPlay(uint64_t seed) : seed(seed), random(seed) {
        scene.GetServices() = Services{&random, &clock, &store, &device};
    }

    void Start(const SceneBuilder& build) {
        scene.AddSystem<StoreCommitter>(store);
        recorder.emplace(script, seed, clock, store);
        build(scene);
        recorder->Attach(scene);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            realMicros += 16'667;
            recorder->BeforeFrame(StartClock().AddSeconds(realMicros / 1'000'000));
            driver.Step();
        }
    }
    void Push(TouchPhase phase, Vec2 at) { Input::Of(scene).PushTouch({phase, at, 0}); }
    // A finger down at `from` for `hold` frames, moved to `to` just before it lifts.
    void Touch(Vec2 from, int hold, std::optional<Vec2> to = std::nullopt) {
        Push(TouchPhase::Began, from);
        Frames(hold);
        if (to) Push(TouchPhase::Moved, *to);
        Push(TouchPhase::Ended, to.value_or(from));
        Frames(1);
    }
    Vec2 ControlPoint(const char* binding) {
        Button* b = FindBoundControl(scene, binding);
        EXPECT_TRUE(b) << binding;
        return b ? TouchPoint(*b).value_or(Vec2{}) : Vec2{};
    }

    uint64_t seed;
    MemoryStore store;
    ManualClock clock{StartClock()};
    SeededRandom random;
    FakeDevice real;  // the internet is reachable
    RecordedPlayDevice device{real};
    Scene scene;
    HeadlessDriver driver{scene};
    std::ostringstream script;
    std::optional<ScriptRecorder> recorder;
    int64_t realMicros = 0;
};

TEST(RecordedPlay, ReplaysFrameForFrameToTheSameSavedGame) {
    constexpr uint64_t kSeed = 2;  // the second flight meets a hazard
    std::vector<std::string> recordedTrace, replayedTrace;
    GameScene game;
    WindowedPlay play(kSeed);
    test::PastFirstLaunch(play.store);
    play.store.SetInt("Tu", 1);
    play.store.SetInt("PocetRobotu", 2);
    play.store.SetFloat("Hlasitost", 0.3f);
    play.store.SetString("Jmeno", " Anna # Maria");
    play.Start(TracedGame(recordedTrace, &game));
    Udalosti& udalosti = *game.manager->GetComponent<Udalosti>();

    play.Frames(30);  // the menu slides in
    // Slid off PLAY before letting go: nothing happens.
    play.Touch(play.ControlPoint("UI.StartGame"), 5, Vec2{40, 40});
    play.Frames(7);
    // Held six frames: PLAY clicks on the release, six frames after the touch began.
    play.Touch(play.ControlPoint("UI.StartGame"), 6);
    bool continued = false, spaced = false;
    for (int frame = 0; frame < 900; ++frame) {
        if (!continued && FindBoundControl(play.scene, "Hrac.Continue")) {
            play.Frames(20);
            play.Touch(play.ControlPoint("Hrac.Continue"), 4);
            continued = true;
        } else if (udalosti.Tlacitko()) {
            if (!spaced) {
                Input::Of(play.scene).PushKey(NavKey::Space);
                spaced = true;
            } else {
                play.Touch(frame % 2 ? Vec2{200.5f, 760.25f} : Vec2{540, 420}, 3);
            }
        }
        if (frame == 450) play.realMicros += 3'600'000'000;  // the window lay minimised an hour
        if (frame == 520) play.realMicros -= 7'200'000'000;  // the device's clock turned back
        if (frame == 600) Input::Of(play.scene).PushBack();
        play.Frames(1);
    }
    play.recorder->Finish();
    const std::string script = play.script.str();
    const std::string recordedStore = DumpJson(play.store);
    SCOPED_TRACE(script);
    ASSERT_TRUE(continued) << "the round never reached the continue offer";
    EXPECT_GE(Get(play.store, keys::bestScore), 1);
    EXPECT_THAT(script, HasSubstr("# a press let go off its control"));
    EXPECT_THAT(script, HasSubstr("tap 200.5 760.25\n"));
    // Space is written as the key, not as the touch of the game screen it made.
    EXPECT_THAT(script, HasSubstr("\nkey Space\n"));
    EXPECT_THAT(script, Not(HasSubstr("key Space\ntap")));
    EXPECT_THAT(script, HasSubstr("\nback\n"));
    EXPECT_THAT(script, HasSubstr("\nclock +3600\n"));
    EXPECT_THAT(script, HasSubstr("\nclock -7199\n"));  // two hours back, less the second begun

    test::Session replay(kSeed);
    replay.clock.Set(StartClock());
    replay.options.dumpStore = true;
    const RunResult result = replay.Play(script, TracedGame(replayedTrace));
    ASSERT_EQ(result.exitCode, 0) << replay.err.str();
    EXPECT_EQ(replay.err.str(), "");
    EXPECT_EQ(result.stats.frames, play.scene.FrameCount());
    EXPECT_EQ(replay.out.str(), recordedStore + "\n");
    EXPECT_EQ(replay.clock.Now(), play.clock.Now());
    ASSERT_EQ(replayedTrace.size(), recordedTrace.size());
    for (size_t i = 0; i < recordedTrace.size(); ++i)
        ASSERT_EQ(replayedTrace[i], recordedTrace[i]) << "first difference at trace line " << i;
}

TEST(RecordedPlay, HeaderNamesTheRunAndWritesTheStartingStore) {
    MemoryStore store;
    store.SetInt("Coins", -7);
    store.SetFloat("Tiny", 1e-7f);
    store.SetFloat("Third", 1.0f / 3.0f);
    store.SetString("Hash", "#1 with  spaces ");
    store.SetString("Empty", "");
    store.SetString("Lines", "two\nlines");
    store.SetString("bad key", "x");
    ManualClock clock(StartClock());
    std::ostringstream out;
    ScriptRecorder recorder(out, 42, clock, store);
    const std::string header = out.str();
    EXPECT_THAT(header, HasSubstr("--seed 42 --clock \"03/14/2026 09:30:00\""));
    EXPECT_THAT(header, Not(HasSubstr("two")));

    // The set lines write the store back, less the two values no line can carry.
    const Script script = Parsed(header);
    EXPECT_EQ(script.LeadingSetCount(), script.commands.size());
    test::Session run;
    EXPECT_EQ(run.Play(header, [](Scene&) {}).exitCode, 0);
    EXPECT_EQ(run.store.GetInt("Coins"), -7);
    EXPECT_EQ(run.store.GetFloat("Tiny"), 1e-7f);
    EXPECT_EQ(run.store.GetFloat("Third"), 1.0f / 3.0f);
    EXPECT_EQ(run.store.GetString("Hash"), "#1 with  spaces ");
    ASSERT_NE(run.store.Find("Empty"), nullptr);
    EXPECT_EQ(run.store.GetString("Empty"), "");
    EXPECT_EQ(run.store.Find("Lines"), nullptr);
    EXPECT_EQ(run.store.Find("bad key"), nullptr);
    EXPECT_EQ(run.store.Entries().size(), store.Entries().size() - 2);
}

TEST(RecordedPlay, WaitsComeBackAsTheSameNumberOfFrames) {
    for (uint64_t frames : {1u, 2u, 7u, 59u, 60u, 61u, 119u, 3601u}) {
        SCOPED_TRACE(frames);
        test::Session run;
        const RunResult result =
            run.Play("wait " + ScriptRecorder::WaitSeconds(frames) + "\n", [](Scene&) {});
        EXPECT_EQ(result.stats.frames, frames);
    }
    EXPECT_EQ(ScriptRecorder::WaitSeconds(60), "1");
    EXPECT_EQ(ScriptRecorder::WaitSeconds(90), "1.5");
    EXPECT_EQ(ScriptRecorder::WaitSeconds(1), "0.016666");
}

}  // namespace
}  // namespace kes
