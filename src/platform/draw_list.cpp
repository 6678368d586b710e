/*
 * Gathers quads and texts in one list, so that a single sort by space, layer, order and insertion
 * number fixes how they interleave.
 */
#include "platform/draw_list.h"

#include <algorithm>

namespace kes {

void DrawList::AddQuad(DrawSpace space, int layer, int order, const DrawQuad& q,
                       std::optional<RectF> clip) {
    DrawItem item;
    item.space = space;
    item.layer = layer;
    item.order = order;
    item.sequence = sequence_++;
    item.clip = clip;
    item.quad = q;
    items_.push_back(std::move(item));
}

void DrawList::AddText(DrawSpace space, int layer, int order, DrawText t,
                       std::optional<RectF> clip) {
    DrawItem item;
    item.space = space;
    item.layer = layer;
    item.order = order;
    item.sequence = sequence_++;
    item.clip = clip;
    // The flag marks which payload counts; the quad of a text item keeps its defaults.
    item.isText = true;
    item.text = std::move(t);
    items_.push_back(std::move(item));
}

void DrawList::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.space != b.space) return a.space < b.space;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    // Numbering restarts at 0, so insertion order settles ties only among items added between two
    // sorts.
    sequence_ = 0;
}

}  // namespace kes
