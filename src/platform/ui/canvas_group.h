// Alpha and interaction switches for a whole panel: a group's alpha multiplies
// every graphic under it, a non-interactable group makes every control under
// it behave as disabled, and a group that does not block touches lets them
// fall through to whatever is behind. Nested groups combine unless a group
// ignores its parents.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class Entity;

// What the groups above (and on) an entity decide for it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public ComponentBase<CanvasGroup> {
public:
    float Alpha() const { return alpha_; }
    // Clamped to 0..1 (NaN reads as 1).
    void Alpha(float a);
    bool Interactable() const { return interactable_; }
    void Interactable(bool v) { interactable_ = v; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void BlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    // Starts a new chain: the groups above this one do not apply under it.
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void IgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // The state under parent after the enabled groups on entity e.
    static GroupState Apply(const GroupState& parent, const Entity& e);
    // The combined state at e, walking up to the root.
    static GroupState StateAt(const Entity& e);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace kes
