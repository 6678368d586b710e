#include "platform/ui/canvas_walker.h"

#include <algorithm>

#include "platform/scene/entity.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle.h"

namespace kes {

namespace {

bool Contains(const std::vector<SlotId>& ids, SlotId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

RectF Union(const RectF& a, const RectF& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

RectF Widen(const RectF& r, const UiReach& reach) {
    return {r.x - reach.left, r.y - reach.bottom, r.w + reach.left + reach.right,
            r.h + reach.bottom + reach.top};
}

// Whether a and b share any point; touching edges count, so nothing partly shown is skipped.
bool Meet(const RectF& a, const RectF& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

void CanvasWalker::Walk(const Entity& root, const Visitor& visit) {
    tints_.clear();
    hidden_.clear();
    clips_.clear();
    if (!root.ActiveInHierarchy()) return;
    parts_ = &UiParts::Of(root.GetScene());
    Visit(root, UiNode{}, true, visit);
}

RectF CanvasWalker::Visit(const Entity& e, const UiNode& parent, bool isRoot,
                          const Visitor& visit) {
    UiNode node;
    node.entity = &e;
    node.frame = isRoot ? RectTransform::FrameOf(e) : RectTransform::ChildFrame(parent.frame, e);
    node.group = isRoot ? CanvasGroup::StateAt(e) : CanvasGroup::Apply(parent.group, e);
    node.clip = parent.clip;
    node.parts = &parts_->PartsOf(e);
    if (Contains(hidden_, e.Id())) node.group.alpha = 0;
    if (Contains(clips_, e.Id())) {
        RectF r = node.frame.Rect();
        node.clip = node.clip ? Intersect(*node.clip, r) : r;
    }
    // Controls decide for their own entity and those below it (their target graphic, a
    // checkmark, a viewport), so they are read before this entity is visited, and forgotten
    // once their subtree is done: the lists stay as short as the hierarchy is deep.
    const size_t tints = tints_.size(), hidden = hidden_.size(), clips = clips_.size();
    for (const UiPart& part : *node.parts) {
        if (!part.component->Enabled()) continue;
        if (const Selectable* s = part.selectable) {
            if (const Graphic* g = s->TargetGraphic())
                tints_.emplace_back(g, s->StateTint(node.group.interactable));
            // A refused control shakes with everything on it.
            const Vec2 shake = s->RefusalOffset();
            node.frame.origin.x += shake.x * node.frame.scale.x;
            node.frame.origin.y += shake.y * node.frame.scale.y;
        }
        if (const Toggle* t = part.toggle) {
            if (!t->IsOn())
                if (const Entity* check = t->Checkmark()) hidden_.push_back(check->Id());
        }
        if (const ScrollRect* sr = part.scroll) {
            if (const Entity* viewport = sr->Viewport()) {
                if (viewport == &e) {
                    RectF r = node.frame.Rect();
                    node.clip = node.clip ? Intersect(*node.clip, r) : r;
                } else {
                    clips_.push_back(viewport->Id());
                }
            }
        }
    }
    visit(node);
    const RectF own = node.frame.Rect();
    RectF bounds = own;
    for (const Entity* child : e.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        // A child that takes its own clip (a viewport below a scroll view) is only narrowed by
        // it, so the clip in force here decides.
        if (node.clip && !visitClipped_) {
            UiReach reach = parts_->ReachOf(*child);
            if (reach.known) {
                RectF shown = Widen(RectTransform::ChildFrame(node.frame, *child).Rect(), reach);
                if (!Meet(shown, *node.clip)) {
                    bounds = Union(bounds, shown);
                    continue;
                }
            }
        }
        RectF sub = Visit(*child, node, false, visit);
        bounds = Union(bounds, sub);
    }
    if (!isRoot) {
        UiReach reach;
        reach.left = std::max(0.0f, own.x - bounds.x);
        reach.bottom = std::max(0.0f, own.y - bounds.y);
        reach.right = std::max(0.0f, bounds.x + bounds.w - own.x - own.w);
        reach.top = std::max(0.0f, bounds.y + bounds.h - own.y - own.h);
        reach.known = true;
        parts_->SetReach(e, reach);
    }
    tints_.resize(tints);
    hidden_.resize(hidden);
    clips_.resize(clips);
    return bounds;
}

Color CanvasWalker::ColorOf(const UiNode& node, const Graphic& graphic) const {
    Color c = graphic.GetColor();
    // The last control to claim a graphic wins, as the nearest one is visited last.
    for (auto it = tints_.rbegin(); it != tints_.rend(); ++it) {
        if (it->first == &graphic) {
            c = Multiply(c, it->second);
            break;
        }
    }
    return WithAlpha(c, c.a * node.group.alpha);
}

}  // namespace kes
