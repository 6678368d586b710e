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

}  // namespace

void CanvasWalker::Walk(const Entity& root, const Visitor& visit) {
    tints_.clear();
    hidden_.clear();
    clips_.clear();
    if (!root.ActiveInHierarchy()) return;
    Visit(root, UiNode{}, true, visit);
}

void CanvasWalker::Visit(const Entity& e, const UiNode& parent, bool isRoot, const Visitor& visit) {
    UiNode node;
    node.entity = &e;
    node.frame = isRoot ? RectTransform::FrameOf(e) : RectTransform::ChildFrame(parent.frame, e);
    node.group = isRoot ? CanvasGroup::StateAt(e) : CanvasGroup::Apply(parent.group, e);
    node.clip = parent.clip;
    if (Contains(hidden_, e.Id())) node.group.alpha = 0;
    if (Contains(clips_, e.Id())) {
        RectF r = node.frame.Rect();
        node.clip = node.clip ? Intersect(*node.clip, r) : r;
    }
    // Controls decide for their own entity and those below it (their target graphic, a
    // checkmark, a viewport), so they are read before this entity is visited, and forgotten
    // once their subtree is done: the lists stay as short as the hierarchy is deep.
    const size_t tints = tints_.size(), hidden = hidden_.size(), clips = clips_.size();
    for (const auto& c : e.Components()) {
        if (!c->Enabled()) continue;
        if (const auto* s = dynamic_cast<const Selectable*>(c.get())) {
            if (const Graphic* g = s->TargetGraphic())
                tints_.emplace_back(g, s->StateTint(node.group.interactable));
        }
        if (const auto* t = dynamic_cast<const Toggle*>(c.get())) {
            if (!t->IsOn())
                if (const Entity* check = t->Checkmark()) hidden_.push_back(check->Id());
        }
        if (const auto* sr = dynamic_cast<const ScrollRect*>(c.get())) {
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
    for (const Entity* child : e.Children())
        if (child->ActiveInHierarchy()) Visit(*child, node, false, visit);
    tints_.resize(tints);
    hidden_.resize(hidden);
    clips_.resize(clips);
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
