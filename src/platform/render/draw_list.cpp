/*
 * Collects quads and texts in one flat list through Push, which stamps each item with a running
 * sequence number, and sorts them by space, layer, order and then sequence.
 */
#include "platform/render/draw_list.h"

#include <algorithm>

namespace kes {

DrawItem& DrawList::Push(DrawSpace space, int layer, int order, std::optional<RectF> clip) {
    DrawItem& item = items_.emplace_back();
    item.space = space;
    item.layer = layer;
    item.order = order;
    item.sequence = sequence_++;
    item.clip = clip;
    return item;
}

void DrawList::AddQuad(DrawSpace space, int layer, int order, const DrawQuad& q,
                       std::optional<RectF> clip) {
    Push(space, layer, order, clip).quad = q;
}

void DrawList::AddText(DrawSpace space, int layer, int order, DrawText t,
                       std::optional<RectF> clip) {
    DrawItem& item = Push(space, layer, order, clip);
    item.isText = true;
    item.text = std::move(t);
}

void DrawList::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.space != b.space) return a.space < b.space;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    // Clear() leaves this counter alone, so numbering restarts here. Clear a sorted list before
    // adding more, or old and new items would share sequence numbers.
    sequence_ = 0;
}

}  // namespace kes
