// The scripted runner on small hand-built scenes (what each line does to the scene, the store
// and the clock) and on the real game (the same inputs give the same saved game).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/world/game_scene.h"
#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/random.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tap_area.h"
#include "runner/runner.h"
#include "runner/script_device.h"
#include "support/first_launch.h"
#include "support/runner_session.h"

namespace kes {
namespace {

using test::Parsed;
using test::Session;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Calls a test function every frame, so a test sees what the game would see.
class EveryFrame : public ComponentBase<EveryFrame> {
public:
    // The callbacks passed in capture a test's locals by reference, so those locals must outlive
    // the scene; the tests declare them before they call Play.
    explicit EveryFrame(std::function<void(Scene&)> fn) : fn_(std::move(fn)) {}
    void Update() override { fn_(GetScene()); }

private:
    std::function<void(Scene&)> fn_;
};

// The build step for tests that look at frames, the store or the exit code and need no entity in
// the scene.
void Nothing(Scene&) {}

// A canvas filling the view, for controls and tap areas.
Entity& MakeCanvas(Scene& scene) {
    // The scene owns the entity, so the returned reference stays good as a parent for controls
    // after this function ends.
    Entity& root = scene.CreateEntity("Canvas");
    root.AddComponent<Canvas>();
    return root;
}

// Each 0.05 s wait is three frames at 60 a second, so the probe records six values, and the change
// from 0 to 7 falls exactly between the two waits.
TEST(RunnerPlay, LeadingSetLinesComeBeforeTheBuildAndLaterOnesBetweenFrames) {
    Session run;
    // Starting at -1 tells a build that never ran from one that read a missing key, which gives 0.
    int32_t earlyAtBuild = -1, lateAtBuild = -1;
    std::string nameAtBuild;
    std::vector<int32_t> lateEachFrame;
    auto build = [&](Scene& scene) {
        Store& store = *scene.GetServices().store;
        earlyAtBuild = store.GetInt("Early");
        nameAtBuild = store.GetString("Name");
        lateAtBuild = store.GetInt("Late");
        scene.CreateEntity("probe").AddComponent<EveryFrame>(
            [&](Scene& s) { lateEachFrame.push_back(s.GetServices().store->GetInt("Late")); });
    };
    // The comment and the blank line do not end the leading block: Name, set after both, is still
    // there at build time. The first wait ends it, which is why the build reads Late as 0.
    RunResult result = run.Play(
        "# a saved game\n"
        "set Early int 5\n"
        "\n"
        "set Name text Anna Maria\n"
        "wait 0.05\n"
        "set Late int 7\n"
        "wait 0.05\n",
        build);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(earlyAtBuild, 5);
    EXPECT_EQ(nameAtBuild, "Anna Maria");
    EXPECT_EQ(lateAtBuild, 0);
    EXPECT_THAT(lateEachFrame, ElementsAre(0, 0, 0, 7, 7, 7));
    EXPECT_EQ(run.store.GetInt("Late"), 7);
}

// Read as it plays, a script that was not checked first stops at its bad line: what came
// before it has run, nothing after it does, and the message names the line.
TEST(RunnerPlay, ABadLineMetWhilePlayingStopsTheRunThere) {
    Session run;
    std::istringstream text(
        "set Early int 5\n"
        "wait 0.05\n"
        "set Late int 7\n"
        "wait soon\n"
        "set After int 1\n");
    ScriptReader reader(text);
    // The reader goes straight to RunScript with the session's own services, so the store and the
    // error text can be checked afterwards just as after Play. The three frames come from the one
    // good wait, and Late shows that the line right before the bad one took effect.
    RunResult result =
        RunScript(reader, Nothing, RunnerServices{&run.store, &run.clock, &run.random, &run.device},
                  run.options, run.out, run.err);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.stats.frames, 3u);
    EXPECT_EQ(run.store.GetInt("Late"), 7);
    EXPECT_EQ(run.store.GetInt("After"), 0);
    EXPECT_THAT(run.err.str(), HasSubstr("script line 4 \"wait soon\""));
}

TEST(RunnerPlay, WaitRunsWholeFramesUntilTheTimeHasPassed) {
    struct Case {
        const char* script;
        uint64_t frames;
    };
    // A wait is its seconds times 60, rounded up to whole frames: 0.0166 s is 0.996 of a frame and
    // runs one, 0.0167 s is 1.002 and runs two. 1.2 s must give exactly 72, so a rounding error in
    // the product may not add a frame.
    const Case cases[] = {
        {"wait 1", 60},
        {"wait 1.2", 72},
        {"wait 0", 0},
        {"wait 0.001", 1},
        {"wait 0.0166", 1},
        {"wait 0.0167", 2},
        {"wait 0.5\nwait 0.5", 60},
        {"wait 0.01\nwait 0.01", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Session run;
        RunResult result = run.Play(c.script, Nothing);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.stats.frames, c.frames);
        // Game time counts the frames run, not the seconds asked for: "wait 0.0167" reports 2/60
        // s.
        EXPECT_DOUBLE_EQ(result.stats.gameSeconds, static_cast<double>(c.frames) / 60.0);
    }
}

TEST(RunnerPlay, PressOfAControlNobodyShowsStopsTheRunNamingTheLine) {
    Session run;
    int hits = 0;
    bool finished = false;
    run.options.dumpStore = true;
    // The assignment does two jobs: it records that the hook was called and gives the hook its
    // return value, true.
    run.options.finish = [&](Scene&) { return finished = true; };
    auto build = [&](Scene& scene) {
        Entity& button = scene.CreateEntity("button", &MakeCanvas(scene));
        // Anchors at opposite corners with no extra size stretch the button over the whole canvas,
        // so the press has a point to aim at wherever the canvas lies.
        button.AddComponent<RectTransform>(Vec2{0, 0}, Vec2{1, 1}, Vec2{0, 0});
        button.AddComponent<Image>();
        button.AddComponent<Button>().OnClick().Bind("Test.Hit", [&] { ++hits; });
    };
    RunResult result = run.Play(
        "press Test.Hit\n"
        "wait 0.05\n"
        "press Test.Missing # gone\n"
        "set After int 1\n"
        "wait 1\n",
        build);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(hits, 1);
    EXPECT_THAT(run.err.str(), HasSubstr("script line 3 \"press Test.Missing # gone\""));
    EXPECT_EQ(result.stats.frames, 3u);
    // Find tells a key that was never written from one holding 0, which GetInt would not. The
    // empty dump below rests on the same fact: the "set After" line was never reached.
    EXPECT_EQ(run.store.Find("After"), nullptr);
    // The finishing steps still run, so a bug report shows where it stopped.
    EXPECT_TRUE(finished);
    EXPECT_EQ(run.out.str(), "{}\n");
}

// A widget placed by its top-left corner, in y-down reference units.
Entity& Widget(Scene& scene, Entity& parent, const char* name, RectF r) {
    Entity& e = scene.CreateEntity(name, &parent);
    // Anchors and pivot all sit at the parent's top-left corner, so the anchored position is the
    // offset of the widget's own corner. Layout counts y upwards, hence the minus sign: {100, 100,
    // 200, 100} covers x 100 to 300 and y 100 to 200 from the top, with its centre at (200, 150).
    auto& rt = e.AddComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{r.w, r.h}, Vec2{0, 1});
    rt.AnchoredPosition({r.x, -r.y});
    return e;
}

// The control is bound as "Test." plus its entity name, and that is the name a press line must
// use. The counter is held by reference and has to outlive the scene.
Button& CountingButton(Scene& scene, Entity& parent, const char* name, RectF r, int& hits) {
    Entity& e = Widget(scene, parent, name, r);
    e.AddComponent<Image>();
    auto& b = e.AddComponent<Button>();
    b.OnClick().Bind(std::string("Test.") + name, [&hits] { ++hits; });
    return b;
}

TEST(RunnerPlay, PressReachesOnlyAControlAFingerCouldReach) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the counter for the
        // covering button is passed in as an argument.
        void (*cover)(Scene&, Entity& canvas, int& otherHits);
        int exitCode;
        const char* message;  // in the error output when the press is refused
    };
    // The press aims at the button's centre, (200, 150), and that one point decides the outcome.
    // The half panel starts at x 250 and leaves it free although it hides part of the button; the
    // other button, x 150 to 250 and y 120 to 180, takes it.
    const Case cases[] = {
        {"nothing over it", [](Scene&, Entity&, int&) {}, 0, ""},
        {"a panel over it",
         [](Scene& s, Entity& c, int&) {
             Widget(s, c, "panel", {0, 0, 720, 400}).AddComponent<Image>();
         },
         2,
         "the control 'Canvas/button' bound to Test.button at (200.0, 150.0) is covered by "
         "'Canvas/panel'"},
        {"a panel over its right half only",
         [](Scene& s, Entity& c, int&) {
             Widget(s, c, "panel", {250, 0, 400, 400}).AddComponent<Image>();
         },
         0, ""},
        {"a picture that lets touches through",
         [](Scene& s, Entity& c, int&) {
             Widget(s, c, "panel", {0, 0, 720, 400}).AddComponent<Image>().RaycastTarget(false);
         },
         0, ""},
        {"another button on top",
         [](Scene& s, Entity& c, int& other) {
             CountingButton(s, c, "other", {150, 120, 100, 60}, other);
         },
         2, "is covered by 'Canvas/other'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        int hits = 0, otherHits = 0;
        bool finished = false;
        run.options.dumpStore = true;
        run.options.finish = [&](Scene&) { return finished = true; };
        auto build = [&](Scene& scene) {
            Entity& canvas = MakeCanvas(scene);
            CountingButton(scene, canvas, "button", {100, 100, 200, 100}, hits);
            // The cover is created after the button, as a later sibling, which puts it on top;
            // made first, it would lie underneath and the press would go through.
            c.cover(scene, canvas, otherHits);
        };
        // The first wait gives a refused press three frames to be counted against; the last one
        // gives an accepted press the frame in which its touch arrives.
        RunResult result = run.Play("wait 0.05\npress Test.button\nwait 0.05\n", build);
        EXPECT_EQ(result.exitCode, c.exitCode) << run.err.str();
        EXPECT_EQ(hits, c.exitCode == 0 ? 1 : 0);
        // A refused press must not click whatever lies on top either, so the covering button stays
        // at zero.
        EXPECT_EQ(otherHits, 0);
        if (c.exitCode != 0) {
            EXPECT_THAT(run.err.str(), HasSubstr("script line 2 \"press Test.button\": "));
            EXPECT_THAT(run.err.str(), HasSubstr(c.message));
            EXPECT_EQ(result.stats.frames, 3u);  // the wait after it never ran
        }
        // Refused or not, the run ends with its screenshot and dump.
        EXPECT_TRUE(finished);
        EXPECT_EQ(run.out.str(), "{}\n");
    }
}

TEST(RunnerPlay, APressWhoseControlIsCoveredWhenItsTouchArrivesStops) {
    // Both presses are aimed before the next frame; the first opens a panel over the second.
    Session run;
    int opens = 0, hits = 0;
    auto build = [&](Scene& scene) {
        Entity& canvas = MakeCanvas(scene);
        CountingButton(scene, canvas, "button", {100, 100, 200, 100}, hits);
        Entity& panel = Widget(scene, canvas, "panel", {0, 0, 720, 400});
        panel.AddComponent<Image>();
        // Hidden at first, the panel does not count as a cover when the second press is aimed, so
        // that press passes its first check and fails when its touch lands. The panel ends at y
        // 400, which keeps the "open" button at y 600 within reach.
        panel.SetActive(false);
        CountingButton(scene, canvas, "open", {100, 600, 200, 100}, opens)
            .OnClick()
            .Bind("Test.Show", [&panel] { panel.SetActive(true); });
    };
    RunResult result = run.Play("press Test.open\npress Test.button\nwait 1\n", build);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(hits, 0);
    EXPECT_THAT(run.err.str(),
                HasSubstr("script line 2 \"press Test.button\": the touch at (200.0, 150.0) meant "
                          "for 'Canvas/button' landed on 'Canvas/panel'"));
    // The frame that delivered the touches is counted, and the remaining 59 of the one-second wait
    // are dropped.
    EXPECT_EQ(result.stats.frames, 1u);
}

TEST(RunnerPlay, TapTouchesWhateverIsAtItsPoint) {
    struct Case {
        const char* script;
        bool coverCentre;
        const char* fired;  // what took the touch, "" for nothing
    };
    // The panel spans x 200 to 500 and y 500 to 800, so it takes a tap at the centre but leaves
    // (600.5, 1200.25) to the tap area. Unlike a press, a tap that hits nothing useful is no
    // error, and the run still exits with 0.
    const Case cases[] = {
        {"tap", false, "tap"},          {"tap", true, ""},  // covered: the tap lands on the panel
        {"tap 50 50", false, "button"}, {"tap 600.5 1200.25", true, "tap"},
        {"tap -10 -10", false, ""},  // beside the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + (c.coverCentre ? ", centre covered" : ""));
        Session run;
        // Text is appended rather than a flag set, so a touch that fired twice, or reached both
        // the button and the area, would show up as a longer string.
        std::string fired;
        auto build = [&](Scene& scene) {
            Entity& canvas = MakeCanvas(scene);
            // The area comes first among the siblings, so the button and the panel lie above it
            // and get the touch where they overlap.
            scene.CreateEntity("area", &canvas)
                .AddComponent<TapArea>()
                .OnTap()
                .Bind("Test.Tap", [&] { fired += "tap"; });
            Entity& button = Widget(scene, canvas, "button", {0, 0, 100, 100});
            button.AddComponent<Image>();
            button.AddComponent<Button>().OnClick().Bind("Test.Hit", [&] { fired += "button"; });
            if (c.coverCentre)
                Widget(scene, canvas, "panel", {200, 500, 300, 300}).AddComponent<Image>();
        };
        RunResult result = run.Play(std::string(c.script) + "\nwait 0.05\n", build);
        EXPECT_EQ(result.exitCode, 0) << run.err.str();
        EXPECT_EQ(fired, c.fired);
    }
}

TEST(RunnerPlay, TapFiresOnlyAShownTapArea) {
    struct Case {
        const char* name;
        bool canvas;
        bool areaActive;
        int taps;
    };
    const Case cases[] = {
        {"no canvas at all", false, false, 0},
        {"tap area hidden", true, false, 0},
        {"tap area shown", true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        int taps = 0;
        auto build = [&](Scene& scene) {
            if (!c.canvas) return;
            Entity& area = scene.CreateEntity("tap", &MakeCanvas(scene));
            area.AddComponent<TapArea>().OnTap().Bind("Test.Tap", [&] { ++taps; });
            area.SetActive(c.areaActive);
        };
        // The last tap is still queued when the script ends: touches arrive with the next frame.
        RunResult result = run.Play("tap\nwait 0.1\ntap\nwait 0.02\ntap\n", build);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(taps, c.taps);
        // 0.1 s is six frames and 0.02 s is 1.2, rounded up to two.
        EXPECT_EQ(result.stats.frames, 8u);
        EXPECT_THAT(run.err.str(), IsEmpty());
    }
}

TEST(RunnerPlay, ClockLinesMoveTheDeviceClockAndFractionsAddUp) {
    Session run;
    EXPECT_EQ(FormatDateTime(run.clock.Now()), "01/01/2027 12:00:00");
    std::vector<std::string> seen;
    auto build = [&](Scene& scene) {
        scene.CreateEntity("probe").AddComponent<EveryFrame>(
            [&](Scene& s) { seen.push_back(FormatDateTime(s.GetServices().clock->Now())); });
    };
    // Half a second alone leaves the shown second at 12:01:30; the next half completes it and
    // gives 12:01:31, while the last quarter stays pending. The three waits run one frame each,
    // and the day's jump comes after the last of them, so it can be seen only on the clock itself.
    RunResult result = run.Play(
        "wait 0.01\n"
        "clock +90\n"
        "clock +0.5\n"
        "wait 0.01\n"
        "clock +0.5\n"
        "clock +0.25\n"
        "wait 0.01\n"
        "clock +86400\n",
        build);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(seen,
                ElementsAre("01/01/2027 12:00:00", "01/01/2027 12:01:30", "01/01/2027 12:01:31"));
    EXPECT_EQ(FormatDateTime(run.clock.Now()), "01/02/2027 12:01:31");
}

// A device clock turned back, as a player may do: whole seconds back, fractions adding up the
// same way as forward, and a move back past the start of the run.
TEST(RunnerPlay, ClockLinesTurnTheDeviceClockBack) {
    Session run;
    std::vector<std::string> seen;
    auto build = [&](Scene& scene) {
        scene.CreateEntity("probe").AddComponent<EveryFrame>(
            [&](Scene& s) { seen.push_back(FormatDateTime(s.GetServices().clock->Now())); });
    };
    // The fractions sum with their signs: -0.5 + 0.25 - 0.75 is -1, so the third frame reads one
    // second earlier than the second, 11:58:29.
    RunResult result = run.Play(
        "wait 0.01\n"
        "clock -90\n"
        "wait 0.01\n"
        "clock -0.5\n"
        "clock +0.25\n"
        "clock -0.75\n"
        "wait 0.01\n"
        "clock -86400\n",
        build);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(seen,
                ElementsAre("01/01/2027 12:00:00", "01/01/2027 11:58:30", "01/01/2027 11:58:29"));
    EXPECT_EQ(FormatDateTime(run.clock.Now()), "12/31/2026 11:58:29");
}

TEST(RunnerPlay, BackArrivesOnTheNextFrameAndAQuitEndsTheRun) {
    Session run;
    // The first wait runs frames 1 to 3, the first back arrives on frame 4 and the second on frame
    // 7, where the handler quits. Comparing the two entries gives the distance of 3 without
    // relying on where the scene's count starts.
    std::vector<uint64_t> backAtFrame;
    auto build = [&](Scene& scene) {
        Input::Of(scene).OnBack([&] {
            backAtFrame.push_back(scene.FrameCount());
            if (backAtFrame.size() == 2) scene.GetServices().device->Quit();
        });
    };
    RunResult result = run.Play(
        "wait 0.05\n"
        "back\n"
        "wait 0.05\n"
        "back\n"
        "wait 10\n"
        "set After int 1\n",
        build);
    // A quit by the game is a normal end, so the exit code is 0 even though the ten-second wait
    // was cut short and the last line never ran.
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(backAtFrame.size(), 2u);
    EXPECT_EQ(backAtFrame[1] - backAtFrame[0], 3u);
    EXPECT_EQ(result.stats.frames, 7u);  // the quit frame is the last one
    EXPECT_EQ(run.store.Find("After"), nullptr);
    EXPECT_THAT(run.err.str(), HasSubstr("quit during script line 5"));
}

TEST(RunnerPlay, TheGameReplaysToTheSameSavedGame) {
    // Taps, flights, a clock jump and the back key: whatever the game makes of them, it must
    // make the same of them every time.
    const std::string script = std::string(test::kPastFirstLaunch) +
                               "set Tu int 1\n"
                               "wait 1\n"
                               "press UI.StartGame\nwait 0.6\n"
                               "tap\nwait 1.2\n"
                               "tap\nwait 1.2\n"
                               "tap\nwait 1.2\n"
                               "clock +3600\n"
                               "tap\nwait 1.2\n"
                               "back\nwait 0.5\n"
                               "tap\nwait 3\n";
    std::string dumps[2];
    for (std::string& dump : dumps) {
        // A new session for each pass gives it a store, clock and random source of its own, so
        // nothing from the first run can leak into the second.
        Session run;
        run.options.dumpStore = true;
        RunResult result = run.Play(script, [](Scene& scene) { BuildGameScene(scene); });
        EXPECT_EQ(result.exitCode, 0) << run.err.str();
        dump = run.out.str();
    }
    // Two empty dumps would be equal as well; finding a key the script set shows that the
    // comparison below has real content.
    EXPECT_THAT(dumps[0], HasSubstr("\"Tu\":1"));
    EXPECT_EQ(dumps[0], dumps[1]);
}

}  // namespace
}  // namespace kes
