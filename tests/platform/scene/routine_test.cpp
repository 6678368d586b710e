/*
 * Tests coroutines that components run through the scene's scheduler: when each kind of wait
 * resumes, and which events end a routine and free its coroutine frame. The fixture owns a scene
 * with one host component and a headless driver that steps it by 1/60 s. Routines write to a
 * shared recorder or to fields of the host, and the live counter shows how many guarded frames
 * still exist. A routine runs up to its first wait inside StartRoutine, so some results are there
 * before the driver takes a step.
 */
#include "platform/scene/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/headless/headless_driver.h"
#include "platform/scene/routine_scheduler.h"
#include "platform/scene/scene.h"
#include "support/recorder.h"

namespace kes {
namespace {

using test::Recorder;
using ::testing::ElementsAre;

// Counts live instances, so a test can see that a routine's frame was destroyed.
struct FrameGuard {
    explicit FrameGuard(int* live) : live(live) { ++*live; }
    // A copy would lower the count twice for one increment.
    FrameGuard(const FrameGuard&) = delete;
    ~FrameGuard() { --*live; }
    int* live;
};

class Host : public ComponentBase<Host> {
public:
    explicit Host(Recorder* r) : rec(r) {}
    void Update() override { rec->Add("Update"); }
    void LateUpdate() override { rec->Add("Late"); }

    Routine WaitOneSecond() {
        co_await WaitSeconds{1.0f};
        // The frame number, unlike a time, can be compared exactly.
        resumedAt = GetScene().FrameCount();
    }
    Routine Phases() {
        rec->Add("begin");
        co_await NextFrame{};
        rec->Add("next frame");
        co_await EndOfFrame{};
        rec->Add("end of frame");
    }
    Routine Forever(int* live) {
        // A local of the coroutine lives in its frame, so the count drops when the scheduler
        // destroys the frame, even though the loop never ends.
        FrameGuard guard(live);
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine DeactivateSelf() {
        co_await NextFrame{};
        GetEntity().SetActive(false);
        afterDeactivate = true;  // still runs: the frame is destroyed once it suspends
        co_await NextFrame{};
        neverReached = true;
    }
    Routine Child() {
        rec->Add("child runs at once");
        co_await WaitSeconds{0.1f};
        rec->Add("child done");
    }
    Routine Parent() {
        rec->Add("parent starts child");
        RoutineHandle child = StartRoutine(Child());
        rec->Add("parent waits");
        co_await WaitRoutine{child};
        rec->Add("parent resumed");
    }
    Routine Throws() {
        // Suspending first makes the throw happen while the scheduler resumes the routine, not
        // inside StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }

    Recorder* rec;
    uint64_t resumedAt = 0;
    int ticks = 0;
    bool afterDeactivate = false;
    bool neverReached = false;
};

class RenderMark : public SceneSystem {
public:
    explicit RenderMark(Recorder* r) : rec(r) {}
    void Render() override { rec->Add("Render"); }
    Recorder* rec;
};

// Members are built in declaration order: the driver and the entity need the scene, and the host
// needs the entity and the recorder's address.
struct RoutineFixture : ::testing::Test {
    int live = 0;  // frames alive; declared first so it outlives the scene's teardown
    Scene scene;
    Recorder rec;
    HeadlessDriver driver{scene};
    Entity& entity = scene.CreateEntity("host");
    Host& host = entity.AddComponent<Host>(&rec);
};

TEST_F(RoutineFixture, WaitSecondsEndsOnTheRightFrame) {
    driver.Step(1);  // frame 1, time 1/60
    host.StartRoutine(host.WaitOneSecond());
    // After these steps it is frame 60 and only 59/60 s have passed since the wait began; frame 61
    // completes the second.
    driver.Step(59);
    EXPECT_EQ(host.resumedAt, 0u);
    driver.Step(1);
    EXPECT_EQ(host.resumedAt, 61u) << "first frame at least 1 s after the wait began";
}

TEST_F(RoutineFixture, FramePhasesOfNextFrameAndEndOfFrame) {
    scene.AddSystem<RenderMark>(&rec);
    driver.Step(1);
    // Drops what the first frame recorded, so the list below covers one frame plus the start of
    // the routine.
    rec.Clear();
    host.StartRoutine(host.Phases());
    driver.Step(1);
    // "begin" comes from StartRoutine itself, before the frame. NextFrame resumes between Update
    // and LateUpdate, and EndOfFrame after rendering.
    EXPECT_THAT(rec.events,
                ElementsAre("begin", "Update", "next frame", "Late", "Render", "end of frame"));
}

TEST_F(RoutineFixture, StoppingEndsRoutinesAndFreesTheirFrames) {
    RoutineHandle a = host.StartRoutine(host.Forever(&live));
    host.StartRoutine(host.Forever(&live));
    EXPECT_EQ(live, 2);
    host.StopRoutine(a);
    // Stopping frees the frame at once; no step is needed.
    EXPECT_EQ(live, 1);
    EXPECT_FALSE(scene.Routines().IsAlive(a));
    host.StopAllRoutines();
    EXPECT_EQ(live, 0);
    host.StopRoutine(a);  // harmless after the end
}

TEST_F(RoutineFixture, DeactivatingTheEntityEndsItsRoutines) {
    host.StartRoutine(host.Forever(&live));
    driver.Step(3);
    // One tick from StartRoutine and one from each of the three frames.
    EXPECT_EQ(host.ticks, 4);
    entity.SetActive(false);
    EXPECT_EQ(live, 0);
    entity.SetActive(true);
    driver.Step(3);
    EXPECT_EQ(host.ticks, 4) << "a reactivated entity does not resume old routines";
}

TEST_F(RoutineFixture, RoutineMayDeactivateItsOwnEntity) {
    // A running coroutine cannot have its frame destroyed under it, so ending it has to wait for
    // its next suspension. The statement after SetActive still runs, the one after the following
    // wait does not.
    host.StartRoutine(host.DeactivateSelf());
    driver.Step(3);
    EXPECT_TRUE(host.afterDeactivate);
    EXPECT_FALSE(host.neverReached);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, NestedRoutineGoesThroughTheScheduler) {
    host.StartRoutine(host.Parent());
    EXPECT_THAT(rec.events,
                ElementsAre("parent starts child", "child runs at once", "parent waits"));
    rec.Clear();
    // Long enough for the child's 0.1 s wait to end and for the parent to be resumed after it.
    driver.RunFor(0.2);
    std::vector<std::string> mine;
    // The host's own hooks record on each frame; only the routines' events matter here.
    for (auto& e : rec.events)
        if (e != "Update" && e != "Late") mine.push_back(e);
    EXPECT_THAT(mine, ElementsAre("child done", "parent resumed"));
}

TEST_F(RoutineFixture, RoutineStartedOnAnotherComponentBelongsToIt) {
    Entity& other = scene.CreateEntity("owner");
    Host& owner = other.AddComponent<Host>(&rec);
    // Ownership follows the component StartRoutine is called on, not the object whose member
    // function is the coroutine.
    owner.StartRoutine(host.Forever(&live));  // host's code, owner's routine
    entity.SetActive(false);
    EXPECT_EQ(live, 1) << "the starter's deactivation does not end it";
    other.SetActive(false);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineFixture, StartOnInactiveEntityDoesNothingAndFreesTheFrame) {
    std::vector<std::string> logged;
    // The sink captures a local by reference, so the old sink must be back before the test
    // returns.
    LogSink old = SetLogSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    entity.SetActive(false);
    RoutineHandle h = host.StartRoutine(host.Forever(&live));
    SetLogSink(old);
    // A refused start gives an empty handle and one log message.
    EXPECT_FALSE(h);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(RoutineFixture, ExceptionEndsOnlyThatRoutine) {
    std::vector<std::string> logged;
    LogSink old = SetLogSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    host.StartRoutine(host.Throws());
    host.StartRoutine(host.Forever(&live));
    // The first step raises the exception; the second shows that the scheduler keeps working
    // afterwards.
    driver.Step(2);
    SetLogSink(old);
    EXPECT_EQ(live, 1);
    EXPECT_EQ(scene.Routines().Count(), 1u);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], ::testing::HasSubstr("boom"));
}

TEST_F(RoutineFixture, DestroyingTheOwnerEndsItsRoutines) {
    host.StartRoutine(host.Forever(&live));
    scene.Destroy(entity);
    // Destroy only queues the entity, so the routine ends during the next step.
    driver.Step(1);
    EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace kes
