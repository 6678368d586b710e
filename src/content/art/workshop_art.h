// The pictures of the side screens and the workshop, in the same flat style as ui_art.h:
// menu buttons on discs, the rare currencies, the laboratory's upgrades and pips, the
// materializer machine and the icons of its outcomes.
//
// Icons are square and drawn for widgets of 48 to 160 reference units (the machine for about
// 320), rasterised at twice that. Every look is made once per process and shared.
#pragma once

#include <memory>

#include "platform/render/picture.h"

namespace kes::ui_art {

// The menu's side-screen buttons and the way back, on discs like the settings button.
std::shared_ptr<Sprite> PlanetsButton();
std::shared_ptr<Sprite> LabButton();
std::shared_ptr<Sprite> ShopButton();
std::shared_ptr<Sprite> DailyButton();
std::shared_ptr<Sprite> Back();
// The side screens' backdrop: opaque night from top to bottom, stretched over the view.
std::shared_ptr<Sprite> ScreenBackdrop();
// The shop's: the same night with a spotlight and a pedestal where the shop's camera shows the
// rocket, 0.23 of the view's height from the top (the view centre 2.7 units below the rocket,
// 5 units to the half height).
std::shared_ptr<Sprite> ShopBackdrop();
// The frame round the look in use in the shop: a glowing gold rim, clear inside, drawn at
// exactly width x height (the panels' corners).
std::shared_ptr<Sprite> SelectedFrame(int width, int height);
// The materializer's list of rewards (a disc with a list on it).
std::shared_ptr<Sprite> ListButton();
// A light tick, for switches.
std::shared_ptr<Sprite> Tick();

// The rare currencies: aurus a warm golden gem, antimon a cold violet crystal.
std::shared_ptr<Sprite> Aurus();
std::shared_ptr<Sprite> Antimon();
// The laboratory's two upgrades: more stars per star, more experience per point.
std::shared_ptr<Sprite> CoinUpgrade();
std::shared_ptr<Sprite> XPUpgrade();
// A level pip, lit, and the empty slot it sits in.
std::shared_ptr<Sprite> PipLit();
std::shared_ptr<Sprite> PipSlot();

// The materializer: a ring machine with a glowing core (its button).
std::shared_ptr<Sprite> Materializer();
// Outcome icons: a run that gave nothing, the three jackpots (a burst behind the prize), and a
// ship part (a bolt and plate in the ship's colour, 1 to 3).
std::shared_ptr<Sprite> Failed();
std::shared_ptr<Sprite> StarJackpot();
std::shared_ptr<Sprite> AurusJackpot();
std::shared_ptr<Sprite> AntimonJackpot();
std::shared_ptr<Sprite> ShipPart(int ktera);
// A few stars together (5, 10 and 15 won): one, two and three stars.
std::shared_ptr<Sprite> Stars(int kolik);
// A soft light ray fan, for effects behind a prize; tint it.
std::shared_ptr<Sprite> Rays();

}  // namespace kes::ui_art
