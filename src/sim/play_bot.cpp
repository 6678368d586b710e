#include "sim/play_bot.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "content/world/game_scene.h"
#include "fight/power_up_system.h"
#include "flight/hrac.h"
#include "flight/line.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "progress/saved_keys.h"
#include "screens/ui.h"
#include "sim/finger.h"

namespace kes::sim {

namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.LengthSquared();
    const float t = len2 > 0 ? Clamp01(Dot(p - a, ab) / len2) : 0;
    return Distance(p, a + ab * t);
}

float DistanceTo(const Outline& o, Vec2 p) {
    if (o.circle) return std::max(0.0f, Distance(p, o.center) - o.radius);
    const size_t n = o.points.size();
    if (n < 3) return 1e9f;
    bool pos = false, neg = false;
    float best = 1e9f;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = o.points[i], b = o.points[(i + 1) % n];
        const float c = Cross(b - a, p - a);
        pos |= c > 0;
        neg |= c < 0;
        best = std::min(best, SegmentDistance(p, a, b));
    }
    return pos && neg ? best : 0;  // inside a convex outline when every edge sees it on one side
}

// The outline t seconds on, if it keeps moving as it moved since `before`, dt seconds ago.
Outline Ahead(const Outline& now, const Outline* before, float dt, float t) {
    if (!before || before->circle != now.circle || before->points.size() != now.points.size())
        return now;
    const float k = t / dt;
    Outline o = now;
    o.center = now.center + (now.center - before->center) * k;
    for (size_t i = 0; i < o.points.size(); ++i)
        o.points[i] = now.points[i] + (now.points[i] - before->points[i]) * k;
    return o;
}

// Whether a shot along dir from `from` would pass close to a ship's middle.
bool AimsAtShip(Scene& scene, Vec2 from, Vec2 dir) {
    const Vec2 u = dir.Normalized();
    for (Entity* ship : scene.FindAllWithTag("EnemyShipRodic")) {
        const Vec2 to = ship->Position().XY() - from;
        if (Dot(to, u) <= 0) continue;
        if (std::fabs(Cross(u, to)) < 0.35f) return true;
    }
    return false;
}

// The obstacles as they stand now, by entity.
std::unordered_map<uint64_t, Outline> Hazards(Scene& scene) {
    std::unordered_map<uint64_t, Outline> out;
    for (Entity* e : scene.FindAllWithTag("Prekazka")) {
        if (!e->ActiveInHierarchy()) continue;
        auto* c = e->GetComponent<Collider2D>();
        if (!c || !c->Enabled()) continue;
        const ColliderShape s = c->Shape();
        Outline o;
        if (s.circle) {
            const Vec3 scale = e->LossyScale();
            o.circle = true;
            o.center = e->TransformPoint(Vec3{s.center, 0}).XY();
            o.radius = s.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        } else {
            for (int i = 0; i < s.count; ++i)
                o.points.push_back(
                    e->TransformPoint(Vec3{s.points[static_cast<size_t>(i)], 0}).XY());
        }
        out.emplace(e->Serial(), std::move(o));
    }
    return out;
}

bool Shown(Scene& scene, const char* binding) {
    return FindBoundControl(scene, binding) != nullptr;
}

// The bot buys what it plays with when it runs low.
void TopUp(Store& store, const char* key, int low, int fill) {
    if (store.GetInt(key) < low) store.SetInt(key, fill);
}

}  // namespace

bool PlayBot::PathLooksClear(Vec2 from, Vec2 d, float clearance) const {
    constexpr int kSamples = 24;
    constexpr float kFrame = 1.0f / 60;
    for (int i = 1; i <= kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        const Vec2 p = from + d * t;
        for (const auto& [id, now] : seenNow_) {
            const auto before = seen_.find(id);
            const Outline* was = before == seen_.end() ? nullptr : &before->second;
            if (DistanceTo(Ahead(now, was, kFrame, t), p) < clearance) return false;
        }
    }
    return true;
}

void PlayBot::Reset() {
    seen_.clear();
    seenNow_.clear();
    menuActAt_ = -1;
    roundOverSeen_ = false;
    roundOverActAt_ = -1;
    quickBack_ = false;
    backPressed_ = false;
    plan_ = Plan::None;
    offerSeen_ = false;
    powerUpAt_ = -1;
    nextPlanAt_ = 0;
}

void PlayBot::Act(Scene& scene, const GameScene& game, Store& store) {
    now_ = scene.Time();
    UI& ui = *game.manager->GetComponent<UI>();
    if (ui.VMenu()) {
        Menu(scene, store);
    } else if (ui.GameOver()) {
        RoundOver(scene, game, store);
    } else {
        roundOverSeen_ = false;
        Round(scene, game);
    }
}

void PlayBot::Menu(Scene& scene, Store& store) {
    roundOverSeen_ = false;
    plan_ = Plan::None;
    offerSeen_ = false;
    powerUpAt_ = -1;
    if (menuActAt_ < 0) menuActAt_ = Later(0.3f, 1.5f);
    if (now_ < menuActAt_) return;
    menuActAt_ = -1;
    if (FingerPress(scene, "UI.StarterPackClose")) return;
    if (FingerPress(scene, "UI.ZavritQuitDialog")) return;
    // Whatever the menu shows is pressed, as a player would.
    if (Shown(scene, "Hrac.Continue") && Chance(0.5f)) {
        if (FingerPress(scene, "Hrac.Continue")) ++actions_.menuContinues;
        return;
    }
    if (Chance(0.05f)) {
        Input::Of(scene).PushBack();  // the quit dialog, cancelled at the next look
        ++actions_.backKeys;
        return;
    }
    if (skill_.stockUp) {
        TopUp(store, "PocetRobotu", 100, 2000);
        TopUp(store, "PocetEMP", 3, 30);
        TopUp(store, "PocetWarpu", 3, 30);
    }
    if (FingerPress(scene, "UI.StartGame")) {
        ++actions_.plays;
        continuesThisRound_ = 0;
        // Some rounds are played to the last robot, so the run reaches the late stages.
        determined_ = Chance(0.35f);
    }
}

void PlayBot::RoundOver(Scene& scene, const GameScene& game, const Store& store) {
    plan_ = Plan::None;
    if (!roundOverSeen_) {
        roundOverSeen_ = true;
        quickBack_ = !determined_ && Chance(0.12f);
        backPressed_ = false;
        roundOverActAt_ = quickBack_ ? Later(0.0f, 0.2f) : -1;
    }
    if (quickBack_) {
        // Back at once, before the game-over screen shows, then MENU on the dialog.
        if (now_ < roundOverActAt_) return;
        if (!backPressed_) {
            Input::Of(scene).PushBack();
            ++actions_.backKeys;
            ++actions_.quickBacks;
            backPressed_ = true;
            roundOverActAt_ = Later(0.03f, 0.15f);
            return;
        }
        quickBack_ = false;
        roundOverActAt_ = -1;
        if (FingerPress(scene, "UI.RestartGame")) ++actions_.menuReturns;
        return;
    }
    if (!Shown(scene, "UI.RestartGame")) return;  // the screen is not up yet
    if (roundOverActAt_ < 0) roundOverActAt_ = Later(0.3f, 1.5f);
    if (now_ < roundOverActAt_) return;
    roundOverActAt_ = -1;
    if (Shown(scene, "UI.ZavritBackToMenuDialog")) {
        if (Chance(0.75f)) {
            if (FingerPress(scene, "UI.RestartGame")) ++actions_.menuReturns;
        } else {
            FingerPress(scene, "UI.ZavritBackToMenuDialog");
        }
        return;
    }
    const float keepGoing =
        determined_ ? 0.98f
                    : std::max(0.25f, 0.85f - 0.04f * static_cast<float>(continuesThisRound_));
    // A player who reads the price beside the control does not press it without the robots.
    const bool canPay = skill_.stockUp || Get(store, keys::PocetRobotu) >=
                                              game.rocket->GetComponent<Hrac>()->PocetPokracovani();
    if (Shown(scene, "Hrac.Continue") && canPay && Chance(keepGoing)) {
        if (FingerPress(scene, "Hrac.Continue")) {
            ++actions_.continues;
            ++continuesThisRound_;
        }
        return;
    }
    if (Chance(0.35f)) {
        Input::Of(scene).PushBack();  // the back-to-menu dialog
        ++actions_.backKeys;
        return;
    }
    if (FingerPress(scene, "UI.RestartGame")) ++actions_.menuReturns;
}

void PlayBot::PowerUp(Scene& scene, const GameScene& game) {
    auto& power = *game.rocket->GetComponent<PowerUpSystem>();
    // Looked at every frame: the button's own switch first, which rules it out cheaply most of
    // the time, before the search of every shown control.
    const Button* button = power.tlacitko.Get();
    const bool live = button && button->Interactable() && button->GetEntity().ActiveInHierarchy();
    if (!live || !Shown(scene, "PowerUpSystem.Tlacitko")) {
        offerSeen_ = false;
        powerUpAt_ = -1;
        return;
    }
    const bool warp = power.StartPowerUp();
    if (!offerSeen_) {
        offerSeen_ = true;
        if (Chance(warp ? 0.5f : 0.35f)) powerUpAt_ = warp ? Later(0.1f, 0.9f) : Later(0.0f, 2.5f);
    }
    if (powerUpAt_ < 0 || now_ < powerUpAt_) return;
    powerUpAt_ = -1;
    if (FingerPress(scene, "PowerUpSystem.Tlacitko"))
        ++(warp ? actions_.warpPresses : actions_.empPresses);
}

void PlayBot::Tap(Scene& scene, const GameScene& game, bool wellTimed) {
    ++actions_.taps;
    actions_.wellTimed += wellTimed;
    FingerTap(scene);
    // Now and then the EMP right after a shot, while that shot may still miss.
    if (scene.FindWithTag("EnemyShipRodic") && offerSeen_ && powerUpAt_ < 0 &&
        !game.rocket->GetComponent<PowerUpSystem>()->StartPowerUp() && Chance(0.25f))
        powerUpAt_ = Later(0.05f, 0.4f);
}

void PlayBot::Round(Scene& scene, const GameScene& game) {
    Entity& rocket = *game.rocket;
    if (!rocket.ActiveSelf()) {
        plan_ = Plan::None;
        return;
    }
    PowerUp(scene, game);
    // The eye takes in the obstacles every frame, to see how they move.
    seen_ = std::move(seenNow_);
    seenNow_ = Hazards(scene);
    auto& hrac = *rocket.GetComponent<Hrac>();
    auto& line = *rocket.GetComponent<Line>();
    const Vec2 velocity = rocket.GetComponent<Rigidbody2D>()->Velocity();
    const bool resting = velocity == Vec2{} && line.Aktivni() && !hrac.pritah2;
    if (!resting) {
        plan_ = Plan::None;
        if (Chance(0.004f)) Tap(scene, game, false);  // an impatient tap in flight
        return;
    }
    // A warp start about to be pressed waits for no tap.
    if (powerUpAt_ >= 0 && rocket.GetComponent<PowerUpSystem>()->StartPowerUp()) return;
    const bool fight = scene.FindWithTag("EnemyShipRodic") != nullptr;
    if (plan_ == Plan::None) {
        if (now_ < nextPlanAt_) return;
        wellTimed_ = false;
        if (Chance(skill_.careful)) {
            plan_ = Plan::Careful;
            giveUpAt_ = Later(skill_.patienceLo, skill_.patienceHi);
        } else {
            plan_ = Plan::Careless;
            tapAt_ = Later(skill_.carelessLo, skill_.carelessHi);
        }
    }
    if (plan_ == Plan::Careful) {
        const Vec2 from = rocket.Position().XY();
        const Vec2 aim = from - line.pozice->Position().XY();
        const float radius =
            rocket.GetComponent<CircleCollider2D>()->Radius() * std::fabs(rocket.LossyScale().x);
        const bool good =
            fight ? AimsAtShip(scene, from, aim)
                  : PathLooksClear(from, aim * hrac.rychlost, radius + skill_.clearance);
        if (good || now_ >= giveUpAt_) {
            wellTimed_ = good;
            plan_ = Plan::Careless;
            tapAt_ = Later(0.0f, skill_.reaction);  // reaction time
        }
    }
    if (plan_ == Plan::Careless && now_ >= tapAt_) {
        Tap(scene, game, wellTimed_);
        plan_ = Plan::None;
        // Shots in a fight come at a player's pace, not at every frame the aim allows.
        nextPlanAt_ = fight ? Later(0.25f, 0.7f) : now_;
    }
}

}  // namespace kes::sim
