// The game's sounds, synthesised once per process: the numbered effects, the rocket's engine
// hum and the background music. Every clip stays below full scale; the two loops join
// seamlessly. The first call of any function here starts one worker thread that synthesises
// them all (effects first, music last) and returns at once: the clips it hands out are pending
// (AudioClip::Ready) and a look at their samples before they are made waits for them. Safe to
// call from any thread; every call shares the same clips.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio.h"

namespace kes::sounds {

// The effects by number: 0 button click, 1 reward machine run, 2 shot, 3 star pickup,
// 4 game over crash, 5 fight miss, 6 a planet shows up.
inline constexpr int kEffectCount = 7;

// Starts the synthesis now (at start-up, before anything else is built) without taking a clip.
void StartBuilding();
// The kEffectCount effects, indexed by effect number; the same vector on every call.
const std::vector<std::shared_ptr<const AudioClip>>& Effects();
// A one-second engine hum to play looped.
std::shared_ptr<const AudioClip> Engine();
// A calm space music loop of about 23 s, meant to play looped at a low volume.
std::shared_ptr<const AudioClip> Music();

}  // namespace kes::sounds
