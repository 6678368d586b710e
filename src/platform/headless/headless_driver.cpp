/*
 * Advances a scene by a fixed time per frame, turning a requested duration into a whole number of
 * frames.
 */
#include "platform/headless/headless_driver.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace kes {

HeadlessDriver::HeadlessDriver(Scene& scene, double frameTime)
    : scene_(scene), frameTime_(frameTime) {
    // RunFor divides by this value, so zero must not get through.
    KES_ASSERT(frameTime > 0 && frameTime <= Scene::kMaxDeltaTime,
               "the headless frame time must be positive and at most the longest frame");
}

void HeadlessDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) scene_.Frame(frameTime_);
}

int HeadlessDriver::RunFor(double seconds) {
    // A hair of slack so that 1 s at 1/60 s is 60 frames, not 61.
    int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-6));
    // A negative duration runs nothing and returns 0.
    if (frames < 0) frames = 0;
    Step(frames);
    return frames;
}

}  // namespace kes
