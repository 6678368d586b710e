#include "platform/sdl/software_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/core/log.h"
#include "platform/sdl/pixel_blend.h"

namespace kes {

namespace {

int ToByte(float v) {
    return static_cast<int>(std::lround(Clamp01(v) * 255.0f));
}

// The tint as per-channel factors on a premultiplied pixel: colour channels times colour and
// alpha, alpha times alpha.
pixel::Factors MakeTint(Color c, bool swapRB) {
    auto f = [](float v) { return static_cast<uint16_t>(std::lround(Clamp01(v) * 256.0f)); };
    float a = Clamp01(c.a);
    pixel::Factors t;
    t.c[0] = f((swapRB ? c.r : c.b) * a);
    t.c[1] = f(c.g * a);
    t.c[2] = f((swapRB ? c.b : c.r) * a);
    t.c[3] = f(a);
    return t;
}

// A solid colour, premultiplied, in the target's channel order.
uint32_t PackPremultiplied(Color c, bool swapRB) {
    float a = Clamp01(c.a);
    uint32_t r = static_cast<uint32_t>(ToByte(c.r * a)), g = static_cast<uint32_t>(ToByte(c.g * a));
    uint32_t b = static_cast<uint32_t>(ToByte(c.b * a)), al = static_cast<uint32_t>(ToByte(a));
    if (swapRB) std::swap(r, b);
    return (al << 24) | (r << 16) | (g << 8) | b;
}

// Texels are gathered into a buffer of this many pixels, then blended as one span.
constexpr int kSpanChunk = 256;
// Quads with both edges shorter than this many pixels sample nearest.
constexpr float kNearestBelow = 16;

}  // namespace

struct SoftwareRenderer::Target {
    uint32_t* pixels;
    int stride;  // in pixels
    int width, height;
    bool swapRB;
};

SoftwareRenderer::SoftwareRenderer(SDL_Surface* target) : target_(target), texts_(nullptr) {
    KES_ASSERT(target_, "SoftwareRenderer needs a surface");
    targetFormat_ = target_->format->format;
}

void SoftwareRenderer::Retarget(SDL_Surface* target) {
    KES_ASSERT(target, "SoftwareRenderer needs a surface");
    // Pictures are held in the target's channel order. The old target may be gone already (a
    // window's surface is freed when the window is resized), so only its format is compared.
    if (target->format->format != targetFormat_) sources_.clear(), resampled_.clear();
    target_ = target;
    targetFormat_ = target->format->format;
}

void SoftwareRenderer::DrawFrame(const DrawList& list, const Camera* camera) {
    if (camera)
        DrawFrame(list, camera->View(), camera->Background());
    else
        DrawFrame(list, CameraView{}, Color::Black());
}

const SoftwareRenderer::Source* SoftwareRenderer::SourceFor(const Picture& picture) {
    Source& s = sources_[&picture];
    s.lastUsed = frame_;
    bool swapRB = target_->format->Rmask == 0xFFu;
    if (s.serial == picture.Serial() && s.version == picture.Version()) return &s;
    s.serial = picture.Serial();
    s.version = picture.Version();
    s.width = picture.Width();
    s.height = picture.Height();
    s.bilinear = picture.Filter() == FilterMode::Bilinear;
    const auto& in = picture.Pixels();
    s.pixels.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        uint32_t p = in[i];  // 0xAABBGGRR, straight
        uint32_t a = p >> 24, r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
        r = (r * a + 127) / 255, g = (g * a + 127) / 255, b = (b * a + 127) / 255;
        if (swapRB) std::swap(r, b);
        s.pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    s.half.clear();
    s.opaqueRuns.assign(static_cast<size_t>(s.height), {0, 0});
    for (int y = 0; y < s.height; ++y) {
        const uint32_t* row = s.pixels.data() + static_cast<size_t>(y) * s.width;
        std::pair<int, int>& best = s.opaqueRuns[static_cast<size_t>(y)];
        for (int x = 0; x < s.width;) {
            if (row[x] >> 24 != 0xFF) {
                ++x;
                continue;
            }
            int end = x;
            while (end < s.width && row[end] >> 24 == 0xFF) ++end;
            if (end - x > best.second - best.first) best = {x, end};
            x = end;
        }
    }
    s.uniformRows = true;
    for (int y = 0; y < s.height && s.uniformRows; ++y) {
        const uint32_t* row = s.pixels.data() + static_cast<size_t>(y) * s.width;
        s.uniformRows = std::all_of(row, row + s.width, [&](uint32_t p) { return p == row[0]; });
    }
    return &s;
}

const std::vector<uint32_t>& SoftwareRenderer::HalfOf(const Source& src) {
    auto& half = const_cast<Source&>(src).half;
    if (!half.empty()) return half;
    const int hw = src.width / 2, hh = src.height / 2;
    half.resize(static_cast<size_t>(hw) * hh);
    for (int y = 0; y < hh; ++y) {
        const uint32_t* top = src.pixels.data() + static_cast<size_t>(2 * y) * src.width;
        const uint32_t* bottom = top + src.width;
        for (int x = 0; x < hw; ++x)
            half[static_cast<size_t>(y) * hw + x] =
                pixel::Bilinear(top + 2 * x, bottom + 2 * x, 128, 128);
    }
    return half;
}

namespace {

ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

ClipRect SoftwareRenderer::ClipFor(const FrameProjector& p, const DrawItem& item) const {
    ClipRect all{0, 0, target_->w, target_->h};
    std::optional<ClipRect> c = p.Clip(item);
    if (!c) return all;
    int x0 = std::max(c->x, 0), y0 = std::max(c->y, 0);
    int x1 = std::min(c->x + c->w, all.w), y1 = std::min(c->y + c->h, all.h);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void SoftwareRenderer::DrawFrame(const DrawList& list, const CameraView& view, Color background) {
    DrawFrame(list, view, background, {});
}

void SoftwareRenderer::DrawFrame(const DrawList& list, const CameraView& view, Color background,
                                 const std::vector<ClipRect>& damage) {
    stats_ = {};
    const SDL_PixelFormat* f = target_->format;
    bool argb = f->Rmask == 0xFF0000u && f->Bmask == 0xFFu;
    bool abgr = f->Rmask == 0xFFu && f->Bmask == 0xFF0000u;
    if (f->BytesPerPixel != 4 || f->Gmask != 0xFF00u || !(argb || abgr)) {
        LogError("software renderer: unsupported surface format ",
                 SDL_GetPixelFormatName(f->format));
        return;
    }
    if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return;
    Target t{static_cast<uint32_t*>(target_->pixels), target_->pitch / 4, target_->w, target_->h,
             abgr};
    FrameProjector projector(t.width, t.height, view, shift_);

    // A backdrop over the whole view hides everything drawn before it and makes filling the
    // view first wasted work: drawing starts at it, only the bars are filled, and every pixel
    // is written once.
    const std::span<const DrawItem> shown =
        std::span<const DrawItem>(list.Items()).subspan(projector.FirstShown(list));
    const bool backdrop = !shown.empty() && projector.CoversView(shown.front());
    const ClipRect whole{0, 0, t.width, t.height};
    std::vector<ClipRect> clipped;
    for (const ClipRect& d : damage) {
        int x0 = std::max(d.x, 0), y0 = std::max(d.y, 0);
        int x1 = std::min(d.x + d.w, t.width), y1 = std::min(d.y + d.h, t.height);
        if (x1 > x0 && y1 > y0) clipped.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    const std::span<const ClipRect> parts =
        damage.empty() ? std::span<const ClipRect>(&whole, 1) : std::span<const ClipRect>(clipped);

    // Each quad's output bounds, found once: a damage rectangle then passes over the quads that
    // cannot touch it (most of them, when a few small things twinkle) without laying them out
    // again or walking their rows.
    bounds_.resize(shown.size());
    for (size_t k = 0; k < shown.size(); ++k) {
        const DrawItem& item = shown[k];
        if (item.isText) {
            // A text's box is where its mask lands (nothing when it draws nothing).
            bounds_[k] = {};
            const DrawText& text = item.text;
            if (text.text.empty() || text.color.a <= 0) continue;
            const int px = projector.TextPixelSize(item);
            if (px == 0) continue;
            const TextCache::Entry* e =
                texts_.Get(text.text, text.style, px, projector.TextWrapWidth(item), text.align);
            if (!e) continue;
            const Vec2 at = projector.PlaceText(item, e->width, e->height);
            if (!(std::isfinite(at.x) && std::isfinite(at.y))) {
                bounds_[k] = whole;
                continue;
            }
            const int tx = static_cast<int>(std::floor(Clamp(at.x, -1e8f, 1e8f))) - 1;
            const int ty = static_cast<int>(std::floor(Clamp(at.y, -1e8f, 1e8f))) - 1;
            bounds_[k] = {tx, ty, e->width + 3, e->height + 3};
            continue;
        }
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const Vec2& corner : item.quad.corners) {
            const Vec2 o = projector.ToOutput(item.space, corner);
            x0 = std::min(x0, o.x), y0 = std::min(y0, o.y);
            x1 = std::max(x1, o.x), y1 = std::max(y1, o.y);
        }
        if (!(x0 <= x1 && y0 <= y1)) {  // not finite: left to the full path
            bounds_[k] = whole;
            continue;
        }
        auto floorOf = [](float value) {
            return static_cast<int>(std::floor(Clamp(value, -1e8f, 1e8f)));
        };
        const int bx = floorOf(x0) - 1, by = floorOf(y0) - 1;
        bounds_[k] = {bx, by, floorOf(x1) + 2 - bx, floorOf(y1) + 2 - by};
    }
    auto touches = [&](size_t k, const ClipRect& part) {
        const ClipRect& b = bounds_[k];
        return b.x < part.x + part.w && part.x < b.x + b.w && b.y < part.y + part.h &&
               part.y < b.y + b.h;
    };

    const ClipRect& v = projector.ViewClip();
    const uint32_t bar = pixel::kOpaque;
    const uint32_t back =
        PackPremultiplied({background.r, background.g, background.b, 1}, t.swapRB);
    for (const ClipRect& part : parts) {
        // Cleared with ordinary stores: SDL_FillRect streams past the caches, and every sprite
        // after it would then read the target back from memory.
        for (int y = part.y; y < part.y + part.h; ++y) {
            uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.stride;
            int x0 = part.x, x1 = part.x + part.w;
            if (y < v.y || y >= v.y + v.h) {
                std::fill(row + x0, row + x1, bar);
                continue;
            }
            int in0 = std::clamp(v.x, x0, x1), in1 = std::clamp(v.x + v.w, in0, x1);
            std::fill(row + x0, row + in0, bar);
            if (!backdrop) std::fill(row + in0, row + in1, back);
            std::fill(row + in1, row + x1, bar);
        }
        // Where a later quad stores its opaque pixels (a dialog's plate), the backdrop under it
        // would only be overwritten: those columns are left out of it.
        const RowSpans* skip = nullptr;
        if (backdrop && copyOpaque_) {
            // Only the part's rows are recorded and read.
            stored_.resize(static_cast<size_t>(t.height));
            std::fill(stored_.begin() + part.y, stored_.begin() + part.y + part.h,
                      std::pair<int, int>{0, 0});
            for (size_t k = 1; k < shown.size(); ++k) {
                const DrawItem& item = shown[k];
                if (item.isText || !item.quad.picture || item.quad.tint.a <= 0) continue;
                if (!touches(k, part)) continue;
                const ClipRect clip = Intersect(ClipFor(projector, item), part);
                if (clip.w <= 0 || clip.h <= 0) continue;
                const Source* src = SourceFor(*item.quad.picture);
                projector.ForEachQuad(item, [&](const OutputQuad& o) {
                    FillQuad(t, o, src, item.quad.tint, clip, false, nullptr, &stored_);
                });
            }
            skip = &stored_;
        }
        for (size_t k = 0; k < shown.size(); ++k) {
            const DrawItem& item = shown[k];
            if (!touches(k, part)) continue;
            const bool cover = backdrop && k == 0;
            ClipRect clip = Intersect(ClipFor(projector, item), part);
            if (clip.w <= 0 || clip.h <= 0) continue;
            if (item.isText) {
                const DrawText& text = item.text;
                if (text.text.empty() || text.color.a <= 0) continue;
                int px = projector.TextPixelSize(item);
                if (px == 0) continue;
                const TextCache::Entry* e =
                    texts_.Get(text.text, text.style, px, projector.TextWrapWidth(item), text.align,
                               text.strike);
                if (!e) continue;
                DrawMask(t, *e, projector.PlaceText(item, e->width, e->height), text.color, clip);
                ++stats_.texts;
                continue;
            }
            const DrawQuad& q = item.quad;
            if (q.tint.a <= 0) continue;
            const Source* src = q.picture ? SourceFor(*q.picture) : nullptr;
            projector.ForEachQuad(item, [&](const OutputQuad& o) {
                FillQuad(t, o, src, q.tint, clip, cover, cover ? skip : nullptr);
                ++stats_.quads;
            });
        }
    }
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    stats_.batches = stats_.quads + stats_.texts;

    ++frame_;
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (frame_ - it->second.lastUsed > kMaxIdleFrames)
            it = sources_.erase(it);
        else
            ++it;
    }
    std::erase_if(resampled_,
                  [&](const Resampled& r) { return frame_ - r.lastUsed > kMaxIdleFrames; });
    texts_.EndFrame();
}

void SoftwareRenderer::FillQuad(Target& t, const OutputQuad& q, const Source* src, Color tint,
                                const ClipRect& clip, bool cover, const RowSpans* skip,
                                RowSpans* record) {
    const Vec2* c = q.corners;
    float minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) minY = std::min(minY, c[i].y), maxY = std::max(maxY, c[i].y);
    // Rows whose pixel centres lie inside the quad's vertical extent.
    int y0 = std::max(clip.y, static_cast<int>(std::ceil(minY - 0.5f)));
    int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY - 0.5f)));
    if (y0 >= y1) return;

    // Texel coordinates as an affine function of the output position, from corners 0, 1 and 3
    // (quads are parallelograms: sprites, particles, interface rectangles).
    float texW = src ? static_cast<float>(src->width) : 1,
          texH = src ? static_cast<float>(src->height) : 1;
    Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
    float det = Cross(e1, e2);
    if (std::fabs(det) < 1e-6f) return;
    float dsdx = e2.y / det, dsdy = -e2.x / det, dtdx = -e1.y / det, dtdy = e1.x / det;
    Vec2 du = q.uv[1] - q.uv[0], dv = q.uv[3] - q.uv[0];
    float dxdx = (du.x * dsdx + dv.x * dtdx) * texW, dxdy = (du.x * dsdy + dv.x * dtdy) * texW;
    float dydx = (du.y * dsdx + dv.y * dtdx) * texH, dydy = (du.y * dsdy + dv.y * dtdy) * texH;
    auto texelAt = [&](float px, float py) {
        Vec2 d{px - c[0].x, py - c[0].y};
        float s = Cross(d, e2) / det, tt = Cross(e1, d) / det;
        return Vec2{(q.uv[0].x + du.x * s + dv.x * tt) * texW,
                    (q.uv[0].y + du.y * s + dv.y * tt) * texH};
    };

    const pixel::Factors tn = MakeTint(tint, t.swapRB);
    const bool copyOpaque = copyOpaque_;
    const pixel::Factors none;
    const uint32_t solid = PackPremultiplied(tint, t.swapRB);
    // A picture drawn 1:1 and unturned looks the same with nearest sampling (at most half a
    // pixel off, as pixel-snapping engines draw), at a quarter of the cost; that is the common
    // case for art rasterised at the reference resolution.
    bool bilinear = src && src->bilinear;
    if (bilinear) {
        auto one = [](float v) { return std::fabs(std::fabs(v) - 1) < 1e-2f; };
        if (one(dxdx) && one(dydy) && std::fabs(dxdy) < 1e-3f && std::fabs(dydx) < 1e-3f)
            bilinear = false;
        // Below this size (a particle) filtering is invisible but would cost more than the rest
        // of the quad.
        float edge = std::max((c[1] - c[0]).LengthSquared(), (c[3] - c[0]).LengthSquared());
        if (edge < kNearestBelow * kNearestBelow) bilinear = false;
    }

    // Drawn upright at exactly half size with every output pixel centred on a 2x2 block of
    // texels: each bilinear sample is that block's mix, which the half-size copy holds, so the
    // rows are read from it as they are, like a picture drawn 1:1.
    const uint32_t* halfTex = nullptr;
    if (bilinear && src->width % 2 == 0 && src->height % 2 == 0 && std::fabs(dxdx - 2) < 1e-4f &&
        std::fabs(dydy - 2) < 1e-4f && std::fabs(dxdy) < 1e-6f && std::fabs(dydx) < 1e-6f) {
        Vec2 at =
            texelAt(static_cast<float>(std::max(clip.x, 0)) + 0.5f, static_cast<float>(y0) + 0.5f);
        auto odd = [](float v) { return std::fabs(v - 2 * std::floor(v / 2) - 1) < 1e-3f; };
        if (odd(at.x) && odd(at.y)) halfTex = HalfOf(*src).data();
    }
    // An upright scaled picture filtered as it was last frame (same version, corners, uvs and
    // clip) replays the samples it gave then; otherwise its samples are kept as they are made.
    Resampled* held = nullptr;
    if (bilinear && !halfTex && !record && !src->uniformRows && std::fabs(dydx) < 1e-6f &&
        std::fabs(dxdy) < 1e-6f) {
        float minX = c[0].x, maxX = c[0].x;
        for (int i = 1; i < 4; ++i) minX = std::min(minX, c[i].x), maxX = std::max(maxX, c[i].x);
        const float wide = std::min(static_cast<float>(clip.w), maxX - minX + 2);
        const auto pixels =
            static_cast<size_t>(std::max(wide, 0.0f)) * static_cast<size_t>(y1 - y0);
        bool reuse = false;
        held = ResampledFor(*src, q, clip, pixels, reuse);
        if (reuse) {
            for (const Resampled::Row& r : held->rows)
                pixel::BlendSpan(t.pixels + static_cast<ptrdiff_t>(r.y) * t.stride + r.x,
                                 held->pixels.data() + r.at, r.n, tn);
            return;
        }
    }
    const int tw = src ? src->width : 1, th = src ? src->height : 1;
    const uint32_t* tex = src ? src->pixels.data() : nullptr;
    auto fetch = [&](int x, int y) {
        x = std::clamp(x, 0, tw - 1);
        y = std::clamp(y, 0, th - 1);
        return tex[static_cast<size_t>(y) * tw + x];
    };
    // Texel positions step in 16.16 fixed point: no float-to-int conversion or floor per pixel.
    auto fixed = [](float v) {
        return static_cast<int32_t>(Clamp(v, -30000.0f, 30000.0f) * 65536.0f);
    };
    const int32_t stepX = fixed(dxdx), stepY = fixed(dydx);
    uint32_t buffer[kSpanChunk];

    for (int y = y0; y < y1; ++y) {
        float yc = static_cast<float>(y) + 0.5f;
        float xl = INFINITY, xr = -INFINITY;
        for (int i = 0; i < 4; ++i) {
            Vec2 a = c[i], b = c[(i + 1) % 4];
            if ((yc < a.y && yc < b.y) || (yc > a.y && yc > b.y) || a.y == b.y) continue;
            float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
            xl = std::min(xl, x), xr = std::max(xr, x);
        }
        if (!(xl <= xr)) continue;
        int x0 = std::max(clip.x, static_cast<int>(std::ceil(xl - 0.5f)));
        int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(xr - 0.5f)));
        if (x0 >= x1) continue;
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.stride;
        if (!src) {
            if (record) continue;
            if (copyOpaque && solid >> 24 == 0xFF) {
                std::fill(row + x0, row + x1, solid);
                continue;
            }
            for (int x = x0; x < x1; x += kSpanChunk) {
                int n = std::min(kSpanChunk, x1 - x);
                std::fill_n(buffer, n, solid);
                pixel::BlendSpan(row + x, buffer, n, none);
            }
            continue;
        }
        Vec2 start = texelAt(static_cast<float>(x0) + 0.5f, yc);
        // A picture whose rows are each one colour (a backdrop's vertical gradient), drawn
        // upright: the whole span is one sample, blended without reading a texel a pixel.
        if (src->uniformRows && stepY == 0) {
            if (record) continue;
            uint32_t colour;
            if (bilinear) {
                int32_t fy = fixed(start.y - 0.5f);
                int iy = fy >> 16;
                uint32_t wy = (static_cast<uint32_t>(fy) >> 8) & 0xFF;
                colour = pixel::Lerp(fetch(0, iy), fetch(0, iy + 1), wy);
            } else {
                colour = fetch(0, fixed(start.y) >> 16);
            }
            if (cover && tn.Identity() && skip) {
                const auto [from, to] = (*skip)[static_cast<size_t>(y)];
                const int a = std::clamp(from, x0, x1), b = std::clamp(to, a, x1);
                std::fill(row + x0, row + (from < to ? a : x1), colour);
                if (from < to) std::fill(row + b, row + x1, colour);
                continue;
            }
            if (tn.Identity() && (cover || (copyOpaque && colour >> 24 == 0xFF))) {
                std::fill(row + x0, row + x1, colour);
                continue;
            }
            for (int x = x0; x < x1; x += kSpanChunk) {
                int m = std::min(kSpanChunk, x1 - x);
                std::fill_n(buffer, m, colour);
                pixel::BlendSpan(row + x, buffer, m, tn);
            }
            continue;
        }
        if (!bilinear) {
            int32_t fx = fixed(start.x), fy = fixed(start.y);
            int ix = fx >> 16, iy = fy >> 16, n = x1 - x0;
            // An unturned 1:1 row reads the picture's row as it is.
            // (The step may miss 1.0 by a rounding error; over a row that is far below a texel.)
            if (std::abs(stepX - 65536) <= 4 && std::abs(stepY) <= 4 && iy >= 0 && iy < th &&
                ix >= 0 && ix + n <= tw) {
                const uint32_t* from = tex + static_cast<size_t>(iy) * tw + ix;
                if (!copyOpaque || !tn.Identity()) {
                    if (!record) pixel::BlendSpan(row + x0, from, n, tn);
                    continue;
                }
                // The row's opaque run (a plate's middle) is stored as it is, around it blended.
                const auto [runFrom, runTo] = src->opaqueRuns[static_cast<size_t>(iy)];
                const int a = std::clamp(runFrom - ix, 0, n), b = std::clamp(runTo - ix, a, n);
                if (record) {
                    auto& span = (*record)[static_cast<size_t>(y)];
                    if (b - a > span.second - span.first) span = {x0 + a, x0 + b};
                    continue;
                }
                pixel::BlendSpan(row + x0, from, a, tn);
                std::memcpy(row + x0 + a, from + a, static_cast<size_t>(b - a) * sizeof(uint32_t));
                pixel::BlendSpan(row + x0 + b, from + b, n - b, tn);
                continue;
            }
            if (record) continue;
            for (int x = x0; x < x1; x += kSpanChunk) {
                int m = std::min(kSpanChunk, x1 - x);
                for (int i = 0; i < m; ++i, fx += stepX, fy += stepY)
                    buffer[i] = fetch(fx >> 16, fy >> 16);
                pixel::BlendSpan(row + x, buffer, m, tn);
            }
            continue;
        }
        if (record) continue;
        if (halfTex) {
            int hx = static_cast<int>(std::lround((start.x - 1) / 2));
            int hy = static_cast<int>(std::lround((start.y - 1) / 2));
            int hw = tw / 2, n = x1 - x0;
            if (hx >= 0 && hy >= 0 && hx + n <= hw && hy < th / 2) {
                pixel::BlendSpan(row + x0, halfTex + static_cast<size_t>(hy) * hw + hx, n, tn);
                continue;
            }
        }
        // Bilinear taps sit half a texel back from the sample point.
        int32_t fx = fixed(start.x - 0.5f), fy = fixed(start.y - 0.5f);
        if (held) held->rows.push_back({y, x0, x1 - x0, held->pixels.size()});
        for (int x = x0; x < x1; x += kSpanChunk) {
            int m = std::min(kSpanChunk, x1 - x);
            for (int i = 0; i < m; ++i, fx += stepX, fy += stepY) {
                int ix = fx >> 16, iy = fy >> 16;
                uint32_t wx = (static_cast<uint32_t>(fx) >> 8) & 0xFF,
                         wy = (static_cast<uint32_t>(fy) >> 8) & 0xFF;
                if (ix >= 0 && iy >= 0 && ix + 1 < tw && iy + 1 < th) {
                    const uint32_t* r0 = tex + static_cast<size_t>(iy) * tw + ix;
                    // Art has wide clear margins, and a turned quad's corners are all margin.
                    buffer[i] = (r0[0] | r0[1] | r0[tw] | r0[tw + 1]) == 0
                                    ? 0
                                    : pixel::Bilinear(r0, r0 + tw, wx, wy);
                } else {
                    buffer[i] =
                        pixel::Lerp(pixel::Lerp(fetch(ix, iy), fetch(ix + 1, iy), wx),
                                    pixel::Lerp(fetch(ix, iy + 1), fetch(ix + 1, iy + 1), wx), wy);
                }
            }
            if (held) held->pixels.insert(held->pixels.end(), buffer, buffer + m);
            pixel::BlendSpan(row + x, buffer, m, tn);
        }
    }
    if (held) held->complete = true;
}

SoftwareRenderer::Resampled* SoftwareRenderer::ResampledFor(const Source& src, const OutputQuad& q,
                                                            const ClipRect& clip, size_t pixels,
                                                            bool& reuse) {
    auto same = [&](const OutputQuad& a) {
        for (int i = 0; i < 4; ++i)
            if (!(a.corners[i] == q.corners[i]) || !(a.uv[i] == q.uv[i])) return false;
        return true;
    };
    Resampled* slot = nullptr;
    for (Resampled& r : resampled_) {
        if (r.serial != src.serial) continue;
        if (r.version == src.version && r.complete && r.clip == clip && same(r.quad)) {
            r.lastUsed = frame_;
            reuse = true;
            return &r;
        }
        // The same picture elsewhere (it moved) or repainted: its old samples are of no more use.
        if (!slot && r.lastUsed != frame_) slot = &r;
    }
    if (!slot) {
        // Room for one more: the quads least recently drawn make way, never one drawn this
        // frame (more quads than fit would only push each other out).
        size_t held = 0;
        for (const Resampled& r : resampled_) held += r.pixels.capacity();
        while (resampled_.size() >= kMaxResampled || held + pixels > kMaxResampledPixels) {
            auto oldest = std::min_element(
                resampled_.begin(), resampled_.end(),
                [](const Resampled& a, const Resampled& b) { return a.lastUsed < b.lastUsed; });
            if (oldest == resampled_.end() || oldest->lastUsed == frame_) return nullptr;
            held -= oldest->pixels.capacity();
            resampled_.erase(oldest);
        }
        slot = &resampled_.emplace_back();
    }
    slot->serial = src.serial;
    slot->version = src.version;
    slot->quad = q;
    slot->clip = clip;
    slot->lastUsed = frame_;
    slot->complete = false;
    slot->rows.clear();
    slot->pixels.clear();
    return slot;
}

void SoftwareRenderer::DrawMask(Target& t, const TextCache::Entry& e, Vec2 at, Color color,
                                const ClipRect& clip) {
    const uint32_t solid = PackPremultiplied(color, t.swapRB);
    const pixel::Factors none;
    int ox = static_cast<int>(at.x), oy = static_cast<int>(at.y);
    int x0 = std::max(clip.x, ox), x1 = std::min(clip.x + clip.w, ox + e.width);
    int y0 = std::max(clip.y, oy), y1 = std::min(clip.y + clip.h, oy + e.height);
    uint32_t buffer[kSpanChunk];
    for (int y = y0; y < y1; ++y) {
        const uint8_t* m = e.mask.data() + static_cast<size_t>(y - oy) * e.width;
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.stride;
        // Glyph masks are mostly empty: whole groups of clear coverage are skipped unread.
        constexpr int kGroup = 8;
        for (int x = x0; x < x1; x += kGroup) {
            int n = std::min(kGroup, x1 - x);
            const uint8_t* g = m + (x - ox);
            uint64_t any = 0;
            if (n == kGroup)
                std::memcpy(&any, g, kGroup);
            else
                for (int i = 0; i < n; ++i) any |= g[i];
            if (any == 0) continue;
            for (int i = 0; i < n; ++i) {
                uint32_t cov = g[i];
                buffer[i] = pixel::ScaleAll(solid, cov + (cov >> 7));
            }
            pixel::BlendSpan(row + x, buffer, n, none);
        }
    }
}

}  // namespace kes
