// Experience, levels and ranks: the threshold table, gains that cross levels, both displays fed
// by one gain, the bar run and the level-up effect, and saved values from a damaged store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/headless/headless_driver.h"
#include "platform/render/particle_system.h"
#include "platform/scene/entity.h"
#include "platform/scene/routine_scheduler.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/saved_keys.h"
#include "progress/xp_system.h"
#include "support/log_capture.h"

namespace kes {
namespace {

// One display's widgets.
struct Display {
    Text* xp;
    Text* level;
    Text* next;
    Slider* bar;
    Image* rank;
    // Parent of the rank image, so a change of its height carries the rank along.
    Entity* background;
    Entity* levelUp;
    ParticleSystem* levelUpParticles;
    // Emits while the bar is running to a new value and stops when it arrives, whereas
    // levelUpParticles belongs to the level-up effect.
    ParticleSystem* barParticles;
};

// A test writes its saved values first, then calls Build(), then feeds PridejXP() and steps the
// driver. The order matters because Build() runs the component's start, which reads the store.
class XPsystemTest : public ::testing::Test {
protected:
    XPsystemTest() {
        scene.GetServices().store = &store;
        // At multiplier 1 the amount passed to PridejXP() is the experience gained. Tests about
        // the multiplier overwrite this before Build().
        Set(store, keys::XPMultak, 1);
    }

    // Both displays get the same set of widgets under a root of their own, so one check can be run
    // over either of them.
    Display MakeDisplay(const char* name) {
        Entity& root = scene.CreateEntity(name);
        auto text = [&](const char* n) -> Text& {
            return scene.CreateEntity(n, &root).AddComponent<Text>("", 20.0f, Color::White());
        };
        Display d{};
        d.xp = &text("xp");
        d.level = &text("level");
        d.next = &text("next");
        d.bar = &scene.CreateEntity("bar", &root).AddComponent<Slider>();
        d.background = &scene.CreateEntity("background", &root);
        // The odd x of 7 is there to be preserved: a rank change that wrote a whole new position
        // instead of the height alone would lose it.
        d.background->LocalPosition({7, 0, 0});
        d.rank = &scene.CreateEntity("rank", d.background).AddComponent<Image>();
        d.levelUp = &scene.CreateEntity("levelUp", &root);
        ParticleSettings burst;
        // Neither particle system plays by itself, so emission seen in a test was started by the
        // component.
        burst.looping = false;
        burst.playOnAwake = false;
        d.levelUpParticles = &d.levelUp->AddComponent<ParticleSystem>(burst);
        // Hidden from the start, so finding it active later proves that a level-up showed it.
        d.levelUp->SetActive(false);
        ParticleSettings sparkle;
        sparkle.playOnAwake = false;
        d.barParticles =
            &scene.CreateEntity("sparkle", &root).AddComponent<ParticleSystem>(sparkle);
        return d;
    }

    // Builds the component with both displays and runs its start.
    void Build() {
        menu = MakeDisplay("menu");
        planets = MakeDisplay("planets");
        Entity& manager = scene.CreateEntity("GameManager");
        xp = &manager.AddComponent<XPsystem>();
        // The pictures are all alike, but each rank has its own Sprite object. RankSprite() can
        // therefore tell ranks apart by pointer.
        for (int i = 0; i < XPsystem::kRanks; ++i)
            xp->hodnosti[static_cast<size_t>(i)] =
                std::make_shared<Sprite>(std::make_shared<Picture>(4, 4));
        xp->xpTextMenu = menu.xp;
        xp->levelTextMenu = menu.level;
        xp->nextLevelTextMenu = menu.next;
        xp->xpBarMenu = menu.bar;
        xp->hodnostMenu = menu.rank;
        xp->pozadiHodnosti = menu.background;
        xp->levelUpGO = menu.levelUp;
        xp->levelUPMenu = menu.levelUpParticles;
        xp->startGameParticle = menu.barParticles;
        xp->xpText = planets.xp;
        xp->levelText = planets.level;
        xp->nextLevelText = planets.next;
        xp->xpBar = planets.bar;
        xp->hodnostPlanet = planets.rank;
        xp->pozadiHodnostiPlanet = planets.background;
        xp->levelUpGOPlanets = planets.levelUp;
        xp->levelUPPlanets = planets.levelUpParticles;
        xp->planetsGameParticle = planets.barParticles;
        // The first step runs the start hooks, which already fill the texts and the bar. The
        // widgets have to be wired before it.
        driver.Step();
    }

    // Counts every routine the component owns, not just level-up effects, so tests compare it with
    // a count taken before the gain.
    size_t Effects() { return scene.Routines().CountOwnedBy(*xp); }
    const Sprite* RankSprite(int rank) const {
        return xp->hodnosti[static_cast<size_t>(rank)].get();
    }

    // Declaration order matters here: the driver is built from the scene, and the scene holds a
    // pointer to the store. Destruction runs in reverse, so the store outlives both.
    MemoryStore store;
    Scene scene;
    HeadlessDriver driver{scene};
    XPsystem* xp = nullptr;
    Display menu{}, planets{};
};

TEST_F(XPsystemTest, ThresholdsLevelsAndRanks) {
    // A level runs from mini up to zakladni, and its width grows by 25 each time: level 3 spans
    // 265 - 165 = 100, level 4 spans 390 - 265 = 125. The rank rises every third level and stops
    // at 6, so level 17 has rank 5, while levels 18 and 36 both have rank 6.
    struct Row {
        int level, mini, zakladni, rank;
    };
    // The first rows as the game has always had them, then on past the last rank.
    const Row rows[] = {
        {0, 0, 40, 0},       {1, 40, 90, 0},      {2, 90, 165, 0},     {3, 165, 265, 1},
        {4, 265, 390, 1},    {5, 390, 540, 1},    {6, 540, 715, 2},    {7, 715, 915, 2},
        {8, 915, 1140, 2},   {9, 1140, 1390, 3},  {12, 1965, 2290, 4}, {15, 3015, 3415, 5},
        {17, 3840, 4290, 5}, {18, 4290, 4765, 6}, {24, 7515, 8140, 6}, {36, 16665, 17590, 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        EXPECT_EQ(XPsystem::Prah(r.level), r.zakladni);
        // Level 0 has no level below it to ask for a threshold; its start is simply 0.
        if (r.level > 0) {
            EXPECT_EQ(XPsystem::Prah(r.level - 1), r.mini);
        }
        EXPECT_EQ(XPsystem::Hodnost(r.level), r.rank);
    }

    // Played through: from nothing, each gain to a level's start reaches exactly that level.
    Build();
    EXPECT_EQ(menu.xp->String(), "0 / 40");
    EXPECT_EQ(menu.level->String(), "0");
    EXPECT_EQ(menu.next->String(), "1");
    EXPECT_EQ(menu.rank->GetSprite().get(), RankSprite(0));
    EXPECT_FLOAT_EQ(menu.background->LocalPosition().y, 90);
    EXPECT_FLOAT_EQ(menu.background->LocalPosition().x, 7);  // only the height changes
    EXPECT_FALSE(menu.levelUp->ActiveSelf());
    float total = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        // The gain is the distance from the previous row, so later rows jump several levels at
        // once: from level 9 to 12 it is 1965 - 1140 = 825. The first row asks for a gain of 0,
        // which is ignored, and checks the state left by the start.
        xp->PridejXP(static_cast<float>(r.mini) - total);
        total = static_cast<float>(r.mini);
        EXPECT_EQ(Get(store, keys::lvlXP), r.level);
        EXPECT_EQ(Get(store, keys::mini), r.mini);
        // At level 0 the store still holds 0 for the threshold, although the display and the bar
        // already use 40. The saved value appears with the first level-up.
        EXPECT_EQ(Get(store, keys::zakladni), r.level == 0 ? 0 : r.zakladni);
        EXPECT_EQ(menu.rank->GetSprite().get(), RankSprite(r.rank));
        // The background has two heights: 90 for ranks 0 and 1, 111 from rank 2 on.
        EXPECT_FLOAT_EQ(menu.background->LocalPosition().y, r.rank < 2 ? 90 : 111);
        EXPECT_FLOAT_EQ(planets.background->LocalPosition().y, r.rank < 2 ? 90 : 111);
        EXPECT_EQ(menu.bar->MinValue(), static_cast<float>(r.mini));
        EXPECT_EQ(menu.bar->MaxValue(), static_cast<float>(r.zakladni));
    }
}

TEST_F(XPsystemTest, OneGainCrossingSeveralLevelsStartsOneEffect) {
    Set(store, keys::XPMultak, 4);
    Build();
    // Taken after the start, so whatever routines it left running do not count as effects.
    const size_t before = Effects();
    xp->PridejXP(50);  // 200 experience: past 40, 90 and 165
    EXPECT_FLOAT_EQ(Get(store, keys::XPcka), 200);
    EXPECT_EQ(Get(store, keys::lvlXP), 3);
    EXPECT_EQ(Get(store, keys::mini), 165);
    EXPECT_EQ(Get(store, keys::zakladni), 265);
    EXPECT_EQ(Effects(), before + 1);
    EXPECT_TRUE(menu.levelUp->ActiveSelf());
    EXPECT_TRUE(planets.levelUp->ActiveSelf());
    EXPECT_TRUE(menu.levelUpParticles->IsEmitting());

    // Another level 2 s later makes the effect last 4 s from then, still one effect.
    driver.RunFor(2);
    // 25 x 4 = 100 more makes 300, which lies between 265 and 390 and so gives level 4.
    xp->PridejXP(25);  // 300: past 265
    EXPECT_EQ(Get(store, keys::lvlXP), 4);
    EXPECT_EQ(Effects(), before + 1);
    // Now 5 s after the first level-up. An effect that had kept its first 4 s would be over, so
    // still being active shows the second gain restarted the time.
    driver.RunFor(3);
    EXPECT_TRUE(menu.levelUp->ActiveSelf());
    driver.RunFor(1.1);
    EXPECT_FALSE(menu.levelUp->ActiveSelf());
    EXPECT_FALSE(planets.levelUp->ActiveSelf());
    EXPECT_FALSE(planets.levelUpParticles->IsEmitting());
}

TEST_F(XPsystemTest, ExactlyTheThresholdRaisesTheLevel) {
    Set(store, keys::XPMultak, 4);
    Build();
    // 10 x 4 lands on 40 exactly, so the threshold itself already belongs to the next level.
    xp->PridejXP(10);  // a round of 10 at multiplier 4
    EXPECT_EQ(Get(store, keys::lvlXP), 1);
    EXPECT_EQ(menu.xp->String(), "40 / 90");
    // 40 + 200 = 240 passes 90 and 165 but not 265, hence level 3.
    xp->PridejXP();  // the fixed bonus: 50 x 4 more
    EXPECT_FLOAT_EQ(Get(store, keys::XPcka), 240);
    EXPECT_EQ(Get(store, keys::lvlXP), 3);
}

TEST_F(XPsystemTest, OneGainFeedsBothDisplaysAndBothBarsRunToIt) {
    Set(store, keys::XPMultak, 3);
    Build();
    // One more frame at rest shows that the sparkle stays off while the bar has nowhere to run.
    driver.Step();
    EXPECT_FALSE(menu.barParticles->IsEmitting());
    xp->PridejXP(12.5f);
    for (const Display* d : {&menu, &planets}) {
        // The texts show the new total at once (12.5 x 3 = 37.5); only the bars take time to
        // follow.
        EXPECT_EQ(d->xp->String(), "37.5 / 40");
        EXPECT_EQ(d->level->String(), "0");
        EXPECT_EQ(d->next->String(), "1");
        EXPECT_EQ(d->rank->GetSprite().get(), RankSprite(0));
    }
    EXPECT_TRUE(xp->barAnimace);
    // Two frames are enough to start the bar and too few to finish it, so its value lies strictly
    // between 0 and the total.
    driver.Step(2);
    EXPECT_TRUE(menu.barParticles->IsEmitting());
    EXPECT_TRUE(planets.barParticles->IsEmitting());
    EXPECT_GT(menu.bar->Value(), 0);
    EXPECT_LT(menu.bar->Value(), xp->xp);
    driver.Step(100);
    EXPECT_FALSE(xp->barAnimace);
    EXPECT_FLOAT_EQ(menu.bar->Value(), xp->xp);
    EXPECT_FLOAT_EQ(planets.bar->Value(), xp->xp);
    EXPECT_FALSE(menu.barParticles->IsEmitting());
    EXPECT_FALSE(planets.barParticles->IsEmitting());
}

TEST_F(XPsystemTest, NoGainWithoutAPositiveFiniteAmount) {
    Build();
    // One store serves all four amounts, because a refused gain must leave the saved total at
    // exactly 0.
    for (float bad : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        xp->PridejXP(bad);
        EXPECT_EQ(Get(store, keys::XPcka), 0.0f) << bad;
    }
}

// A round left waiting by a game that closed is credited at the start, times the multiplier,
// and cleared; a waiting score no round could have made (above the best, below 0) is held.
TEST_F(XPsystemTest, AWaitingRoundIsCreditedOnceAtTheStart) {
    // The waiting score is held between 0 and the best before it is multiplied: 500 against a best
    // of 12 counts as 12 x 4 = 48, and -3 counts as 0. Holding a value logs a warning; a plausible
    // score does not.
    struct Case {
        const char* what;
        int waiting, best;
        float xpAfter;
        bool logged;
    } const cases[] = {
        {"a round of 10 at multiplier 4", 10, 12, 40, false},
        {"none waiting", 0, 12, 0, false},
        {"above the best score", 500, 12, 48, true},
        {"below 0", -3, 12, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStore fresh;
        Scene s;
        s.GetServices().store = &fresh;
        fresh.SetInt("XPMultak", 4);
        fresh.SetInt("XPcekajici", c.waiting);
        fresh.SetInt("bestScore", c.best);
        auto& x = s.CreateEntity("GameManager").AddComponent<XPsystem>();
        HeadlessDriver d(s);
        // Has to exist before the step, since the start is what logs.
        test::LogCapture log(LogLevel::Warning);
        d.Step();
        EXPECT_FLOAT_EQ(Get(fresh, keys::XPcka), c.xpAfter);
        EXPECT_FLOAT_EQ(x.xp, c.xpAfter);
        // Cleared in the refused cases too; a score left here would be credited again at the next
        // start.
        EXPECT_EQ(fresh.GetInt("XPcekajici"), 0);
        EXPECT_EQ(!log.lines.empty(), c.logged);
        EXPECT_EQ(Get(fresh, keys::lvlXP), c.xpAfter >= 40 ? 1 : 0);
    }
}

// A damaged or edited store: the game starts, shows something sane, and the next gain works.
TEST_F(XPsystemTest, DamagedSavedValuesAreReadThroughChecks) {
    struct Case {
        const char* what;
        float xpcka;
        int lvl, zakladni, mini, multak;
        float gain;
        int levelAfter;  // after the start and one gain
        float xpAfter;   // saved "XPcka" after the gain
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Experience that cannot be right falls back to the start of the saved level: NaN at level 2
    // becomes 90, and a gain of 5 makes 95. The saved threshold is not believed either: 100
    // experience at level 1 passes the real threshold of 90, so the level becomes 2 even with a
    // gain of 0.
    const Case cases[] = {
        {"experience NaN at level 2", nan, 2, 165, 90, 1, 5, 2, 95},
        {"experience infinite at level 2", inf, 2, 165, 90, 1, 5, 2, 95},
        {"negative experience", -100, 0, 0, 0, 1, 5, 0, 5},
        {"enormous experience", 1e30f, 1, 90, 40, 1, 1, 1, 41},
        {"negative level", 10, -7, 0, 0, 1, 1, 0, 11},
        // Held to the last level, whose start then replaces the experience below it.
        {"enormous level", 10, 2'000'000'000, 0, 0, 1, 1, XPsystem::MaxLevel(),
         static_cast<float>(XPsystem::Prah(XPsystem::MaxLevel() - 1)) + 1},
        {"threshold far below the experience", 100, 1, -2'000'000'000, 40, 1, 0, 2, 100},
        {"threshold far above", 100, 1, 2'000'000'000, 40, 1, 0, 2, 100},
        {"multiplier 9 held to 4", 0, 0, 0, 0, 9, 10, 1, 40},
        {"multiplier -3 held to 1", 0, 0, 0, 0, -3, 10, 0, 10},
        {"the most experience at once", 0, 0, 0, 0, 4, 1e30f, XPsystem::MaxLevel(),
         XPsystem::kMaxXP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStore fresh;
        Scene s;
        s.GetServices().store = &fresh;
        fresh.SetFloat("XPcka", c.xpcka);
        fresh.SetInt("lvlXP", c.lvl);
        fresh.SetInt("zakladni", c.zakladni);
        fresh.SetInt("mini", c.mini);
        fresh.SetInt("XPMultak", c.multak);
        Entity& manager = s.CreateEntity("GameManager");
        auto& x = manager.AddComponent<XPsystem>();
        Entity& effect = s.CreateEntity("levelUp");
        effect.SetActive(false);
        // The only widget wired here, so the start and the gain also have to work without texts,
        // bars or rank images.
        x.levelUpGO = &effect;
        HeadlessDriver d(s);
        test::LogCapture log(LogLevel::Warning);
        d.Step();
        x.PridejXP(c.gain);
        EXPECT_EQ(Get(fresh, keys::lvlXP), c.levelAfter);
        // Even a jump from level 0 to the last level may leave no more than one effect running.
        EXPECT_LE(s.Routines().CountOwnedBy(x), 1u);
        const int level = Get(fresh, keys::lvlXP);
        // At level 0 the store may still hold 0 for the threshold, and the second check would ask
        // for Prah(-1).
        if (level > 0) {
            EXPECT_EQ(Get(fresh, keys::zakladni), XPsystem::Prah(level));
            EXPECT_EQ(Get(fresh, keys::mini), XPsystem::Prah(level - 1));
        }
        if (c.gain > 0) {
            EXPECT_FLOAT_EQ(Get(fresh, keys::XPcka), c.xpAfter);
        }
        EXPECT_TRUE(std::isfinite(x.xp));
        // Levels have caught up with the experience, and this holds at the last level with kMaxXP
        // as well.
        EXPECT_LT(x.xp, static_cast<float>(x.zakladni));
        EXPECT_FALSE(log.lines.empty());
    }
}

}  // namespace
}  // namespace kes
