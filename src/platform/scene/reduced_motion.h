// The player's wish for less motion on screen, held by the scene so that the engine's own
// decorations can honour it: particle bursts throw fewer, slower sparks and a refused control
// flushes red without its sideways shake. The game's settings set it; nothing else does.
#pragma once

#include "platform/scene/scene.h"

namespace kes {

class ReducedMotion : public SceneSystem {
public:
    // While on, a burst throws this share of its particles (at least one) at this share of
    // their speed.
    static constexpr float kBurstShare = 0.5f;
    static constexpr float kBurstSpeed = 0.5f;

    // The scene's, made on first use (off).
    static ReducedMotion& Of(Scene& scene);
    // The scene's when it has one, else off; never makes one.
    static bool IsOn(const Scene& scene);

    bool On() const { return on_; }
    void On(bool on) { on_ = on; }

private:
    bool on_ = false;
};

}  // namespace kes
