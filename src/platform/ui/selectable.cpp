/*
 * Works out whether a control may be used and which tint it shows, from its own switch, its press
 * flag and the canvas groups above its entity.
 */
#include "platform/ui/selectable.h"

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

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

Color Selectable::StateTint(bool groupsInteractable) const {
    // Disabled wins over pressed: a control held while a group switches interaction off shows
    // colors_.disabled, although pressed_ is still true.
    if (!interactable_ || !groupsInteractable) return colors_.disabled;
    return pressed_ ? colors_.pressed : colors_.normal;
}

}  // namespace kes
