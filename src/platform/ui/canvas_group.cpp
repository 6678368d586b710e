#include "platform/ui/canvas_group.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/scene/entity.h"

namespace kes {

void CanvasGroup::Alpha(float a) {
    alpha_ = std::isnan(a) ? 1.0f : Clamp01(a);
}

GroupState CanvasGroup::Apply(const GroupState& parent, const Entity& e) {
    GroupState s = parent;
    // Found by its class's key, not a cast: this runs for every entity the interface walk
    // visits, every frame.
    const void* key = Key();
    for (const auto& c : e.Components()) {
        if (c->TypeKey() != key || !c->Enabled()) continue;
        const auto* g = static_cast<const CanvasGroup*>(c.get());
        if (g->ignoreParentGroups_) s = GroupState{};
        s.alpha *= g->alpha_;
        s.interactable = s.interactable && g->interactable_;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts_;
    }
    return s;
}

GroupState CanvasGroup::StateAt(const Entity& e) {
    // Ancestors are resolved first: alpha 0.5 above and 0.5 here give 0.25.
    GroupState above = e.Parent() ? StateAt(*e.Parent()) : GroupState{};
    return Apply(above, e);
}

}  // namespace kes
