// Every saved key holding what the game never writes there (its kind's extremes, negatives,
// non-finite floats, a value of another kind, huge or malformed texts) in the store of a player
// who owns a few of everything, then three trips of real play from the menu: a first round that
// only taps, so the starter pack comes on the stocks as stored, then two that also use the
// power-ups when offered and continue while robots last. The game must not crash or trip a
// sanitizer, and no count may be saved or shown below 0 nor a float saved non-finite.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "fight/power_up_system.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/text_label.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "progress/saved_keys.h"
#include "support/finger.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

struct BadValue {
    const char* label;
    StoreValue value;
};

std::vector<BadValue> BadValuesOf(KeyKind kind) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    switch (kind) {
        case KeyKind::Int:
            return {{"IntMax", kMax}, {"IntMin", kMin}, {"MinusOne", -1},
                    {"AFloat", 2.5f}, {"ANan", kNan},   {"AText", std::string("12")}};
        case KeyKind::Float:
            return {{"FloatMax", FLT_MAX},
                    {"Lowest", -FLT_MAX},
                    {"Nan", kNan},
                    {"Inf", kInf},
                    {"MinusInf", -kInf},
                    {"MinusOne", -1.0f},
                    {"Denormal", std::numeric_limits<float>::denorm_min()},
                    {"AnInt", kMax},
                    {"AText", std::string("nan")}};
        case KeyKind::Text:
            return {{"Long", std::string(64 * 1024, '7')},
                    {"BadUtf8", std::string("\xff\xfe\xc0\x80")},
                    {"WithNul", std::string("1\0-2", 4)},
                    {"NotADate", std::string("99/99/9999 99:99:99")},
                    {"AnInt", kMin},
                    {"ANan", kNan}};
    }
    return {};
}

struct Case {
    SavedKeyInfo key;
    BadValue bad;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.key.name << " = " << c.bad.label;
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const SavedKeyInfo& key : AllSavedKeys())
        for (const BadValue& bad : BadValuesOf(key.kind)) cases.push_back({key, bad});
    return cases;
}

bool IsCount(const SavedKeyInfo& key) {
    return key.kind == KeyKind::Int && key.range == IntRange::Count;
}

// A minus sign before a digit: a negative number on screen.
bool ShowsNegative(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '-' && std::isdigit(static_cast<unsigned char>(text[i + 1]))) return true;
    return false;
}

class BadValuesTest : public test::GameFixture, public ::testing::WithParamInterface<Case> {
protected:
    // A player past the tutorial with robots for continues and power-ups for the dialog; the
    // starter pack not yet given, so the first return to the menu adds to every stock.
    void Seed() {
        test::PastFirstLaunch(store);
        store.SetInt("Tu", 1);
        store.SetInt("stars", 40);
        store.SetInt("PocetRobotu", 50);
        store.SetInt("PocetEMP", 5);
        store.SetInt("PocetWarpu", 5);
        store.SetInt("LevelCoinUpgradu", 2);
        store.SetFloat("XPcka", 120.5f);
        const Case& c = GetParam();
        const std::string name(c.key.name);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int32_t>)
                    store.SetInt(name, v);
                else if constexpr (std::is_same_v<T, float>)
                    store.SetFloat(name, v);
                else
                    store.SetString(name, v);
            },
            c.bad.value);
    }

    // The seeded key, as long as nothing but the test has written it.
    bool StillSeeded(std::string_view name) const {
        if (name != GetParam().key.name) return false;
        const StoreValue* now = store.Find(name);
        if (!now || now->index() != GetParam().bad.value.index()) return false;
        if (const auto* f = std::get_if<float>(now))
            return std::bit_cast<uint32_t>(*f) ==
                   std::bit_cast<uint32_t>(std::get<float>(GetParam().bad.value));
        return *now == GetParam().bad.value;
    }

    // One failure per fault (the same fault is seen again at every check).
    void Fail(const std::string& fault, const std::string& detail) {
        if (failures_.insert(fault).second) ADD_FAILURE() << fault << ": " << detail;
    }

    // What the store holds and what the screens show, after every few frames.
    void Check() {
        for (const SavedKeyInfo& key : AllSavedKeys()) {
            const StoreValue* v = store.Find(key.name);
            if (!v || StillSeeded(key.name)) continue;
            if (const auto* i = std::get_if<int32_t>(v); i && IsCount(key) && *i < 0)
                Fail("saved '" + std::string(key.name) + "' below 0", std::to_string(*i));
            if (const auto* f = std::get_if<float>(v); f && !std::isfinite(*f))
                Fail("saved '" + std::string(key.name) + "' non-finite", std::to_string(*f));
        }
        if (odmeny().Star < 0) Fail("star balance below 0", std::to_string(odmeny().Star));
        for (Entity* e : scene.AllEntities()) {
            if (!e->ActiveInHierarchy()) continue;
            if (auto* t = e->GetComponent<Text>(); t && ShowsNegative(t->String()))
                Fail("negative number on " + e->Name(), t->String());
            if (auto* l = e->GetComponent<TextLabel>(); l && ShowsNegative(l->Text()))
                Fail("negative number on " + e->Name(), l->Text());
        }
        const bool ships = !scene.FindAllWithTag("EnemyShipRodic").empty();
        if (ships && !inFight_) ++fights_;
        inFight_ = ships;
        best_ = std::max(best_, score().GetScore());
    }

    void Step() {
        driver.Step();
        if (++frames_ % 10 == 0) Check();
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Step();
    }

    // A hazard where the rocket is, for a round that has lasted long enough.
    void Crash() {
        Entity& wall = scene.CreateEntity("wall");
        wall.Tag("Prekazka");
        wall.Position(rocket().Position());
        wall.AddComponent<CircleCollider2D>(0.5f);
        Step();
        Step();
        scene.Destroy(wall);
    }

    // From the menu into a round and back: taps while the gate is open, each after a random
    // pause so the aim is caught at many angles; unless `plain`, the power-up when offered and a
    // continue at game over while robots last (ten at most); then the menu.
    void Trip(std::mt19937& rng, bool plain) {
        // A consent or tutorial key read as absent brings back the first launch's dialogs,
        // which a player accepts and closes.
        for (const char* first : {"GDPR.Accept", "UI.TutorialButton"}) {
            if (!FindBoundControl(scene, first)) continue;
            test::FingerPress(scene, first);
            Run(0.1);
        }
        if (FindBoundControl(scene, "UI.StarterPackClose"))
            test::FingerPress(scene, "UI.StarterPackClose");
        Run(0.6);
        ASSERT_TRUE(test::FingerPress(scene, "UI.StartGame"));
        auto& power = *rocket().GetComponent<PowerUpSystem>();
        int pause = 0, continues = 0;
        constexpr int kRoundFrames = 60 * 60;
        for (int f = 0; f < 2 * kRoundFrames; ++f) {
            if (f == kRoundFrames && !ui().GameOver() && rocket().ActiveSelf()) Crash();
            if (!plain && ui().GameOver() && FindBoundControl(scene, "Hrac.Continue") &&
                continues < 10) {
                test::FingerPress(scene, "Hrac.Continue");
                ++continues;
                ++continues_;
            } else if (ui().GameOver() && FindBoundControl(scene, "UI.RestartGame")) {
                test::FingerPress(scene, "UI.RestartGame");
                Run(0.6);
                return;
            } else if (!plain && power.otevreno &&
                       FindBoundControl(scene, "PowerUpSystem.Tlacitko")) {
                ++(power.StartPowerUp() ? warps_ : emps_);
                test::FingerPress(scene, "PowerUpSystem.Tlacitko");
            } else if (udalosti().Tlacitko() && --pause <= 0) {
                test::FingerTap(scene);
                pause = std::uniform_int_distribution<int>(1, 40)(rng);
            }
            Step();
        }
        ADD_FAILURE() << "the trip never got back to the menu";
    }

    std::set<std::string> failures_;
    int frames_ = 0, fights_ = 0, emps_ = 0, warps_ = 0, continues_ = 0, best_ = 0;
    bool inFight_ = false;
};

TEST_P(BadValuesTest, ThreeTripsOfPlayKeepEveryCountAtZeroOrMore) {
    Seed();
    Build();
    Check();
    std::mt19937 rng(static_cast<uint32_t>(
        std::hash<std::string>{}(std::string(GetParam().key.name) + GetParam().bad.label)));
    for (int trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        Trip(rng, trip == 0);
        if (HasFatalFailure()) return;
    }
    Check();
    RecordProperty("frames", frames_);
    RecordProperty("best", best_);
    RecordProperty("fights", fights_);
    RecordProperty("emps", emps_);
    RecordProperty("warps", warps_);
    RecordProperty("continues", continues_);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, BadValuesTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.key.name) + "_" + param.param.bad.label;
                         });

}  // namespace
}  // namespace kes
