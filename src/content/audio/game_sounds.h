// The game's sounds, synthesised at most once per process: the numbered effects, the rocket's
// engine hum and the background music. Every clip stays below full scale; the two loops join
// seamlessly. The clips handed out are pending (AudioClip::Ready) but know their length, so
// sources play, loop and end on time without them. StartBuilding (called once a sound device is
// open) starts one worker thread that synthesises them all (effects first, music last); a look
// at a clip's samples starts it too and waits for them. A game without a sound device never
// makes them. Safe to call from any thread; every call shares the same clips.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio.h"

namespace kes::sounds {

// The effects by number: 0 button click, 1 reward machine run, 2 shot, 3 star pickup,
// 4 game over crash, 5 fight miss, 6 a planet shows up.
inline constexpr int kEffectCount = 7;

// Starts the synthesis now (once a sound device is open) without taking a clip; later calls do
// nothing.
void StartBuilding();
// The kEffectCount effects, indexed by effect number; the same vector on every call.
const std::vector<std::shared_ptr<const AudioClip>>& Effects();
// A one-second engine hum to play looped.
std::shared_ptr<const AudioClip> Engine();
// A calm space music loop of about 23 s, meant to play looped at a low volume.
std::shared_ptr<const AudioClip> Music();
// Whether the synthesis has started (by StartBuilding or a look at a clip's samples).
bool Building();

}  // namespace kes::sounds
