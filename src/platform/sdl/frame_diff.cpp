#include "platform/sdl/frame_diff.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace kes {

namespace {

// FNV-1a over the bytes of each value mixed in.
class Hash {
public:
    // Hashes the object's raw bytes, so T must be a plain value without padding. Floats compare by
    // bits: 0.0 and -0.0 give different hashes.
    template <class T>
    Hash& Add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
        return *this;
    }
    // The length goes in first, so text running into the next value cannot pass for a different
    // split. Callers pass a string_view outright: a std::string would pick the template and hash
    // the object, not its characters.
    Hash& Add(std::string_view s) {
        Add(s.size());
        for (char c : s) h_ = (h_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return *this;
    }
    uint64_t Value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

// Shared edges do not count: {0,0,10,10} and {10,0,5,5} are apart, since 10 < 10 fails. Stacked
// bands stay separate because of this.
bool Overlap(const ClipRect& a, const ClipRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

ClipRect Union(const ClipRect& a, const ClipRect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Adds r to rects, merged with every rectangle it touches (repeatedly, so the list stays
// disjoint-ish and short).
void AddRect(std::vector<ClipRect>& rects, ClipRect r) {
    // The search starts over after each merge, because the grown r may now reach rectangles
    // already passed. It ends because each merge removes one from the list.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            if (!Overlap(rects[i], r)) continue;
            r = Union(rects[i], r);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    rects.push_back(r);
}

// Many small rectangles (a field of twinkling dust) become the cells of a kGrid x kGrid grid
// that they touch, runs of neighbouring cells in a row joined: at most kGrid * kGrid / 2 + 1.
std::vector<ClipRect> Coarsen(const std::vector<ClipRect>& rects, int w, int h) {
    constexpr int kGrid = 8;
    bool touched[kGrid][kGrid] = {};
    auto cell = [](int v, int size) {
        return std::clamp(v * kGrid / std::max(size, 1), 0, kGrid - 1);
    };
    for (const ClipRect& r : rects)
        for (int gy = cell(r.y, h); gy <= cell(r.y + r.h - 1, h); ++gy)
            for (int gx = cell(r.x, w); gx <= cell(r.x + r.w - 1, w); ++gx) touched[gy][gx] = true;
    std::vector<ClipRect> out;
    for (int gy = 0; gy < kGrid; ++gy) {
        int y0 = gy * h / kGrid, y1 = (gy + 1) * h / kGrid;
        for (int gx = 0; gx < kGrid; ++gx) {
            if (!touched[gy][gx]) continue;
            // Joins touched neighbours: with w 800, cells 2 to 4 give x0 200 and x1 500, one
            // rectangle 300 wide. Setting gx to end makes the outer loop go on after the run.
            int end = gx;
            while (end + 1 < kGrid && touched[gy][end + 1]) ++end;
            int x0 = gx * w / kGrid, x1 = (end + 1) * w / kGrid;
            out.push_back({x0, y0, x1 - x0, y1 - y0});
            gx = end;
        }
    }
    return out;
}

// An opaque area of the item drawn at position `at` of the shown items.
struct Cover {
    ClipRect r;
    size_t at;
};

// p lies in an opaque area drawn after position `at`.
bool Hidden(Vec2 p, const std::vector<Cover>& covers, size_t at) {
    return std::any_of(covers.begin(), covers.end(), [&](const Cover& c) {
        return c.at > at && p.x >= static_cast<float>(c.r.x) && p.y >= static_cast<float>(c.r.y) &&
               p.x <= static_cast<float>(c.r.x + c.r.w) && p.y <= static_cast<float>(c.r.y + c.r.h);
    });
}

// Adds to rects the parts of r that no opaque area drawn after position `at` hides. A damage
// rectangle reaching under a dialog's plate (a line swinging behind it, a halo pulsing at its
// corner) is cut around the plate: the pixels there are the plate's whatever lies beneath.
// At most kMaxPieces pieces a rectangle; past that what is left is added whole.
void AddUncovered(std::vector<ClipRect>& rects, const ClipRect& r, const std::vector<Cover>& covers,
                  size_t at) {
    constexpr size_t kMaxPieces = 8;
    ClipRect pieces[kMaxPieces], next[kMaxPieces];
    size_t n = 0;
    pieces[n++] = r;
    for (const Cover& c : covers) {
        if (c.at <= at) continue;
        size_t m = 0;
        for (size_t k = 0; k < n; ++k) {
            const ClipRect p = pieces[k];
            if (!Overlap(p, c.r)) {
                next[m++] = p;
                continue;
            }
            // p minus c: the bands above and below it, then the sides within its rows.
            ClipRect out[4];
            size_t o = 0;
            const int top = std::max(p.y, c.r.y), bottom = std::min(p.y + p.h, c.r.y + c.r.h);
            if (c.r.y > p.y) out[o++] = {p.x, p.y, p.w, c.r.y - p.y};
            if (c.r.y + c.r.h < p.y + p.h)
                out[o++] = {p.x, c.r.y + c.r.h, p.w, p.y + p.h - (c.r.y + c.r.h)};
            if (c.r.x > p.x) out[o++] = {p.x, top, c.r.x - p.x, bottom - top};
            if (c.r.x + c.r.w < p.x + p.w)
                out[o++] = {c.r.x + c.r.w, top, p.x + p.w - (c.r.x + c.r.w), bottom - top};
            if (m + o + (n - k - 1) > kMaxPieces) {
                next[m++] = p;  // no room to cut it: it stays whole
                continue;
            }
            for (size_t i = 0; i < o; ++i) next[m++] = out[i];
        }
        std::copy(next, next + m, pieces);
        n = m;
    }
    for (size_t k = 0; k < n; ++k) AddRect(rects, pieces[k]);
}

}  // namespace

FrameDiff::Seen FrameDiff::Describe(const DrawItem& item, const FrameProjector& projector) {
    Seen s{};
    Hash id, look;
    id.Add(item.space).Add(item.layer).Add(item.order).Add(item.isText);
    id.Add(item.clip.has_value());
    if (item.clip) id.Add(item.clip->x).Add(item.clip->y).Add(item.clip->w).Add(item.clip->h);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    auto quarter = [](float v) {
        return static_cast<int32_t>(std::lround(Clamp(v, -1e6f, 1e6f) * 4.0f));
    };
    Color c;
    if (item.isText) {
        const DrawText& t = item.text;
        c = t.color;
        id.Add(std::string_view(t.text)).Add(t.style);
        look.Add(t.size).Add(t.box.w).Add(t.box.h).Add(t.align).Add(t.valign).Add(t.wrap).Add(
            t.strike);
        // A text is drawn where its box is, but a line wider than the box spills out of it
        // sideways: count the whole width of the output in its rows.
        Vec2 a = projector.ToOutput(item.space, {t.box.x, t.box.y});
        Vec2 b = projector.ToOutput(item.space, {t.box.x + t.box.w, t.box.y + t.box.h});
        float spill = std::abs(t.size * projector.UnitScale(item.space));
        s.x0 = 0, s.x1 = static_cast<float>(projector.OutputWidth());
        s.y0 = std::min(a.y, b.y) - spill, s.y1 = std::max(a.y, b.y) + spill;
        s.anchor = a;
        s.corners[0] = quarter(a.x), s.corners[1] = quarter(a.y);
    } else {
        const DrawQuad& q = item.quad;
        c = q.tint;
        id.Add(reinterpret_cast<uintptr_t>(q.picture)).Add(q.picture ? q.picture->Serial() : 0);
        look.Add(q.picture ? q.picture->Version() : 0);
        look.Add(q.uv.x).Add(q.uv.y).Add(q.uv.w).Add(q.uv.h);
        s.x0 = s.y0 = INFINITY, s.x1 = s.y1 = -INFINITY;
        for (int i = 0; i < 4; ++i) {
            Vec2 o = projector.ToOutput(item.space, q.corners[i]);
            s.corners[2 * i] = quarter(o.x), s.corners[2 * i + 1] = quarter(o.y);
            s.x0 = std::min(s.x0, o.x), s.x1 = std::max(s.x1, o.x);
            s.y0 = std::min(s.y0, o.y), s.y1 = std::max(s.y1, o.y);
            if (i == 0) s.anchor = o;
            s.outline[i] = o;
        }
        s.quad = true;
    }
    s.tint[0] = byte(c.r), s.tint[1] = byte(c.g), s.tint[2] = byte(c.b), s.tint[3] = byte(c.a);
    s.identity = id.Value();
    s.look = look.Value();
    return s;
}

bool FrameDiff::Looks(const Seen& drawn, const Seen& now) {
    if (drawn.identity != now.identity || drawn.look != now.look) return false;
    for (int i = 0; i < 4; ++i)
        if (std::abs(static_cast<int>(drawn.tint[i]) - static_cast<int>(now.tint[i])) > 2)
            return false;
    // Differences are in quarter pixels: a corner drawn at 10.0 is 40, 10.3 is 41 and passes, 10.5
    // is 42 and forces a redraw.
    for (int i = 0; i < 8; ++i)
        if (std::abs(drawn.corners[i] - now.corners[i]) >= 2) return false;
    return true;
}

bool FrameDiff::Matches(const Seen& drawn, const Seen& now) {
    constexpr float kNear = 4;
    return drawn.identity == now.identity && Distance(drawn.anchor, now.anchor) <= kNear;
}

FrameChange FrameDiff::Compare(const DrawList& list, const FrameProjector& projector) {
    const int w = projector.OutputWidth(), h = projector.OutputHeight();
    const Vec2 shift{projector.Box().x, projector.Box().y};
    // What a backdrop over the whole view hides is not on screen, nor is an item wholly under an
    // opaque item drawn after it (a dialog's plate): neither is compared or damaged, and their
    // motion does not count. Drawing them inside the damage of others changes no pixel.
    const std::vector<DrawItem>& items = list.Items();
    const size_t first = projector.FirstShown(list);
    std::vector<Seen> all;
    all.reserve(items.size() - first);
    for (size_t k = first; k < items.size(); ++k) all.push_back(Describe(items[k], projector));
    std::vector<char> hidden(all.size(), 0);
    std::vector<Cover> covers;
    for (size_t k = all.size(); k-- > 0;) {
        Seen& s = all[k];
        s.at = static_cast<uint32_t>(k);
        for (const Cover& o : covers) {
            if (s.x0 - kMargin >= static_cast<float>(o.r.x) &&
                s.y0 - kMargin >= static_cast<float>(o.r.y) &&
                s.x1 + kMargin <= static_cast<float>(o.r.x + o.r.w) &&
                s.y1 + kMargin <= static_cast<float>(o.r.y + o.r.h)) {
                hidden[k] = 1;
                break;
            }
        }
        if (hidden[k] || covers.size() >= kMaxCovers) continue;
        ClipRect rects[2];
        int n = projector.OpaqueRects(items[first + k], rects);
        for (int r = 0; r < n; ++r)
            if (rects[r].w >= kMinCover && rects[r].h >= kMinCover) covers.push_back({rects[r], k});
    }
    std::vector<Seen> now;
    now.reserve(all.size());
    for (size_t k = 0; k < all.size(); ++k)
        if (!hidden[k]) now.push_back(all[k]);
    // Damage and motion of what is no longer drawn (at == kNone) are never hidden.
    constexpr size_t kNone = SIZE_MAX;

    FrameChange change;
    const bool comparable =
        valid_ && w == width_ && h == height_ && shift.x == shift_.x && shift.y == shift_.y;
    if (!comparable) {
        items_ = std::move(now);
        width_ = w, height_ = h, shift_ = shift;
        valid_ = true;
        change.motion = INFINITY;
        return change;
    }
    change.full = false;
    auto damage = [&](float x0, float y0, float x1, float y1, size_t at) {
        int ix0 = std::clamp(static_cast<int>(std::floor(x0 - kMargin)), 0, w);
        int iy0 = std::clamp(static_cast<int>(std::floor(y0 - kMargin)), 0, h);
        int ix1 = std::clamp(static_cast<int>(std::ceil(x1 + kMargin)), 0, w);
        int iy1 = std::clamp(static_cast<int>(std::ceil(y1 + kMargin)), 0, h);
        ClipRect r{ix0, iy0, ix1 - ix0, iy1 - iy0};
        if (r.w > 0 && r.h > 0) AddUncovered(change.damage, r, covers, at);
    };
    auto damageSeen = [&](const Seen& s, size_t at) {
        bool upright = std::abs(s.outline[0].y - s.outline[1].y) < 0.5f ||
                       std::abs(s.outline[0].x - s.outline[1].x) < 0.5f;
        if (!s.quad || upright || s.y1 - s.y0 <= static_cast<float>(kBand)) {
            damage(s.x0, s.y0, s.x1, s.y1, at);
            return;
        }
        // Whole-pixel bands from the top, each as wide as the quad's edges reach in it; the
        // margin goes on the sides and at the two ends only, so neighbouring bands do not
        // merge back into the bounding box.
        const float top = std::floor(s.y0 - kMargin), bottom = std::ceil(s.y1 + kMargin);
        for (float ya = top; ya < bottom; ya += kBand) {
            float yb = std::min(ya + kBand, bottom);
            float lo = INFINITY, hi = -INFINITY;
            for (int k = 0; k < 4; ++k) {
                Vec2 a = s.outline[k], b = s.outline[(k + 1) % 4];
                // The part of edge a-b inside the band, clipped by rows.
                float t0 = 0, t1 = 1;
                if (a.y != b.y) {
                    float ta = (ya - a.y) / (b.y - a.y), tb = (yb - a.y) / (b.y - a.y);
                    t0 = std::max(0.0f, std::min(ta, tb)), t1 = std::min(1.0f, std::max(ta, tb));
                } else if (a.y < ya || a.y > yb) {
                    continue;
                }
                if (t0 > t1) continue;
                float xa = a.x + (b.x - a.x) * t0, xb = a.x + (b.x - a.x) * t1;
                lo = std::min({lo, xa, xb}), hi = std::max({hi, xa, xb});
            }
            if (!(lo <= hi)) continue;
            int ix0 = std::clamp(static_cast<int>(std::floor(lo - kMargin)), 0, w);
            int ix1 = std::clamp(static_cast<int>(std::ceil(hi + kMargin)), 0, w);
            int iy0 = std::clamp(static_cast<int>(ya), 0, h);
            int iy1 = std::clamp(static_cast<int>(yb), 0, h);
            ClipRect r{ix0, iy0, ix1 - ix0, iy1 - iy0};
            if (r.w > 0 && r.h > 0) AddUncovered(change.damage, r, covers, at);
        }
    };
    // How far the shown part of an item moved: points along a quad's outline (the motion of a
    // turned or moved quad is greatest at its outline) that are not under a cover now or
    // before; a text's anchor.
    // An item wholly outside the output now and before (an obstacle that sweeps beyond the
    // edge of the view) is not seen to move.
    auto outside = [&](const Seen& s) {
        return s.x1 <= 0 || s.y1 <= 0 || s.x0 >= static_cast<float>(w) ||
               s.y0 >= static_cast<float>(h);
    };
    auto motion = [&](const Seen& a, const Seen& b) {
        if (outside(a) && outside(b)) return 0.0f;
        if (!a.quad || !b.quad) return Distance(a.anchor, b.anchor);
        float most = 0;
        for (int k = 0; k < 4; ++k) {
            Vec2 a0 = a.outline[k], a1 = a.outline[(k + 1) % 4];
            Vec2 b0 = b.outline[k], b1 = b.outline[(k + 1) % 4];
            int steps = std::clamp(static_cast<int>(Distance(b0, b1) / kBand) + 1, 1, 64);
            for (int t = 0; t < steps; ++t) {
                float f = static_cast<float>(t) / static_cast<float>(steps);
                Vec2 pa = a0 + (a1 - a0) * f, pb = b0 + (b1 - b0) * f;
                if (Hidden(pa, covers, b.at) && Hidden(pb, covers, b.at)) continue;
                most = std::max(most, Distance(pa, pb));
            }
        }
        return most;
    };

    // Walks the drawn items (items_) and the new ones in order. The result keeps, for each new
    // item, what is on screen of it: the drawn look where it did not change visibly, else now.
    std::vector<Seen> kept;
    kept.reserve(now.size());
    size_t i = 0, j = 0;
    while (i < now.size() || j < items_.size()) {
        if (i < now.size() && j < items_.size() && !Matches(items_[j], now[i])) {
            size_t gone = 0, came = 0;
            for (size_t k = 1; k <= kLookAhead && !gone && !came; ++k) {
                if (j + k < items_.size() && Matches(items_[j + k], now[i]))
                    gone = k;
                else if (i + k < now.size() && Matches(items_[j], now[i + k]))
                    came = k;
            }
            for (; gone > 0; --gone) damageSeen(items_[j++], kNone);
            for (; came > 0; --came) {
                damageSeen(now[i], now[i].at);
                kept.push_back(now[i++]);
            }
        }
        if (i < now.size() && j < items_.size()) {
            const Seen& a = items_[j++];
            const Seen& b = now[i++];
            if (Looks(a, b)) {
                kept.push_back(a);
                continue;
            }
            if (a.identity == b.identity) change.motion = std::max(change.motion, motion(a, b));
            damageSeen(a, b.at);
            damageSeen(b, b.at);
            kept.push_back(b);
        } else if (i < now.size()) {
            damageSeen(now[i], now[i].at);
            kept.push_back(now[i++]);
        } else {
            damageSeen(items_[j++], kNone);
        }
    }
    items_ = std::move(kept);

    if (change.damage.size() > kMaxRects) change.damage = Coarsen(change.damage, w, h);
    float area = 0;
    for (const ClipRect& r : change.damage) area += static_cast<float>(r.w) * r.h;
    if (area > kFullShare * static_cast<float>(w) * static_cast<float>(h)) {
        change.full = true;
        change.damage.clear();
    }
    return change;
}

}  // namespace kes
