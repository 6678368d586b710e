// The fixed times of a round that several components share: how long a flight lasts and how
// long the effects a crash or a pickup leaves behind stay on screen.
#pragma once

namespace kes::timing {

// Every ordinary flight lasts exactly this long; the landing routine waits the same.
inline constexpr float kFlightSeconds = 1.0f;
// The warp start's flight, twice an ordinary one.
inline constexpr float kWarpSeconds = 2.0f;
// Explosions and pickup sparkles, and the shock wave, are removed after these times.
inline constexpr float kExplosionLife = 5.0f;
inline constexpr float kShockWaveLife = 2.2f;
inline constexpr float kPickupLife = 5.0f;

}  // namespace kes::timing
