// The notice of how saving stands, played through the runner on a store whose health a script
// line sets: it opens over the first launch's privacy dialog without getting in its way, closes
// with OK or the back key, and comes back when saving stops and again when it works.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/world/game_scene.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"
#include "platform/ui/text.h"
#include "progress/saved_keys.h"
#include "screens/store_notice.h"
#include "support/first_launch.h"
#include "support/runner_session.h"

namespace kes {
namespace {

using Saving = StoreHealth::Saving;

// A memory store whose health the script sets: `set store.health int N` makes it Saving(N),
// each a change the notice sees. The key itself is stored like any other.
class ScriptedHealthStore final : public Store {
public:
    // Reads and writes go straight to the memory store, so the game's saved values behave as usual
    // and only the health is under the script's control.
    int32_t GetInt(std::string_view key) const override { return values.GetInt(key); }
    float GetFloat(std::string_view key) const override { return values.GetFloat(key); }
    std::string GetString(std::string_view key) const override { return values.GetString(key); }
    void SetInt(std::string_view key, int32_t value) override {
        values.SetInt(key, value);
        // The number is cast without a range check, so a script must give the value of a real
        // Saving state: below, 3 is the stopped state and 0 the working one. Cause and paths keep
        // what they had before.
        if (key == "store.health") {
            health.saving = static_cast<Saving>(value);
            ++health.changes;
        }
    }
    void SetFloat(std::string_view key, float value) override { values.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        values.SetString(key, value);
    }
    // Counts changes to the held values; health.changes is a separate count.
    uint64_t Changes() const override { return values.Changes(); }
    void Commit() override {}
    void Checkpoint() override {}
    std::vector<StoreEntry> Entries() const override { return values.Entries(); }
    // Hands out the live member, so a caller that keeps the reference sees later script changes
    // without asking again.
    const StoreHealth& Health() const override { return health; }

    MemoryStore values;
    // Public so that a test can set the starting health before Play builds the scene.
    StoreHealth health;
};

// One launch of the game with everything it runs on. The services point at these members, and the
// tests read the store, device and shownTitle after Play. Play does not clear shownTitle, so each
// case takes a fresh NoticeRun.
struct NoticeRun {
    ScriptedHealthStore store;
    ManualClock clock{DefaultRunnerStart()};
    SeededRandom random{kDefaultRunnerSeed};
    ScriptDevice device{false};
    std::ostringstream out, err;
    // What the notice showed on the last frame: its title, or "" when closed.
    std::string shownTitle;

    RunResult Play(const std::string& script) {
        RunnerOptions options;
        // The title is copied out here because the scene is reachable only inside this callback. A
        // missing entity, a missing component and a closed notice all leave shownTitle empty.
        options.finish = [this](Scene& scene) {
            Entity* holder = scene.Find("StoreNotice");
            const StoreNotice* notice = holder ? holder->GetComponent<StoreNotice>() : nullptr;
            if (notice && notice->Shown()) shownTitle = notice->title.Get()->String();
            return true;
        };
        return RunScript(
            test::Parsed(script), [](Scene& scene) { BuildGameScene(scene); },
            RunnerServices{&store, &clock, &random, &device}, options, out, err);
    }
};

TEST(StoreNotice, OpensOverTheFirstLaunchWithoutHoldingUpThePrivacyDialog) {
    // The dialog's switch and accept control work under the open notice; the back key then
    // closes the notice, not the dialog's hold on it.
    const std::string throughTheDialog =
        "wait 0.5\ntap 116 510\nwait 0.2\npress GDPR.Accept\nwait 0.5\n";
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "then the back key" : "the notice left open");
        NoticeRun run;
        // Set before Play, so the notice is due from launch without a script line.
        run.store.health = {Saving::ReadOnly, StoreHealth::Cause::NotWritable, "/data/kestrilo.db",
                            "", 1};
        const RunResult result = run.Play(throughTheDialog + (back ? "back\nwait 0.2\n" : ""));
        ASSERT_EQ(result.exitCode, 0) << run.err.str();
        // The accept press has been recorded, with analytics left off after the tap on the switch.
        EXPECT_EQ(Get(run.store, keys::PersonalizaceDialog), 1);
        EXPECT_EQ(Get(run.store, keys::FireBaseAnalytika), 0);
        EXPECT_EQ(run.shownTitle, back ? "" : "SAVING IS OFF");
        // A back press held by the consent dialog vibrates the device, so 0 means none was taken
        // that way.
        EXPECT_EQ(run.device.Vibrations(), 0);
    }
}

TEST(StoreNotice, ComesBackWhenSavingStopsAndAgainWhenItWorks) {
    // Each script is a launch of its own, with waits that give the notice frames to see a change.
    // In the last one, saving works again while the first notice is still open, and a single back
    // press must leave nothing showing.
    const struct {
        const char* name;
        const char* script;
        const char* shown;
    } cases[] = {
        {"saving works: nothing to say", "wait 0.3\n", ""},
        {"saving stops", "wait 0.3\nset store.health int 3\nwait 0.2\n", "SAVING HAS STOPPED"},
        {"closed with OK",
         "wait 0.3\nset store.health int 3\nwait 0.2\npress StoreNotice.Ok\nwait 0.2\n", ""},
        {"saving works again after it was closed",
         "wait 0.3\nset store.health int 3\nwait 0.2\npress StoreNotice.Ok\n"
         "set store.health int 0\nwait 0.2\n",
         "SAVING WORKS AGAIN"},
        {"closed with the back key",
         "wait 0.3\nset store.health int 3\nwait 0.2\nset store.health int 0\nwait 0.2\nback\n"
         "wait 0.2\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NoticeRun run;
        // The prefix puts the first launch behind the player, so only the notice is in play. It is
        // made a string first because c.script is a plain character pointer.
        const RunResult result = run.Play(std::string(test::kPastFirstLaunch) + c.script);
        ASSERT_EQ(result.exitCode, 0) << run.err.str();
        EXPECT_EQ(run.shownTitle, c.shown);
        EXPECT_EQ(run.device.Vibrations(), 0);
    }
}

// Calls StoreNoticeFor directly, without a scene. The text depends on the state before as well as
// the present one: On after Stalled reports that saving works again, while On after On with a
// moved file announces a new saved game.
TEST(StoreNotice, SaysWhatHappenedWhetherProgressIsKeptAndWhereACopyWent) {
    using Cause = StoreHealth::Cause;
    // A long path on purpose: the last case expects its message to break the line after the final
    // slash, with the file name whole on the next line.
    const std::string moved = "/home/player/.local/share/kestrilo/kestrilo.db.damaged-20270102-1";
    const struct {
        StoreHealth health;
        Saving before;
        const char* title;
        const char* mentions;
    } cases[] = {
        {{Saving::ReadOnly, Cause::NotWritable, "/data/kestrilo.db", "", 1},
         Saving::On,
         "SAVING IS OFF",
         "cannot be written to"},
        {{Saving::ReadOnly, Cause::DiskFull, "/data/kestrilo.db", "", 1},
         Saving::On,
         "SAVING IS OFF",
         "kept until the game closes, not after"},
        {{Saving::Off, Cause::NotWritable, "/data/kestrilo.db", moved, 1},
         Saving::On,
         "SAVING IS OFF",
         "kestrilo.db.damaged-20270102-1"},
        {{Saving::Off, Cause::NewerGame, "/data/kestrilo.db", "", 1},
         Saving::On,
         "SAVING IS OFF",
         "newer version"},
        {{Saving::Stalled, Cause::DiskFull, "/data/kestrilo.db", "", 2},
         Saving::On,
         "SAVING HAS STOPPED",
         "the disk is full"},
        {{Saving::On, Cause::None, "/data/kestrilo.db", "", 3},
         Saving::Stalled,
         "SAVING WORKS AGAIN",
         "saved"},
        {{Saving::On, Cause::None, "/data/kestrilo.db", moved, 1},
         Saving::On,
         "NEW SAVED GAME",
         "/home/player/.local/share/kestrilo/\nkestrilo.db.damaged-20270102-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto text = StoreNoticeFor(c.health, c.before);
        // Must stop the test when there is no notice, since the next lines dereference the result.
        ASSERT_TRUE(text);
        EXPECT_EQ(text->title, c.title);
        EXPECT_NE(text->message.find(c.mentions), std::string::npos) << text->message;
    }
    // Saving worked before and works now, and no file was moved, so there is no notice at all.
    EXPECT_FALSE(StoreNoticeFor({Saving::On, Cause::None, "/data/kestrilo.db", "", 0}, Saving::On));
}

}  // namespace
}  // namespace kes
