// Stacks the active children of its entity from its top edge down, in child order, as a list
// in a scroll view needs: each child keeps its own height and is stretched across the width
// less the padding, `Spacing()` apart. Its own height becomes what the children need (when its
// anchors do not spread vertically), so a scroll view sees the whole list. Children waiting to
// be destroyed are left out. Lays out after every frame's updates, and at once on Layout().
#pragma once

#include "platform/scene/component.h"

namespace kes {

class VerticalLayout : public ComponentBase<VerticalLayout> {
public:
    float Spacing() const { return spacing_; }
    void Spacing(float s) { spacing_ = s; }
    // Room left free on every side.
    float Padding() const { return padding_; }
    void Padding(float p) { padding_ = p; }

    // Places the children now (after adding one, before anything reads the list's size).
    void Layout();
    void LateUpdate() override { Layout(); }

private:
    float spacing_ = 0;
    float padding_ = 0;
};

}  // namespace kes
