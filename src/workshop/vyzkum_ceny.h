// The laboratory's prices and effects as the economy's table gives them: the screens show them,
// the purchases take them and the tests read them from here.
#pragma once

#include <algorithm>

#include "progress/economy.h"

namespace kes::vyzkum {

// An upgrade's level L: what the step from L to L + 1 costs (all three at once) and what level
// L gives (stars per star collected, or the experience multiplier). The last level has no next
// step, and costs nothing.
struct Uroven {
    int stars = 0, aurus = 0, antimon = 0;
    int ucinek = 1;
};

inline constexpr int kMaxUroven = EconomyTable::kUpgradeSteps;

// A stored level held to 0 .. kMaxUroven, so a damaged one never indexes past the table.
constexpr int OmezUroven(int stored) {
    return std::clamp(stored, 0, kMaxUroven);
}

// The row of an upgrade's table for a level (held to the table first).
inline Uroven Radek(const EconomyTable::Upgrade& upgrade, int level) {
    const auto l = static_cast<size_t>(OmezUroven(level));
    Uroven row;
    if (l < static_cast<size_t>(kMaxUroven)) {
        row.stars = upgrade.stars[l];
        row.aurus = upgrade.aurus[l];
        row.antimon = upgrade.antimon[l];
    }
    row.ucinek = upgrade.effect[l];
    return row;
}
// The star boost's and the XP boost's rows.
inline Uroven StarBoost(int level) {
    return Radek(Economy().laboratory.starBoost, level);
}
inline Uroven XPBoost(int level) {
    return Radek(Economy().laboratory.xpBoost, level);
}

// Power-ups: the EMP, the warp start and the robot, for aurus and antimon.
using Cena = EconomyTable::PowerUpPrice;
inline const Cena& CenaEMP() {
    return Economy().laboratory.emp;
}
inline const Cena& CenaWarp() {
    return Economy().laboratory.warp;
}
inline const Cena& CenaRobota() {
    return Economy().laboratory.robot;
}

}  // namespace kes::vyzkum
