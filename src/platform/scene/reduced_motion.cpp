/*
 * Finds the setting among the scene's systems by type, so callers given the same scene share one
 * flag.
 */
#include "platform/scene/reduced_motion.h"

namespace kes {

ReducedMotion& ReducedMotion::Of(Scene& scene) {
    if (auto* r = scene.GetSystem<ReducedMotion>()) return *r;
    return scene.AddSystem<ReducedMotion>();
}

bool ReducedMotion::IsOn(const Scene& scene) {
    const auto* r = scene.GetSystem<ReducedMotion>();
    return r && r->On();
}

}  // namespace kes
