// One pass over a canvas's active subtree in draw order (an entity before its
// children, earlier siblings before later ones, so later ones are on top),
// carrying down what parents decide for their children: the placement, the
// clip of scroll views, and canvas-group alpha and interaction. Drawing, touch
// hit testing and control lookups all walk the same way, so what is hit is
// exactly what is drawn. A control's target graphic, checkmark and viewport
// must be on the control's entity or below it.
//
// Only what can be seen is visited: a child whose rect, widened by how far its
// subtree reached beyond it when last walked, lies wholly outside the clip of a
// scroll view is skipped with everything under it (an entry scrolled away). A
// child never walked yet is always visited, so its reach is known from then on.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/picture.h"
#include "platform/scene/handle.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_parts.h"

namespace kes {

class Entity;
class Graphic;

// One visited entity and what its ancestors decided for it.
struct UiNode {
    const Entity* entity = nullptr;
    UiFrame frame;
    std::optional<RectF> clip;  // canvas units, y up
    GroupState group;           // alpha also drops to 0 under a toggle's hidden checkmark
    // The entity's interface components (graphics, controls, scroll views, tap areas).
    const std::vector<UiPart>* parts = nullptr;
};

class CanvasWalker {
public:
    using Visitor = std::function<void(const UiNode&)>;

    // Visits root (a canvas's entity, or any widget) and its active descendants in draw order.
    void Walk(const Entity& root, const Visitor& visit);
    // Visits also what scroll views clip away whole (the keyboard's focus reaches entries
    // scrolled out of sight, and scrolls them in).
    void VisitClipped(bool all) { visitClipped_ = all; }
    // The colour a graphic on node is drawn with: its own colour times its control's state tint
    // times the groups' alpha.
    Color ColorOf(const UiNode& node, const Graphic& graphic) const;

private:
    // Visits e and returns the bounds of the rects of its visited subtree (canvas units).
    RectF Visit(const Entity& e, const UiNode& parent, bool isRoot, const Visitor& visit);

    UiParts* parts_ = nullptr;
    bool visitClipped_ = false;
    std::vector<std::pair<const Graphic*, Color>> tints_;
    std::vector<SlotId> hidden_;
    std::vector<SlotId> clips_;
};

}  // namespace kes
