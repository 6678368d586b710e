#include "platform/ui/selectable.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/reduced_motion.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/press_guard.h"

namespace kes {

const Component& Selectable::Self() const {
    // Selectable does not derive from Component, so this is a cross-cast through the complete
    // object and yields null while the Selectable base is still being constructed.
    const auto* c = dynamic_cast<const Component*>(this);
    KES_ASSERT(c, "a Selectable must be mixed into a component");
    return *c;
}

void Selectable::Interactable(bool value) {
    interactable_ = value;
    if (!value) pressed_ = false;
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    const Component& self = Self();
    return CanvasGroup::StateAt(self.GetEntity()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
    const Entity* e = target_ ? target_.Get() : &Self().GetEntity();
    if (!e) return nullptr;
    for (const auto& c : e->Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) return g;
    return nullptr;
}

namespace {

// The refusal's flush: the target graphic's colour with most of its green and blue taken out.
constexpr Color kRefusedTint{1, 0.42f, 0.42f, 1};
// The shake's reach either way and how many times it swings across in kRefusalSeconds.
constexpr float kShakeReach = 9;
constexpr float kShakeSwings = 3;

}  // namespace

Color Selectable::StateTint(bool groupsInteractable) const {
    if (!interactable_ || !groupsInteractable) return colors_.disabled;
    const Color state = pressed_ ? colors_.pressed : colors_.normal;
    if (RefusalPhase() < 0) return state;
    return Multiply(state, kRefusedTint);
}

void Selectable::ShowRefusal() {
    refusedAt_ = Self().GetScene().TimePrecise();
}

float Selectable::RefusalPhase() const {
    const double since = Self().GetScene().TimePrecise() - refusedAt_;
    if (since < 0 || since >= PressGuard::kRefusalSeconds) return -1;
    return static_cast<float>(since / PressGuard::kRefusalSeconds);
}

Vec2 Selectable::RefusalOffset() const {
    const float phase = RefusalPhase();
    // With reduced motion the red flush alone says it.
    if (phase < 0 || ReducedMotion::IsOn(Self().GetScene())) return {0, 0};
    // Swings that die away to rest at the end.
    const float swing = std::sin(phase * kShakeSwings * 2 * 3.14159265f);
    return {kShakeReach * (1 - phase) * swing, 0};
}

}  // namespace kes
