#include "platform/ui/focus.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/entity.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/clickable.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/press_guard.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_system.h"

namespace kes {

namespace {

// Controls whose centres are closer than this in height stand in one row for Tab.
constexpr float kRowTolerance = 24;
// A sideways step counts this many times a step straight ahead in the arrows' choice.
constexpr float kSidewaysWeight = 2;
// The ring: how far outside the control it stands and how thick its bands are.
constexpr float kRingGap = 6;
constexpr float kRingInner = 5;
constexpr float kRingOuter = 3;

Vec2 Centre(const RectF& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

RectF ToView(const Canvas& canvas, const RectF& r) {
    Vec2 a = canvas.ToView({r.x, r.y});
    Vec2 b = canvas.ToView({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The scroll view whose viewport clips e (the nearest above it).
ScrollRect* ScrollOf(const Entity& e) {
    for (const Entity* p = e.Parent(); p; p = p->Parent())
        if (auto* sr = p->GetComponent<ScrollRect>()) return sr;
    return nullptr;
}

// The screen an entity is on: the child of its canvas's root that holds it.
const Entity* ScreenOf(const Entity* e) {
    if (!e) return nullptr;
    while (e->Parent() && !e->Parent()->GetComponent<Canvas>()) e = e->Parent();
    return e;
}

const Entity* ScreenOf(const Component* control) {
    return control ? ScreenOf(&control->GetEntity()) : nullptr;
}

bool IsWithin(const Entity* e, const Entity& root) {
    for (; e; e = e->Parent())
        if (e == &root) return true;
    return false;
}

// The band of a ring's side: a rect shortened at both ends by `cut`, so the corners stay open
// and the ring reads round like the game's plates.
void Band(UiPainter& painter, RectF r, float t, float cut, Color color) {
    painter.Rect({r.x + cut, r.y + r.h - t, r.w - 2 * cut, t}, nullptr, {}, color);
    painter.Rect({r.x + cut, r.y, r.w - 2 * cut, t}, nullptr, {}, color);
    painter.Rect({r.x, r.y + cut, t, r.h - 2 * cut}, nullptr, {}, color);
    painter.Rect({r.x + r.w - t, r.y + cut, t, r.h - 2 * cut}, nullptr, {}, color);
}

}  // namespace

Focus& Focus::Of(Scene& scene) {
    if (auto* f = scene.GetSystem<Focus>()) return *f;
    return scene.AddSystem<Focus>(scene);
}

Component* Focus::Focused() const {
    Component* c = focused_.Get();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

const Entity* Focus::RingTarget() const {
    if (!ringShown_) return nullptr;
    const Component* c = Focused();
    return c ? &c->GetEntity() : nullptr;
}

void Focus::PaintRing(UiPainter& painter, RectF r) const {
    const float out = kRingGap + kRingInner + kRingOuter;
    RectF outer{r.x - out, r.y - out, r.w + 2 * out, r.h + 2 * out};
    RectF inner{outer.x + kRingOuter, outer.y + kRingOuter, outer.w - 2 * kRingOuter,
                outer.h - 2 * kRingOuter};
    const float cut = std::min({kRingInner * 2, outer.w / 4, outer.h / 4});
    Band(painter, outer, kRingOuter + kRingInner, cut, ringOuter_);
    Band(painter, inner, kRingInner, cut, ringInner_);
}

std::vector<Focus::Candidate> Focus::Gather() {
    std::vector<Candidate> out;
    tapArea_ = nullptr;
    for (Canvas* canvas : UiSystem::Of(scene_).CanvasesTopFirst()) {
        CanvasWalker walker;
        walker.VisitClipped(true);
        walker.Walk(canvas->GetEntity(), [&](const UiNode& node) {
            if (!tapArea_)
                for (const UiPart& part : *node.parts)
                    if (part.touchTarget && !part.scroll && part.component->Enabled())
                        tapArea_ = scene_.LookupComponent(part.component->Id());
            if (!node.group.interactable || !node.group.blocksRaycasts || node.group.alpha <= 0)
                return;
            for (const UiPart& part : *node.parts) {
                const Clickable* k = part.clickable;
                if (!k || !part.component->Enabled() || !k->Interactable()) continue;
                if (const Graphic* g = k->TargetGraphic(); g && g->GetColor().a <= 0) continue;
                Candidate c;
                c.control = scene_.LookupComponent(part.component->Id());
                c.rect = node.frame.Rect();
                if (c.rect.w <= 0 || c.rect.h <= 0) continue;
                c.view = ToView(*canvas, c.rect);
                c.main = k->MainControl();
                c.clipped = node.clip.has_value();
                RectF visible = node.clip ? Intersect(*node.clip, c.rect) : c.rect;
                if (visible.w > 0 && visible.h > 0)
                    c.touch = CanvasToScreen(canvas->ToView(Centre(visible)));
                out.push_back(c);
            }
        });
    }
    // Where a finger would land for each: on the control, or, scrolled out of sight, on its
    // scroll view (it can be scrolled in while that can be touched).
    std::vector<Vec2> points;
    std::vector<const ScrollRect*> scrolls(out.size(), nullptr);
    std::vector<size_t> asked;
    for (size_t i = 0; i < out.size(); ++i) {
        const Candidate& c = out[i];
        if (!c.control) continue;
        std::optional<Vec2> at = c.touch;
        if (!at) {
            ScrollRect* sr = ScrollOf(c.control->GetEntity());
            if (sr) at = TouchPoint(*sr);
            if (!at) continue;
            scrolls[i] = sr;
        }
        points.push_back(*at);
        asked.push_back(i);
    }
    const std::vector<UiHit> hits = EventSystem::RaycastEach(scene_, points);
    for (size_t k = 0; k < asked.size(); ++k) {
        Candidate& c = out[asked[k]];
        if (const ScrollRect* sr = scrolls[asked[k]])
            c.takes = IsWithin(hits[k].entity, sr->GetEntity());
        else
            c.takes = EventSystem::PressTakerOf(hits[k]) == c.control;
    }
    return out;
}

const Focus::Candidate* Focus::Start(std::vector<Candidate>& all) {
    // A round: its tap area shows and nothing of another screen (the game over, a dialog) covers
    // its centre; what its own screen lays over it for a moment (a notice) does not count.
    if (Component* area = tapArea_.Get()) {
        std::optional<Vec2> at = TouchPoint(*area);
        if (at && ScreenOf(EventSystem::Raycast(scene_, *at).entity) == ScreenOf(area))
            return nullptr;
    }
    for (const Candidate& c : all)
        if (c.main && CanTake(c)) return &c;
    std::vector<const Candidate*> order = InReadingOrder(all);
    return order.empty() ? nullptr : order.front();
}

const Focus::Candidate* Focus::Find(std::vector<Candidate>& all, const Component* control) {
    if (!control) return nullptr;
    for (const Candidate& c : all)
        if (c.control == control) return &c;
    return nullptr;
}

std::vector<const Focus::Candidate*> Focus::InReadingOrder(std::vector<Candidate>& all) {
    std::vector<const Candidate*> order;
    for (const Candidate& c : all)
        if (CanTake(c)) order.push_back(&c);
    // Top to bottom (y up: the highest first), then rows of centres at about one height, left to
    // right.
    std::stable_sort(order.begin(), order.end(), [](const Candidate* a, const Candidate* b) {
        return Centre(a->view).y > Centre(b->view).y;
    });
    for (size_t row = 0; row < order.size();) {
        size_t end = row + 1;
        const float top = Centre(order[row]->view).y;
        while (end < order.size() && top - Centre(order[end]->view).y < kRowTolerance) ++end;
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(row),
                         order.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Candidate* a, const Candidate* b) {
                             return Centre(a->view).x < Centre(b->view).x;
                         });
        row = end;
    }
    return order;
}

void Focus::MoveTo(const Candidate* c) {
    focused_ = c ? c->control : nullptr;
    focusSet_ = c != nullptr;
    if (!c || !c->clipped) return;
    if (ScrollRect* sr = ScrollOf(c->control->GetEntity())) sr->ScrollToShow(c->rect);
}

void Focus::Refresh(std::vector<Candidate>& all, bool watching) {
    const Candidate* start = Start(all);
    const Entity* screen = ScreenOf(start ? start->control : nullptr);
    if (!startKnown_ || screen_.Get() != screen) {
        // Another screen or dialog came up: its main control takes the focus.
        startKnown_ = true;
        screen_ = screen;
        chosen_ = false;
        if (watching) cameAt_ = scene_.TimePrecise();
        MoveTo(start);
    } else if (!chosen_ && start && start->control != Focused()) {
        // The main control showed after its screen (it slides or fades in): until the player
        // moves or presses, the focus waits on it.
        MoveTo(start);
    } else if (const Candidate* now = Find(all, Focused()); focusSet_ && (!now || !CanTake(*now))) {
        // Gone or covered: whatever stands where it stood now, else the main control.
        const Vec2 was = Centre(lastView_);
        const Candidate* instead = start;
        for (const Candidate& c : all)
            if (c.view.Contains(was) && CanTake(c)) instead = &c;
        MoveTo(instead);
    }
    if (const Candidate* now = Find(all, Focused())) lastView_ = now->view;
}

bool Focus::Act(NavAction action) {
    const bool wasShown = ringShown_;
    ringShown_ = true;
    std::vector<Candidate> all = Gather();
    Refresh(all, wasShown);
    const Candidate* now = Find(all, Focused());
    if (action == NavAction::Press) {
        // Taps in a round, then a screen comes up by itself (the game over after a crash): a
        // press just after it was one more tap, and must not spend a robot.
        if (tapped_ && !chosen_ && scene_.TimePrecise() - cameAt_ < PressGuard::kSeconds)
            return true;
        auto* k = now ? dynamic_cast<Clickable*>(now->control) : nullptr;
        tapped_ = !k;
        if (!k) return false;
        chosen_ = true;
        k->Click();
        return true;
    }
    // The first key after a pointer shows where the focus is before it moves it.
    if (!wasShown && now) return true;
    chosen_ = true;
    std::vector<const Candidate*> order = InReadingOrder(all);
    if (order.empty()) return true;
    auto at = now ? std::find(order.begin(), order.end(), now) : order.end();
    if (at == order.end()) {
        MoveTo(order.front());
        return true;
    }
    const auto index = static_cast<size_t>(at - order.begin());
    if (action == NavAction::Next) {
        MoveTo(order[(index + 1) % order.size()]);
        return true;
    }
    if (action == NavAction::Previous) {
        MoveTo(order[(index + order.size() - 1) % order.size()]);
        return true;
    }
    const Vec2 dir = action == NavAction::Up     ? Vec2{0, 1}
                     : action == NavAction::Down ? Vec2{0, -1}
                     : action == NavAction::Left ? Vec2{-1, 0}
                                                 : Vec2{1, 0};
    const Vec2 from = Centre(now->view);
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate* c : order) {
        if (c == now) continue;
        const Vec2 d = Centre(c->view) - from;
        const float ahead = d.x * dir.x + d.y * dir.y;
        if (ahead <= 1) continue;
        const float sideways = std::fabs(d.x * dir.y - d.y * dir.x);
        const float score = ahead + kSidewaysWeight * sideways;
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    if (best) MoveTo(best);
    return true;
}

std::vector<Component*> Focus::Reachable() {
    std::vector<Candidate> all = Gather();
    std::vector<Component*> out;
    for (const Candidate* c : InReadingOrder(all)) out.push_back(c->control);
    return out;
}

void Focus::Render() {
    if (!ringShown_) return;
    std::vector<Candidate> all = Gather();
    Refresh(all, true);
}

}  // namespace kes
