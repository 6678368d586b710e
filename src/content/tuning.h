// The values the scene gives the game's components: every speed, size and distance of the
// flight, the course and the fights, in one place, so the feel of a round is tuned here and
// nowhere else. The rules the components keep themselves (which stages are fights, the camera's
// zooms, the length of a flight and of its effects) are in flight/round_rules.h.
//
// How they fit together. A flight lasts exactly one second (rules::kFlightSeconds) and covers
// kMarkerDistance x kLaunchSpeed = 6.5 units along the aim. Each stage stands 4.5 units above
// the landing point and reaches at most kStageHalfHeight above and below its centre, so even at
// the widest aim (cos 30 degrees x 6.5 = 5.6 units up) the rocket lands clear above the stage it
// just passed, with the next one in view. At the stage the rocket's sideways offset is
// 4.5 x tan(aim), up to 2.6 units: about the half width of the view, so every gap the aim can
// reach is on screen. The swing takes 2 pi x 0.55 = 3.5 s, so a player who misses a window
// waits under two seconds for the next pass.
#pragma once

namespace kes::tuning {

// Aim line: phase = clock / kSwingTime (seconds per radian), amplitude in degrees.
inline constexpr float kSwingTime = 0.55f;
inline constexpr float kSwingAmplitude = 30.0f;
// The marker behind the rocket; its distance times the launch speed is the flight length.
inline constexpr float kMarkerDistance = 1.0f;
inline constexpr float kLaunchSpeed = 6.5f;
// The visible aim line's length ahead of the rocket.
inline constexpr float kAimLineLength = 2.2f;
// The rocket's trigger radius: a little inside its picture, so a graze that looks clear is clear.
inline constexpr float kRocketRadius = 0.22f;

// Course: stages reach this far above and below their centre (bars included).
inline constexpr float kStageHalfHeight = 0.55f;
// Hazard bars' thickness.
inline constexpr float kBarThickness = 0.3f;
// The sweeper trails this far below the rocket: below the view even while the camera lags a
// flight at the wide zoom, so nothing visibly vanishes.
inline constexpr float kSweeperOffset = -7.5f;
// Stars on the course are drawn toward a rocket nearby at this speed (the coin bonus stage).
inline constexpr float kStarAttract = 5.0f;

// Background: panel size in world units and the leapfrog trigger's size. The trigger is thin, so
// the leapfrog happens where the panels leave no gap above or below the view; a warp flight that
// passes it with its collider off is caught by the rocket itself (Hrac::Update).
inline constexpr float kPanelWidth = 19.38f;
inline constexpr float kPanelHeight = 25.0f;
inline constexpr float kTriggerWidth = 80.0f;
inline constexpr float kTriggerHeight = 1.0f;

// Parallax dust.
inline constexpr float kDustNearRate = 6.0f;
inline constexpr float kDustFarRate = 10.0f;

// Fights. A shot flies along the launch vector times kShotSpeed (the vector is 1 unit long), so
// it reaches ships 4.5 units ahead in under 0.4 s; ships at the sides stand 2 units out and
// 0.5 lower, about 27 degrees off straight ahead, inside the 30 degree swing but near its slow
// end. With 3 lives a ship (4 from score 16) a three-ship fight takes nine hits at 0.4 s apart;
// a shot that misses every ship brings the beam, and the rocket is pulled in and lost.
inline constexpr float kShotSpeed = 12.0f;
// The EMP's missiles: fast enough to reach the farthest ship within a second, turning tightly
// enough not to circle it.
inline constexpr float kMissileSpeed = 7.0f;
inline constexpr float kMissileTurn = 540.0f;
// A dropped star drifts to the rocket at this speed.
inline constexpr float kDroppedStarSpeed = 4.0f;
// The enemy shot's speed (the template; no fight releases one, see EnemyProjektil).
inline constexpr float kEnemyShotSpeed = 3.0f;

}  // namespace kes::tuning
