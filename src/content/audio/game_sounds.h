// The game's sounds, synthesised once per process on first use: the numbered effects, the
// rocket's engine hum and the background music. Every clip stays below full scale; the two
// loops join seamlessly. Safe to call from any thread (the first call builds, the rest share).
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio.h"

namespace kes::sounds {

// The effects by number: 0 button click, 1 reward machine run, 2 shot, 3 star pickup,
// 4 game over crash, 5 fight miss, 6 a planet shows up.
inline constexpr int kEffectCount = 7;

// The kEffectCount effects, indexed by effect number; the same vector on every call.
const std::vector<std::shared_ptr<const AudioClip>>& Effects();
// A one-second engine hum to play looped.
std::shared_ptr<const AudioClip> Engine();
// A calm space music loop of about 23 s, meant to play looped at a low volume.
std::shared_ptr<const AudioClip> Music();

}  // namespace kes::sounds
