/*
 * Maps draw items from Canvas or World units to output pixels and answers questions about where
 * they land. The constructor fits the letterbox, shifts it and derives a clamped view rectangle;
 * the other methods only read that state, so one projector describes one frame's layout. Positions
 * go through ToOutput, lengths through UnitScale. The occlusion tests err on the side of "not
 * covered", since a wrong yes would drop something visible.
 */
#include "platform/sdl/frame_projector.h"

#include "platform/sdl/text_cache.h"

namespace kes {

// The members initialise in declaration order, and worldScale_ reads box_.scale, so box_ must stay
// declared before it.
FrameProjector::FrameProjector(int outputWidth, int outputHeight, const CameraView& view,
                               Vec2 shift)
    : width_(std::max(outputWidth, 1)),
      height_(std::max(outputHeight, 1)),
      box_(Letterbox::Fit(width_, height_)),
      view_(view),
      worldScale_(view.Scale(kReferenceHeight) * box_.scale) {
    // Moving the box after the fit leaves the scale alone, and carries both ToOutput and the view
    // clip along.
    box_.x += shift.x;
    box_.y += shift.y;
    RectF v = box_.View();
    // The edges are rounded, not the width: a view from 10.4 to 110.7 becomes 10 to 111. Clamping
    // the far edges to at least x0 and y0 keeps the size from going negative when a shift pushes
    // the view off the output.
    int x0 = std::clamp(static_cast<int>(std::lround(v.x)), 0, width_);
    int y0 = std::clamp(static_cast<int>(std::lround(v.y)), 0, height_);
    int x1 = std::clamp(static_cast<int>(std::lround(v.x + v.w)), x0, width_);
    int y1 = std::clamp(static_cast<int>(std::lround(v.y + v.h)), y0, height_);
    viewClip_ = {x0, y0, x1 - x0, y1 - y0};
}

Vec2 FrameProjector::ToOutput(DrawSpace space, Vec2 p) const {
    if (space == DrawSpace::Canvas) return box_.ToOutput(p);
    return box_.ToOutput(view_.WorldToScreen(p, {kReferenceWidth, kReferenceHeight}));
}

// Both paths return a value, which OpaqueRects relies on when it dereferences the result. A clip
// wholly outside the view comes back with zero width or height, not as an empty optional.
std::optional<ClipRect> FrameProjector::Clip(const DrawItem& item) const {
    if (!item.clip || item.space != DrawSpace::Canvas) return viewClip_;
    Vec2 a = box_.ToOutput({item.clip->x, item.clip->y});
    Vec2 b = box_.ToOutput({item.clip->x + item.clip->w, item.clip->y + item.clip->h});
    int x0 = std::max(static_cast<int>(std::lround(a.x)), viewClip_.x);
    int y0 = std::max(static_cast<int>(std::lround(a.y)), viewClip_.y);
    int x1 = std::min(static_cast<int>(std::lround(b.x)), viewClip_.x + viewClip_.w);
    int y1 = std::min(static_cast<int>(std::lround(b.y)), viewClip_.y + viewClip_.h);
    return ClipRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

bool FrameProjector::CoversView(const DrawItem& item) const {
    if (item.isText || item.clip) return false;
    const DrawQuad& q = item.quad;
    // Written as a negated comparison so that a NaN alpha also counts as not opaque.
    if (!(q.tint.a >= 1) || (q.picture && q.picture->Wrap() == WrapMode::Repeat)) return false;
    Vec2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = ToOutput(item.space, q.corners[i]);
    // Upright: corners 0-1 and 3-2 share their rows, 0-3 and 1-2 their columns.
    constexpr float kEps = 0.01f;
    if (std::abs(c[0].y - c[1].y) > kEps || std::abs(c[3].y - c[2].y) > kEps ||
        std::abs(c[0].x - c[3].x) > kEps || std::abs(c[1].x - c[2].x) > kEps)
        return false;
    // Min and max let a mirrored quad pass: a flip changes which corner is left or top, not what
    // is covered.
    float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
    float y0 = std::min(c[0].y, c[3].y), y1 = std::max(c[0].y, c[3].y);
    const ClipRect& v = viewClip_;
    if (x0 > static_cast<float>(v.x) || y0 > static_cast<float>(v.y) ||
        x1 < static_cast<float>(v.x + v.w) || y1 < static_cast<float>(v.y + v.h))
        return false;
    // The uvs must stay inside the picture, or clamping smears its edge (still opaque) or a
    // flip shows it backwards (also fine): only the pixels' opacity matters.
    return !q.picture || q.picture->Opaque();
}

int FrameProjector::OpaqueRects(const DrawItem& item, ClipRect (&out)[2]) const {
    if (item.isText) return 0;
    const DrawQuad& q = item.quad;
    if (!(q.tint.a >= 1) || (q.picture && q.picture->Wrap() == WrapMode::Repeat)) return 0;
    Vec2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = ToOutput(item.space, q.corners[i]);
    constexpr float kEps = 0.01f;
    if (std::abs(c[0].y - c[1].y) > kEps || std::abs(c[3].y - c[2].y) > kEps ||
        std::abs(c[0].x - c[3].x) > kEps || std::abs(c[1].x - c[2].x) > kEps)
        return 0;
    const float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
    const float y0 = std::min(c[0].y, c[3].y), y1 = std::max(c[0].y, c[3].y);
    const ClipRect clip = *Clip(item);
    int n = 0;
    // The far edges are exclusive. A quad from 10.2 to 50.7 gives 12 and 49, so columns 12 to 48.
    // Anything the inset or the clip leaves empty is dropped. At most two calls are made per item,
    // which is all out can hold.
    auto add = [&](float ax0, float ay0, float ax1, float ay1) {
        // Only pixels the quad covers whole: its edges are antialiased.
        int ix0 = std::max(static_cast<int>(std::ceil(ax0)) + 1, clip.x);
        int iy0 = std::max(static_cast<int>(std::ceil(ay0)) + 1, clip.y);
        int ix1 = std::min(static_cast<int>(std::floor(ax1)) - 1, clip.x + clip.w);
        int iy1 = std::min(static_cast<int>(std::floor(ay1)) - 1, clip.y + clip.h);
        if (ix1 > ix0 && iy1 > iy0) out[n++] = {ix0, iy0, ix1 - ix0, iy1 - iy0};
    };
    if (!q.picture || q.picture->Opaque()) {
        add(x0, y0, x1, y1);
        return n;
    }
    // The bands are read off the whole picture the right way round.
    const bool whole = q.uv.x == 0 && q.uv.y == 0 && q.uv.w == 1 && q.uv.h == 1;
    // A cropped or flipped picture would put the bands elsewhere, so it reports no opaque area.
    if (!whole || c[0].x > c[1].x || c[0].y > c[3].y) return 0;
    const Picture::OpaqueBands& bands = q.picture->OpaqueMiddle();
    const float sx = (x1 - x0) / static_cast<float>(q.picture->Width());
    const float sy = (y1 - y0) / static_cast<float>(q.picture->Height());
    // Filtering mixes in the texel beside a band: one texel in from each of its sides.
    for (const RectI& b : {bands.across, bands.down}) {
        // Taking a texel off each side would leave nothing of a band this thin.
        if (b.w <= 2 || b.h <= 2) continue;
        // With x0 at 100 and 3 pixels per texel, a band at texel 4, 10 wide, spans 115 to 139
        // before add insets it.
        add(x0 + static_cast<float>(b.x + 1) * sx, y0 + static_cast<float>(b.y + 1) * sy,
            x0 + static_cast<float>(b.x + b.w - 1) * sx,
            y0 + static_cast<float>(b.y + b.h - 1) * sy);
    }
    return n;
}

size_t FrameProjector::FirstShown(const DrawList& list) const {
    const std::vector<DrawItem>& items = list.Items();
    // Walks from the end, so the topmost cover wins; the decrement inside the test keeps the
    // unsigned index from wrapping below zero.
    for (size_t i = items.size(); i-- > 0;)
        if (CoversView(items[i])) return i;
    return 0;
}

// Tests the bounding box, so a slanted quad that only comes near a corner may still pass; that
// costs a draw but loses nothing.
bool FrameProjector::Visible(const OutputQuad& q) const {
    float minX = q.corners[0].x, maxX = minX, minY = q.corners[0].y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, q.corners[i].x), maxX = std::max(maxX, q.corners[i].x);
        minY = std::min(minY, q.corners[i].y), maxY = std::max(maxY, q.corners[i].y);
    }
    return maxX >= 0 && maxY >= 0 && minX <= static_cast<float>(width_) &&
           minY <= static_cast<float>(height_);
}

int FrameProjector::TextPixelSize(const DrawItem& item) const {
    const DrawText& t = item.text;
    // Rejects zero, negative, NaN and infinite sizes before the conversion to int.
    if (!(t.size > 0) || !std::isfinite(t.size)) return 0;
    float px = t.size * UnitScale(item.space);
    if (px < TextCache::kMinPixelSize) return 0;
    // Too small yields 0, but too large is capped; capping before rounding also keeps the value
    // within int.
    return static_cast<int>(
        std::lround(std::min(px, static_cast<float>(TextCache::kMaxPixelSize))));
}

int FrameProjector::TextWrapWidth(const DrawItem& item) const {
    if (!item.text.wrap) return 0;
    // At least 1, because 0 means no wrapping: a box that rounds to nothing must still wrap.
    return std::max(1, static_cast<int>(std::lround(item.text.box.w * UnitScale(item.space))));
}

Vec2 FrameProjector::PlaceText(const DrawItem& item, int w, int h) const {
    const DrawText& t = item.text;
    // In World space the box's y is its bottom edge and y runs up.
    Vec2 topLeft =
        item.space == DrawSpace::Canvas ? Vec2{t.box.x, t.box.y} : Vec2{t.box.x, t.box.y + t.box.h};
    Vec2 o = ToOutput(item.space, topLeft);
    float unit = UnitScale(item.space);
    // The box is scaled to pixels because w and h already are. A box 150 pixels wide centres a 60
    // pixel text 45 in; a text wider than its box gets a negative offset and sticks out evenly on
    // both sides.
    float boxW = t.box.w * unit, boxH = t.box.h * unit;
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    if (t.align == TextAlign::Center) o.x += (boxW - fw) / 2;
    if (t.align == TextAlign::Right) o.x += boxW - fw;
    if (t.valign == TextVAlign::Middle) o.y += (boxH - fh) / 2;
    if (t.valign == TextVAlign::Bottom) o.y += boxH - fh;
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    return {std::round(o.x), std::round(o.y)};
}

}  // namespace kes
