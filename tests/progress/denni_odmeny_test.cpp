// The daily rewards through the real scene and a manual clock: the first start, twenty claims a
// day apart (stars, slots, days, ships given once, the icon, the panels, the special last
// reward), the due time to the second, the clock turned back and forward, damaged saved values,
// and what a restart or a quit right after a claim finds in the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "content/world/game_scene.h"
#include "platform/anim/animator.h"
#include "platform/core/date_time.h"
#include "platform/headless/headless_driver.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_committer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/denni_odmeny.h"
#include "progress/saved_keys.h"
#include "support/fake_device.h"
#include "support/finger.h"
#include "support/log_capture.h"
#include "support/scripted_random.h"
#include "workshop/shop.h"

namespace kes {
namespace {

constexpr int64_t kDay = 24 * 60 * 60;
const DateTime kStart = *DateTime::FromCivil(2027, 1, 1, 12, 0, 0);

// The live store of the game, and what its per-frame commits have made durable: what a game
// killed between two frames would find on its next start.
class CommittedStore final : public Store {
public:
    explicit CommittedStore(MemoryStore& live) : live_(live) {}
    int32_t GetInt(std::string_view key) const override { return live_.GetInt(key); }
    float GetFloat(std::string_view key) const override { return live_.GetFloat(key); }
    std::string GetString(std::string_view key) const override { return live_.GetString(key); }
    void SetInt(std::string_view key, int32_t v) override { live_.SetInt(key, v); }
    void SetFloat(std::string_view key, float v) override { live_.SetFloat(key, v); }
    void SetString(std::string_view key, std::string_view v) override { live_.SetString(key, v); }
    uint64_t Changes() const override { return live_.Changes(); }
    void Commit() override {
        durable = MemoryStore();
        for (const StoreEntry& e : live_.Entries()) {
            if (auto* i = std::get_if<int32_t>(&e.value)) durable.SetInt(e.key, *i);
            if (auto* f = std::get_if<float>(&e.value)) durable.SetFloat(e.key, *f);
            if (auto* s = std::get_if<std::string>(&e.value)) durable.SetString(e.key, *s);
        }
    }
    void Checkpoint() override { Commit(); }
    std::vector<StoreEntry> Entries() const override { return live_.Entries(); }

    MemoryStore durable;

private:
    MemoryStore& live_;
};

// The real game on a store of its own, with the menu free to use and a finger on its controls.
struct DailyGame {
    explicit DailyGame(Store* saved = nullptr) {
        random.FallBackToSeed(7);
        for (const char* key : {"Tu", "PersonalizaceDialog", "tutorialek", "TutorialRank"})
            store.SetInt(key, 1);
        saved_ = saved ? saved : &store;
        scene.GetServices() = Services{&random, &clock, saved_, &device};
    }
    // Builds the scene and runs its first frame, so every Start hook has read the store.
    void Build() {
        game = BuildGameScene(scene);
        driver.Step();
    }

    DenniOdmeny& daily() { return *game.manager->GetComponent<DenniOdmeny>(); }
    std::string Label() { return daily().text->String(); }
    bool Open() { return daily().animator->GetBool("DailyRewardOpen"); }
    bool Shows(const EntityRef& e) { return e && e->ActiveInHierarchy(); }
    int Lit() {
        return static_cast<int>(std::count_if(daily().bg.begin(), daily().bg.end(),
                                              [](const EntityRef& e) { return e->ActiveSelf(); }));
    }
    // Whether exactly the first d day cells show as claimed.
    bool DaysShown(int d) {
        for (int i = 1; i <= DenniOdmeny::kDny; ++i) {
            const Color want = i % 5 == 0 ? daily().denLode : daily().den;
            if ((daily().dny[static_cast<size_t>(i - 1)]->GetColor() == want) != (i <= d))
                return false;
        }
        return true;
    }
    int Icon() {
        for (size_t k = 0; k < 3; ++k)
            if (daily().icona->GetSprite() == daily().ikonyLodi[k]) return static_cast<int>(k);
        return -1;
    }
    // The finger on a control, delivered (and acted on) in the next frame; false when it does
    // not reach the control.
    bool Touch(const char* control) {
        if (!test::FingerPress(scene, control)) return false;
        driver.Step();
        return true;
    }
    // The menu's button: a claim, when one is due, is made in that frame.
    bool Press() { return Touch("UI.DailyReward"); }
    bool CloseScreen() { return Touch("DenniOdmeny.Close"); }
    int Stars() { return saved_->GetInt("stars"); }

    ScriptedRandom random;
    ManualClock clock{kStart};
    MemoryStore store;
    FakeDevice device;
    Scene scene;
    HeadlessDriver driver{scene};
    GameScene game;

private:
    Store* saved_ = nullptr;
};

TEST(DenniOdmeny, FirstStartHasTheRewardDueAndNothingClaimed) {
    DailyGame g;
    g.Build();
    g.driver.Step();
    EXPECT_TRUE(g.daily().Pripraveno());
    EXPECT_EQ(g.Label(), "Daily Reward");
    EXPECT_TRUE(g.Open());
    EXPECT_EQ(g.Lit(), 0);
    EXPECT_TRUE(g.DaysShown(0));
    EXPECT_EQ(g.Icon(), 0);
    EXPECT_TRUE(g.daily().lodeOdmena->ActiveSelf());
    EXPECT_FALSE(g.daily().ostatniOdmeny->ActiveSelf());
    EXPECT_EQ(g.store.GetString("dat"), "");  // nothing written until a claim
}

// Twenty claims, each a day after the last: the strip of five slots cycles, the ship track
// stops at 15 with a ship on days 5, 10 and 15, and from the track's end the fifth slot pays 30
// stars as the special last reward.
TEST(DenniOdmeny, TwentyClaimsADayApart) {
    struct Claim {
        int stars, slot, day, icon, ships;
        bool other;    // the other-rewards panel in place of the ship track
        bool special;  // the special last reward shown
    };
    const Claim claims[] = {
        {10, 1, 1, 0, 0, false, false},  {15, 2, 2, 0, 0, false, false},
        {20, 3, 3, 0, 0, false, false},  {25, 4, 4, 0, 0, false, false},
        {0, 5, 5, 0, 1, false, false},   {10, 1, 6, 1, 1, false, false},
        {15, 2, 7, 1, 1, false, false},  {20, 3, 8, 1, 1, false, false},
        {25, 4, 9, 1, 1, false, false},  {0, 5, 10, 1, 2, false, false},
        {10, 1, 11, 2, 2, false, false}, {15, 2, 12, 2, 2, false, false},
        {20, 3, 13, 2, 2, false, false}, {25, 4, 14, 2, 2, false, false},
        {0, 5, 15, 2, 3, false, false},  {10, 1, 15, 2, 3, true, false},
        {15, 2, 15, 2, 3, true, false},  {20, 3, 15, 2, 3, true, false},
        {25, 4, 15, 2, 3, true, false},  {30, 5, 15, 2, 3, true, true},
    };
    DailyGame g;
    g.Build();
    int n = 0;
    for (const Claim& k : claims) {
        SCOPED_TRACE("claim " + std::to_string(++n));
        const int before = g.Stars();
        ASSERT_TRUE(g.Press());
        // Paid and saved in the claim's own frame.
        EXPECT_EQ(g.Stars() - before, k.stars);
        EXPECT_EQ(g.store.GetInt("odmeny"), k.slot);
        EXPECT_EQ(g.store.GetInt("pocetDni"), k.day);
        EXPECT_EQ(g.store.GetString("dat"), FormatDateTime(g.clock.Now().AddSeconds(kDay)));
        EXPECT_TRUE(g.Shows(g.daily().daily));
        g.driver.Step();
        EXPECT_EQ(g.Label(), "23:59:59");
        EXPECT_FALSE(g.Open());

        // The effect shows on the slot paid (the special reward's on the last one).
        g.driver.RunFor(0.1);
        const Entity& item = *g.daily().polozky[static_cast<size_t>(k.slot - 1)];
        EXPECT_NE(item.FindChild("UiDailyParticle(Clone)"), nullptr);
        EXPECT_EQ(g.daily().animaceUnvitr->GetInteger("Typ"), k.special ? 6 : k.slot);
        g.driver.RunFor(1);
        EXPECT_EQ(g.Lit(), k.slot);
        EXPECT_EQ(g.Shows(g.daily().bgPosledniho), k.special);
        EXPECT_TRUE(g.DaysShown(k.day));
        EXPECT_EQ(g.Icon(), k.icon);
        EXPECT_EQ(g.store.GetInt("PocetDailyLodi"), k.ships);
        for (int ship = 1; ship <= 3; ++ship)
            EXPECT_EQ(g.store.GetInt("d" + std::to_string(ship)), ship <= k.ships ? 1 : 0);
        EXPECT_EQ(g.Shows(g.daily().lodeOdmena), !k.other);
        EXPECT_EQ(g.Shows(g.daily().ostatniOdmeny), k.other);
        // A visit to the shop clears the new-ship marker; only a new ship sets it again.
        EXPECT_EQ(g.store.GetInt("NovaLod"), k.slot == 5 && !k.other ? 1 : 0);
        g.store.SetInt("NovaLod", 0);

        ASSERT_TRUE(g.CloseScreen());
        EXPECT_FALSE(g.Shows(g.daily().daily));
        EXPECT_EQ(item.LocalScale(), (Vec3{1, 1, 1}));
        g.driver.RunFor(5);
        EXPECT_EQ(item.FindChild("UiDailyParticle(Clone)"), nullptr);
        g.clock.Advance(kDay);
    }
    // Each claim on the track reports its day to the achievement: 1 + 2 + ... + 15.
    g.driver.Step();
    EXPECT_EQ(g.store.GetInt("gs.achievement_gamer.steps"), 120);
}

// The reward becomes due at the second written; opening the screen before that claims nothing
// and only shows the screen.
TEST(DenniOdmeny, DueExactlyAtTheTimeWritten) {
    struct Case {
        int64_t offset;  // of the clock from the due time
        bool claimed;
        const char* label;  // on the menu button, before the press
    };
    for (Case k : {Case{-1, false, "00:00:01"}, Case{0, true, "Daily Reward"},
                   Case{1, true, "Daily Reward"}}) {
        SCOPED_TRACE(k.offset);
        DailyGame g;
        g.store.SetString("dat", FormatDateTime(kStart.AddSeconds(-k.offset)));
        g.store.SetInt("odmeny", 1);
        g.store.SetInt("pocetDni", 1);
        g.store.SetInt("stars", 7);
        g.Build();
        g.driver.Step();
        EXPECT_EQ(g.Label(), k.label);
        ASSERT_TRUE(g.Press());
        EXPECT_TRUE(g.Shows(g.daily().daily));
        EXPECT_EQ(g.Stars(), k.claimed ? 7 + 15 : 7);
        EXPECT_EQ(g.store.GetInt("odmeny"), k.claimed ? 2 : 1);
        EXPECT_EQ(g.store.GetInt("pocetDni"), k.claimed ? 2 : 1);
    }
}

// A clock turned back after a claim never locks the reward for longer than one period; a clock
// turned forward makes it due. Both while the game runs and across a restart.
TEST(DenniOdmeny, ClockTurnedBackOrForwardByTwoDays) {
    struct Case {
        int64_t turn;
        bool restart;
        const char* label;
    };
    for (Case k : {Case{-2 * kDay, false, "23:59:59"}, Case{-2 * kDay, true, "23:59:59"},
                   Case{2 * kDay, false, "Daily Reward"}, Case{2 * kDay, true, "Daily Reward"}}) {
        SCOPED_TRACE(std::to_string(k.turn) + (k.restart ? " restart" : ""));
        DailyGame first;
        first.Build();
        ASSERT_TRUE(first.Press());
        ASSERT_TRUE(first.CloseScreen());
        first.clock.Advance(k.turn);
        DailyGame again(&first.store);
        DailyGame& g = k.restart ? again : first;
        g.clock.Set(first.clock.Now());
        test::LogCapture log(LogLevel::Warning);
        if (k.restart) g.Build();
        g.driver.Step(3);
        EXPECT_EQ(g.Label(), k.label);
        Store& saved = first.store;
        if (k.turn < 0) {
            // Brought back once, logged once, and saved so.
            EXPECT_EQ(g.daily().Cil(), g.clock.Now().AddSeconds(kDay));
            EXPECT_EQ(saved.GetString("dat"), FormatDateTime(g.clock.Now().AddSeconds(kDay)));
            EXPECT_EQ(log.lines.size(), 1u);
            g.clock.Advance(kDay - 1);
            g.driver.Step();
            EXPECT_EQ(g.Label(), "00:00:01");
            g.clock.Advance(1);
        }
        g.driver.Step();
        EXPECT_EQ(g.Label(), "Daily Reward");
        EXPECT_TRUE(g.Open());
        const int before = saved.GetInt("stars");
        ASSERT_TRUE(g.Press());
        EXPECT_EQ(saved.GetInt("stars") - before, 15);
        EXPECT_EQ(saved.GetInt("pocetDni"), 2);
    }
}

// Saved values the game cannot have written read as the nearest sound ones: an unreadable due
// time as now, a slot or a day count outside its range held to it, so nothing is indexed
// outside the strip or the track.
TEST(DenniOdmeny, DamagedSavedValuesAreReadAsTheNearestSoundOnes) {
    struct Case {
        const char* dat;
        int odmeny, pocetDni;
        int lit;                // slots lit on start
        int stars, slot, days;  // the claim
    };
    const Case cases[] = {
        {"not a date", 2, 2, 2, 20, 3, 3}, {"13/45/2027 99:00:00", 0, 0, 0, 10, 1, 1},
        {"", 7, 3, 5, 10, 1, 4},    // the strip starts again
        {"", -4, -2, 0, 10, 1, 1},  // negatives read as 0
        {"", 4, 99, 4, 30, 5, 15},  // the track is complete: the special last reward
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.dat) + " " + std::to_string(k.odmeny) + " " +
                     std::to_string(k.pocetDni));
        DailyGame g;
        g.store.SetString("dat", k.dat);
        g.store.SetInt("odmeny", k.odmeny);
        g.store.SetInt("pocetDni", k.pocetDni);
        for (int ship = 1; ship <= 3; ++ship) g.store.SetInt("d" + std::to_string(ship), 1);
        g.Build();
        EXPECT_EQ(g.Lit(), k.lit);
        EXPECT_TRUE(g.daily().Pripraveno());
        ASSERT_TRUE(g.Press());
        EXPECT_EQ(g.Stars(), k.stars);
        EXPECT_EQ(g.store.GetInt("odmeny"), k.slot);
        EXPECT_EQ(g.store.GetInt("pocetDni"), k.days);
        g.driver.RunFor(1.1);
        EXPECT_EQ(g.Lit(), k.slot);
    }
}

// A ship is given when its day is reached, once: a restart, or a claim after it, neither gives
// it again nor announces it again.
TEST(DenniOdmeny, RestartAfterAShipDayGivesNothingAgain) {
    DailyGame g;
    g.store.SetInt("pocetDni", 5);
    g.store.SetInt("odmeny", 5);
    g.store.SetInt("d1", 1);
    g.store.SetInt("PocetDailyLodi", 1);
    g.Build();
    EXPECT_EQ(g.store.GetInt("PocetDailyLodi"), 1);
    EXPECT_EQ(g.store.GetInt("NovaLod"), 0);
    EXPECT_TRUE(g.DaysShown(5));
    ASSERT_TRUE(g.Press());
    EXPECT_EQ(g.store.GetInt("pocetDni"), 6);
    EXPECT_EQ(g.store.GetInt("PocetDailyLodi"), 1);
    EXPECT_EQ(g.store.GetInt("NovaLod"), 0);

    // A day reached without its ship (a save from before the ships) still gets it, once.
    DailyGame older(&g.store);
    g.store.SetInt("pocetDni", 10);
    older.Build();
    EXPECT_EQ(g.store.GetInt("d2"), 1);
    EXPECT_EQ(g.store.GetInt("PocetDailyLodi"), 2);
    EXPECT_EQ(g.store.GetInt("NovaLod"), 1);
}

// The game killed right after the frame of a claim: its next start finds the claim and its
// stars together, and the reward waiting.
TEST(DenniOdmeny, ClaimAndItsStarsSurviveAQuitRightAfterIt) {
    MemoryStore live;
    CommittedStore committed(live);
    DailyGame g(&committed);
    for (const StoreEntry& e : g.store.Entries()) live.SetInt(e.key, std::get<int32_t>(e.value));
    g.scene.AddSystem<StoreCommitter>(committed);
    g.Build();
    ASSERT_TRUE(g.Press());  // the claim's frame, committed at its end

    DailyGame next(&committed.durable);
    next.clock.Advance(60);
    next.Build();
    EXPECT_EQ(committed.durable.GetInt("stars"), 10);
    EXPECT_EQ(committed.durable.GetInt("odmeny"), 1);
    EXPECT_EQ(committed.durable.GetInt("pocetDni"), 1);
    EXPECT_FALSE(next.daily().Pripraveno());
    EXPECT_EQ(next.Label(), "23:59:00");
}

}  // namespace
}  // namespace kes
