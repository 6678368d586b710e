// The rules of a round that several components share: which stages are fights, how far the
// camera zooms out while the rocket flies, how long a flight lasts and how long the effects a
// crash or a pickup leaves behind stay on screen. The scene's own values (speeds, sizes,
// distances) are in content/tuning.h; these are the ones the components themselves rely on.
#pragma once

namespace kes::rules {

// Every fifth stage is a fight: the one laid out ahead of the rocket at a score of 5, 10, 15...
inline constexpr int kFightEvery = 5;
// Where a score stands in the cycle of stages between fights: 0 on a fight's stage (and at the
// start), 1 just after one, kFightEvery - 1 just before the next.
inline constexpr int FightCyclePosition(int score) {
    return score % kFightEvery;
}
// Whether the stage of this score is a fight (the start, score 0, never is).
inline constexpr bool IsFightStage(int score) {
    return score > 0 && FightCyclePosition(score) == 0;
}

// The main camera's orthographic size while the rocket rests and while it flies: the view
// widens for a flight, so the stage ahead and the one passed both stay in sight.
inline constexpr float kZoomResting = 5.0f;
inline constexpr float kZoomFlying = 6.0f;

// Every ordinary flight lasts exactly this long; the landing routine waits the same.
inline constexpr float kFlightSeconds = 1.0f;
// The warp start's flight, twice an ordinary one.
inline constexpr float kWarpSeconds = 2.0f;
// Explosions and pickup sparkles, and the shock wave, are removed after these times.
inline constexpr float kExplosionLife = 5.0f;
inline constexpr float kShockWaveLife = 2.2f;
inline constexpr float kPickupLife = 5.0f;

}  // namespace kes::rules
