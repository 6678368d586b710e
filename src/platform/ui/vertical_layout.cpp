/*
 * Stacks the active child rects downward from the top edge and fits its own height to them.
 */
#include "platform/ui/vertical_layout.h"

#include <cmath>

#include "platform/scene/entity.h"
#include "platform/ui/rect_transform.h"

namespace kes {

void VerticalLayout::Layout() {
    const float spacing = std::isfinite(spacing_) ? spacing_ : 0;
    const float padding = std::isfinite(padding_) ? padding_ : 0;
    float y = padding;
    bool first = true;
    for (Entity* child : GetEntity().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        // Spacing goes only between children. With padding 10, spacing 5 and heights 20 and 30,
        // they sit at -10 and -35, and the total is 75.
        if (!first) y += spacing;
        first = false;
        const float height = rt->SizeDelta().y;
        rt->Anchors({0, 1}, {1, 1});
        rt->Pivot({0.5f, 1});
        // The anchors span the parent's width, so the x size is relative to it: -2 * padding
        // leaves one padding on each side.
        rt->SizeDelta({-2 * padding, height});
        rt->AnchoredPosition({0, -y});
        y += height;
    }
    y += padding;
    auto* own = GetEntity().GetComponent<RectTransform>();
    // With differing vertical anchors the height depends on the parent, so it is left alone.
    if (own && own->AnchorMin().y == own->AnchorMax().y) own->SizeDelta({own->SizeDelta().x, y});
}

}  // namespace kes
