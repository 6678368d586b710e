// Pictures of experience and of the game service, drawn by code in the interface's style:
// the seven rank insignia, the menu's achievements and leaderboards buttons, the achievement
// medals, the experience bar and the sparkles of the bar and the level-up.
//
// Like ui_art, every look is made once per process and shared.
#pragma once

#include <memory>

#include "platform/render/picture.h"

namespace kes::progress_art {

inline constexpr int kRanks = 7;
// Rank insignia, lowest first: one, two and three chevrons in bronze and silver, one to three
// stars in gold, and a winged star for the highest rank. Indexes outside 0..6 are clamped.
std::shared_ptr<Sprite> Rank(int index);
// The round plate every insignia sits on.
std::shared_ptr<Sprite> RankPlate();
// Menu buttons: a trophy (achievements) and a podium (leaderboards) on the settings' discs.
std::shared_ptr<Sprite> Trophy();
std::shared_ptr<Sprite> Podium();
// A small game pad: the game service's sign-in.
std::shared_ptr<Sprite> GamePad();
// An achievement's medal: gold with a check once unlocked, a dim medal with a lock before.
std::shared_ptr<Sprite> Medal(bool unlocked);
// A leaderboard's emblem: the best score's flag, the level's chevron, the planets' globe.
enum class Board { Score, Level, Planets };
std::shared_ptr<Sprite> BoardIcon(Board board);
// The experience bar: a vertical gradient that stretches sideways without bending.
std::shared_ptr<Sprite> BarFill();
// A soft round spark for particles.
std::shared_ptr<Sprite> Spark();
// A ring of rays behind the level-up text.
std::shared_ptr<Sprite> LevelUpGlow();

}  // namespace kes::progress_art
