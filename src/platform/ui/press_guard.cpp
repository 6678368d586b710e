/*
 * Keeps a stack of running clicks and turns each accepted one into deadlines on the scene's clock;
 * every BeginClick must be paired with one EndClick.
 */
#include "platform/ui/press_guard.h"

#include <algorithm>

#include "platform/core/log.h"

namespace kes {

PressGuard& PressGuard::Of(Scene& scene) {
    if (auto* g = scene.GetSystem<PressGuard>()) return *g;
    return scene.AddSystem<PressGuard>(scene);
}

void PressGuard::HoldTaps(double seconds) {
    tapsUntil_ = std::max(tapsUntil_, scene_.TimePrecise() + seconds);
}

void PressGuard::BeginClick(Role role) {
    clicks_.push_back({role, false});
}

bool PressGuard::EndClick() {
    KES_ASSERT(!clicks_.empty(), "a click ended that never began");
    if (clicks_.empty()) return false;
    const Click click = clicks_.back();
    clicks_.pop_back();
    if (click.refused) return true;
    HoldTaps(kSeconds);
    // A Holding click accepted at 10.0 sets the deadline to 10.35, so HoldsGuarded(10.2) is true
    // however late that press is released.
    if (click.role == Role::Holding || click.role == Role::Opening)
        guardedUntil_ = std::max(guardedUntil_, scene_.TimePrecise() + kSeconds);
    return false;
}

void PressGuard::RefuseClick() {
    // Marks only the innermost click; an outer one that routed it can still be accepted.
    if (!clicks_.empty()) clicks_.back().refused = true;
}

}  // namespace kes
