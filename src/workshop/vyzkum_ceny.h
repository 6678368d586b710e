// The laboratory's prices and effects, in one place: the screens show them, the purchases take
// them and the tests read them from here.
#pragma once

#include <algorithm>
#include <array>

namespace kes::vyzkum {

// An upgrade's level L: what the step from L to L + 1 costs (all three at once) and what level
// L gives. The last level has no next step.
struct Uroven {
    int stars, aurus, antimon;
    int multiplikator;  // stars per star collected on the course
    int xpMultak;       // the experience multiplier
};

inline constexpr int kMaxUroven = 4;

// The price of the next step grows by 150 stars and 5 of each rare currency a level; the star
// multiplier is the level + 1, the experience multiplier stops at 4.
inline constexpr std::array<Uroven, kMaxUroven + 1> kUrovne = {{
    {150, 5, 5, 1, 1},
    {300, 10, 10, 2, 2},
    {450, 15, 15, 3, 3},
    {600, 20, 20, 4, 4},
    {0, 0, 0, 5, 4},
}};

// A stored level held to 0 .. kMaxUroven, so a damaged one never indexes past the table.
constexpr int OmezUroven(int stored) {
    return std::clamp(stored, 0, kMaxUroven);
}
// The table's row for a level (held to the table first).
constexpr const Uroven& Radek(int level) {
    return kUrovne[static_cast<size_t>(OmezUroven(level))];
}

// Power-ups: the EMP and the warp start cost 2 aurus and 1 antimon, a robot 1 aurus.
struct Cena {
    int aurus, antimon;
};
inline constexpr Cena kCenaEMP{2, 1};
inline constexpr Cena kCenaWarp{2, 1};
inline constexpr Cena kCenaRobota{1, 0};

}  // namespace kes::vyzkum
