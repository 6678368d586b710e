#include "support/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/text_cache.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/clickable.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/colour_vision.h"
#include "support/drawn_frame.h"

namespace kes::test {
namespace {

// Faint anti-aliased fringes of glyphs do not count as ink.
constexpr uint8_t kInkCoverage = 64;
// Pictures no bigger than this on either side are icons (panels and backdrops are larger).
constexpr float kIconSide = 240;
// Texts keep this far (reference units) from other texts, and kControlGap from controls they are
// not part of and from icons (but an icon beside it under the same parent, a count's own star,
// may come as close as it likes): closer, they read as touching. A text on a picture of its own
// keeps kPadding inside its edge.
constexpr float kGap = 4;
constexpr float kControlGap = 6;
constexpr float kPadding = 3;
// A picture drawn at least this opaque hides what it holds whole beneath it: a dialog's dimming
// backdrop, a panel, a card (what lies under a dialog is not part of what the player reads).
constexpr float kCoverAlpha = 0.5f;
// Nothing shown may leave the view by more than this (rounding of a rectangle's edge).
constexpr float kEdgeSlack = 0.5f;
// Readable text: the reference view is a phone 360 CSS pixels wide, two units a CSS pixel.
constexpr float kCssPerUnit = 360.0f / kReferenceWidth;
constexpr float kSmallestCss = 12;
constexpr float kLargeCss = 24, kLargeBoldCss = 18.66f;
constexpr float kTextContrast = 4.5f, kLargeContrast = 3.0f;
// The glyphs' pixels whose colour is the text's own (their edges mix with the background).
constexpr uint8_t kFullInk = 250;
constexpr float kSeenTolerance = 8.0f / 255;

enum class Kind { Text, Control, Icon, Cover };

struct Element {
    const Entity* entity = nullptr;
    Kind kind = Kind::Text;
    RectF rect;  // reference units, y down
    size_t order = 0;
    std::string label;             // the text shown, for texts
    const Image* image = nullptr;  // pictures: the image, to tell its opaque parts
    int text = -1;                 // texts: its entry in the texts seen
    RectF box;                     // pictures: the whole rectangle the image is stretched over
    float alpha = 1;               // pictures: the alpha it is drawn with
};

// Whether the picture is drawn opaque enough at a point (reference units, y down).
bool OpaqueAt(const Element& cover, Vec2 p) {
    const Sprite* sprite = cover.image->GetSprite().get();
    if (!sprite) return cover.alpha >= 0.5f;  // a plain rectangle of its colour
    if (!sprite->GetPicture() || cover.box.w <= 0 || cover.box.h <= 0) return false;
    const RectI r = sprite->Rect();
    const float u = (p.x - cover.box.x) / cover.box.w, v = (p.y - cover.box.y) / cover.box.h;
    const int x = r.x + static_cast<int>(u * static_cast<float>(r.w));
    const int y = r.y + static_cast<int>(v * static_cast<float>(r.h));
    return sprite->GetPicture()->GetPixel(x, y).a * cover.alpha >= 0.5f;
}

// Whether the picture is drawn opaque anywhere in r (a grid of points over it): an icon's clear
// margins and a frame's open middle cross nothing.
bool InkIn(const Element& picture, RectF r) {
    constexpr int kSteps = 6;
    for (int iy = 0; iy <= kSteps; ++iy)
        for (int ix = 0; ix <= kSteps; ++ix)
            if (OpaqueAt(picture, {r.x + r.w * static_cast<float>(ix) / kSteps,
                                   r.y + r.h * static_cast<float>(iy) / kSteps}))
                return true;
    return false;
}

// A cover hides what it is drawn opaque over: the centre and the corners of the rectangle.
bool Hides(const Element& cover, RectF r) {
    const float dx = r.w * 0.1f, dy = r.h * 0.1f;
    const Vec2 points[] = {{r.x + r.w / 2, r.y + r.h / 2},
                           {r.x + dx, r.y + dy},
                           {r.x + r.w - dx, r.y + dy},
                           {r.x + dx, r.y + r.h - dy},
                           {r.x + r.w - dx, r.y + r.h - dy}};
    return std::all_of(std::begin(points), std::end(points),
                       [&](Vec2 p) { return OpaqueAt(cover, p); });
}

bool IsAbove(const Entity* above, const Entity* e) {
    for (const Entity* p = e->Parent(); p; p = p->Parent())
        if (p == above) return true;
    return false;
}

bool Related(const Element& a, const Element& b) {
    return a.entity == b.entity || IsAbove(a.entity, b.entity) || IsAbove(b.entity, a.entity);
}

bool Meets(RectF a, RectF b, float slack = 0) {
    const RectF i = Intersect(a, b);
    return i.w > slack && i.h > slack;
}

// The rectangle grown by `by` on every side (shrunk when negative; an empty one stays empty).
RectF Grown(RectF r, float by) {
    return {r.x - by, r.y - by, std::max(r.w + 2 * by, 0.0f), std::max(r.h + 2 * by, 0.0f)};
}

bool Holds(RectF outer, RectF inner, float slack = kEdgeSlack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

// Whether the path is of the named element or lies under it: the name is its last part or
// parts ("Badge", "Shop/NovaLod"), matched whole.
bool Names(const std::string& path, const std::string& name) {
    if (name.empty() || path.empty()) return false;
    for (size_t at = path.find(name); at != std::string::npos; at = path.find(name, at + 1)) {
        const bool starts = at == 0 || path[at - 1] == '/';
        const size_t end = at + name.size();
        if (starts && (end == path.size() || path[end] == '/')) return true;
    }
    return false;
}

// Whether the text belongs to a control that is switched off (its own or the nearest above).
bool Inactive(const Entity& e) {
    for (const Entity* p = &e; p; p = p->Parent())
        for (const auto& c : p->Components())
            if (const auto* s = dynamic_cast<const Selectable*>(c.get()))
                return !s->IsInteractable();
    return false;
}

const char* KindName(Kind k) {
    return k == Kind::Text ? "text" : k == Kind::Control ? "control" : "picture";
}

std::string Name(const Element& e) {
    std::string s = std::string(KindName(e.kind)) + " '" + UiPath(*e.entity) + "'";
    if (!e.label.empty()) s += " \"" + e.label + "\"";
    return s + " at " + Describe(e.rect);
}

}  // namespace

std::string Describe(RectF r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f %.0f x %.0f)", r.x, r.y, r.w, r.h);
    return buffer;
}

LayoutChecker::LayoutChecker(TextCache& texts, int windowWidth, int windowHeight,
                             std::vector<LayoutException> exceptions)
    : texts_(texts),
      unit_(Letterbox::Fit(windowWidth, windowHeight).scale),
      exceptions_(std::move(exceptions)) {}

bool LayoutChecker::Excused(const std::string& a, const std::string& b) const {
    return std::any_of(exceptions_.begin(), exceptions_.end(), [&](const LayoutException& x) {
        if (x.second == "*") return Names(a, x.first) || Names(b, x.first);
        if (x.second.empty()) return b.empty() && Names(a, x.first);
        return (Names(a, x.first) && Names(b, x.second)) ||
               (Names(b, x.first) && Names(a, x.second));
    });
}

std::vector<LayoutIssue> LayoutChecker::Check(Scene& scene) {
    std::vector<Element> elements;
    std::vector<ShownText> texts;
    std::vector<Canvas*> canvases = UiSystem::Of(scene).CanvasesTopFirst();
    std::reverse(canvases.begin(), canvases.end());  // in draw order, bottom first
    CanvasWalker walker;
    for (Canvas* canvas : canvases) {
        // A world-mode canvas is part of the course (backgrounds), not of the interface.
        if (canvas->Mode() == Canvas::RenderMode::World) continue;
        walker.Walk(canvas->GetEntity(), [&](const UiNode& node) {
            if (node.group.alpha <= 0.02f) return;
            const RectF box = CanvasToScreen(node.frame.Rect());
            const std::optional<RectF> clip =
                node.clip ? std::optional<RectF>(CanvasToScreen(*node.clip)) : std::nullopt;
            auto add = [&](Kind kind, RectF r, std::string label) {
                if (clip) r = Intersect(r, *clip);
                if (r.w <= 0 || r.h <= 0) return;
                elements.push_back({node.entity, kind, r, elements.size(), std::move(label)});
            };
            for (const auto& c : node.entity->Components()) {
                if (!c->Enabled()) continue;
                if (const auto* t = dynamic_cast<const Text*>(c.get())) {
                    if (t->String().empty() || walker.ColorOf(node, *t).a <= 0.02f) continue;
                    // As the renderer lays it out: its pixel size, wrap width and alignment.
                    const float px = t->Size() * std::fabs(node.frame.scale.y) * unit_;
                    if (!(px >= TextCache::kMinPixelSize)) continue;  // too small to be drawn
                    const int size = static_cast<int>(
                        std::lround(std::min(px, static_cast<float>(TextCache::kMaxPixelSize))));
                    const int wrap =
                        t->Wrap() ? std::max(1, static_cast<int>(std::lround(box.w * unit_))) : 0;
                    const auto style = t->Bold() ? FontStyle::Bold : FontStyle::Regular;
                    const TextCache::Entry* e =
                        texts_.Get(t->String(), style, size, wrap, t->Align(), t->Strike());
                    if (!e || e->mask.empty()) continue;
                    float ox = box.x * unit_, oy = box.y * unit_;
                    const float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
                    if (t->Align() == TextAlign::Center) ox += (box.w * unit_ - w) / 2;
                    if (t->Align() == TextAlign::Right) ox += box.w * unit_ - w;
                    if (t->VAlign() == TextVAlign::Middle) oy += (box.h * unit_ - h) / 2;
                    if (t->VAlign() == TextVAlign::Bottom) oy += box.h * unit_ - h;
                    ox = std::round(ox), oy = std::round(oy);
                    int x0 = e->width, y0 = e->height, x1 = -1, y1 = -1;
                    for (int y = 0; y < e->height; ++y)
                        for (int x = 0; x < e->width; ++x)
                            if (e->mask[static_cast<size_t>(y) * e->width + x] >= kInkCoverage) {
                                x0 = std::min(x0, x), x1 = std::max(x1, x);
                                y0 = std::min(y0, y), y1 = std::max(y1, y);
                            }
                    if (x1 < 0) continue;
                    const RectF ink{(ox + x0) / unit_, (oy + y0) / unit_,
                                    static_cast<float>(x1 - x0 + 1) / unit_,
                                    static_cast<float>(y1 - y0 + 1) / unit_};
                    const size_t before = elements.size();
                    add(Kind::Text, ink, t->String());
                    if (elements.size() > before) {
                        elements.back().text = static_cast<int>(texts.size());
                        texts.push_back({UiPath(*node.entity), t->String(), style, t->Strike(),
                                         size, wrap, t->Align(), ox, oy, walker.ColorOf(node, *t),
                                         node.group.alpha >= 0.99f, Inactive(*node.entity),
                                         elements.back().rect});
                    }
                } else if (dynamic_cast<const Clickable*>(c.get())) {
                    add(Kind::Control, box, "");
                } else if (const auto* i = dynamic_cast<const Image*>(c.get())) {
                    const float alpha = walker.ColorOf(node, *i).a;
                    auto picture = [&](Kind kind) {
                        const size_t before = elements.size();
                        add(kind, box, "");
                        if (elements.size() == before) return;
                        elements.back().image = i;
                        elements.back().box = box;
                        elements.back().alpha = alpha;
                    };
                    if (alpha >= kCoverAlpha) picture(Kind::Cover);
                    if (i->GetSprite() && alpha > 0.02f && box.w <= kIconSide && box.h <= kIconSide)
                        picture(Kind::Icon);
                }
            }
        });
    }

    // The pictures texts may stand on (a button, a badge, a pill), by their entity.
    std::map<const Entity*, RectF> backgrounds;
    for (const Element& e : elements)
        if (e.kind == Kind::Cover) backgrounds.emplace(e.entity, e.rect);
    // What a later picture hides whole is not seen (a picture never hides what it is part of).
    std::vector<Element> shown, covers;
    for (const Element& e : elements) {
        if (e.kind == Kind::Cover) {
            covers.push_back(e);
            continue;
        }
        const bool hidden = std::any_of(elements.begin(), elements.end(), [&](const Element& c) {
            return c.kind == Kind::Cover && c.order > e.order && !IsAbove(e.entity, c.entity) &&
                   c.entity != e.entity && Holds(c.rect, e.rect) && Hides(c, e.rect);
        });
        if (!hidden) shown.push_back(e);
    }
    elements = std::move(shown);

    // Ink is measured in whole output pixels and placed at whole pixels, so every rectangle may be
    // a pixel larger than at the reference window: at a small window every gap allows for that.
    const float pixel = 1 / unit_;
    const float edge = std::max(kEdgeSlack, pixel);
    std::vector<LayoutIssue> issues;
    // Two elements whose meeting place a picture drawn between them hides (a notice's panel over
    // a screen, a drawer over the menu) are in different layers: they do not collide.
    auto apart = [&](const Element& a, const Element& b, RectF where) {
        const Element& low = a.order < b.order ? a : b;
        const Element& high = a.order < b.order ? b : a;
        return std::any_of(covers.begin(), covers.end(), [&](const Element& c) {
            return c.order > low.order && c.order <= high.order && c.entity != low.entity &&
                   !IsAbove(low.entity, c.entity) && Holds(c.rect, where) && Hides(c, where);
        });
    };
    auto report = [&](const Element& a, const Element* b, const std::string& what) {
        if (b && apart(a, *b, Intersect(Grown(a.rect, kControlGap), Grown(b->rect, kControlGap))))
            return;
        const std::string pa = UiPath(*a.entity), pb = b ? UiPath(*b->entity) : "";
        if (Excused(pa, pb)) return;
        issues.push_back({Name(a) + " " + what + (b ? " " + Name(*b) : ""), pa, pb});
    };
    const RectF view{0, 0, kReferenceWidth, kReferenceHeight};
    // What lies wholly outside the view is not shown (a screen slid away, a notice on its way
    // in); what lies partly outside is cut.
    std::erase_if(elements, [&](const Element& e) { return !Meets(view, e.rect); });
    shown_.clear();
    for (const Element& e : elements)
        if (e.text >= 0) shown_.push_back(texts[static_cast<size_t>(e.text)]);
    for (const Element& a : elements)
        if (!Holds(view, a.rect, edge)) report(a, nullptr, "is cut at the view's edge");
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& a = elements[i];
        if (a.kind != Kind::Text) continue;
        // A text on a picture of its own stays inside the nearest one above it in the tree.
        for (const Entity* p = a.entity->Parent(); p; p = p->Parent()) {
            auto bg = backgrounds.find(p);
            if (bg == backgrounds.end()) continue;
            if (!Holds(bg->second, Grown(a.rect, kPadding - pixel), 0)) {
                const std::string path = UiPath(*a.entity), owner = UiPath(*p);
                if (!Excused(path, owner))
                    issues.push_back({Name(a) + " sticks out of its picture '" + owner + "' at " +
                                          Describe(bg->second),
                                      path, owner});
            }
            break;
        }
        for (size_t j = 0; j < elements.size(); ++j) {
            if (j == i) continue;
            const Element& b = elements[j];
            switch (b.kind) {
                case Kind::Cover:
                    break;
                case Kind::Text:
                    if (j > i &&
                        Meets(Grown(a.rect, (kGap - pixel) / 2), Grown(b.rect, (kGap - pixel) / 2)))
                        report(a, &b, "overlaps or touches");
                    break;
                case Kind::Control:
                    // Its own control, or one it sits on whole (a row that is a button).
                    if (IsAbove(b.entity, a.entity)) break;
                    if (b.order < a.order && Holds(b.rect, a.rect, edge)) break;
                    if (Meets(Grown(a.rect, kControlGap - pixel), b.rect)) report(a, &b, "meets");
                    break;
                case Kind::Icon:
                    if (Related(a, b)) break;
                    // A badge or chip drawn beneath that holds the whole text is its surface.
                    if (b.order < a.order && Holds(b.rect, a.rect, edge)) break;
                    {
                        const RectF near = a.entity->Parent() == b.entity->Parent()
                                               ? Grown(a.rect, -pixel)
                                               : Grown(a.rect, kControlGap - pixel);
                        const RectF both = Intersect(near, b.rect);
                        if (both.w > 0 && both.h > 0 && InkIn(b, both))
                            report(a, &b, "is crossed by");
                    }
                    break;
            }
        }
    }
    return issues;
}

std::vector<LayoutIssue> LayoutChecker::CheckReadable(Scene& scene) {
    const DrawList all = SceneItems(scene);
    DrawList behind;
    for (const DrawItem& item : all.Items())
        if (!item.isText) Append(behind, item);
    behind.Sort();
    const DrawnFrame frame(behind, ViewOf(scene), BackgroundOf(scene));
    const DrawnFrame seen(all, ViewOf(scene), BackgroundOf(scene));
    std::vector<LayoutIssue> issues;
    for (const ShownText& t : shown_) {
        // The font size proper at the reference window, and in CSS pixels at 360 wide.
        const int em = texts_.EmSize(t.style, t.size);
        const float css = static_cast<float>(em) / unit_ * kCssPerUnit;
        const bool large = css >= kLargeCss || (t.style == FontStyle::Bold && css >= kLargeBoldCss);
        if (css < kSmallestCss) {
            char what[96];
            std::snprintf(what, sizeof what, " is %.1f CSS px (under %.0f)", css, kSmallestCss);
            issues.push_back(
                {"text '" + t.path + "' \"" + t.label + "\" at " + Describe(t.ink) + what, t.path,
                 ""});
        }
        // Inactive controls are exempt (a greyed-out button's caption), and so is a text still
        // fading in or out.
        if (!t.settled || t.inactive) continue;
        const TextCache::Entry* e = texts_.Get(t.label, t.style, t.size, t.wrap, t.align, t.strike);
        if (!e || e->mask.empty()) continue;
        // Each pixel of full ink against the background drawn there, where the text is seen (not
        // under a drawer or a notice drawn over it); nearly all must read.
        std::vector<float> ratios;
        size_t ink = 0;
        for (int y = 0; y < e->height; ++y)
            for (int x = 0; x < e->width; ++x) {
                if (e->mask[static_cast<size_t>(y) * e->width + x] < kFullInk) continue;
                const int fx = static_cast<int>(t.x) + x, fy = static_cast<int>(t.y) + y;
                if (fx < 0 || fy < 0 || fx >= frame.Width() || fy >= frame.Height()) continue;
                ++ink;
                const Color under = frame.At(fx, fy), drawn = Over(t.color, under);
                if (!Near(seen.At(fx, fy), drawn, kSeenTolerance)) continue;
                ratios.push_back(ContrastRatio(drawn, under));
            }
        // Mostly covered: it is not to be read now.
        if (ratios.size() * 2 < ink) continue;
        const size_t at = ratios.size() / 10;
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<ptrdiff_t>(at), ratios.end());
        const float ratio = ratios[at], least = large ? kLargeContrast : kTextContrast;
        if (ratio < least) {
            char what[128];
            std::snprintf(what, sizeof what,
                          " stands at %.2f:1 against what is behind it (%s %.1f:1)", ratio,
                          large ? "large text needs" : "needs", least);
            issues.push_back(
                {"text '" + t.path + "' \"" + t.label + "\" at " + Describe(t.ink) + what, t.path,
                 "contrast"});
        }
    }
    return issues;
}

}  // namespace kes::test
