/*
 * Draws a sorted list by projecting each item to output pixels and gathering neighbouring quads
 * into one vertex and index batch. BeginRun sends the batch off whenever the texture or the clip
 * changes, so the list's order is kept on screen. The frame's shift is fixed before any item is
 * drawn and added last, in Emit and BeginRun, which is why items are projected without it. The
 * DrawFrame that takes a camera may skip a frame that did not change; the one that takes a view
 * does not compare.
 */
#include "platform/sdl/sdl_renderer.h"

#include <cmath>
#include <span>

#include "platform/core/log.h"
#include "platform/scene/entity.h"

namespace kes {

namespace {

Uint8 ToByte(float v) {
    // Clamping first keeps the result within a byte. 0.5 gives 127.5, which rounds to 128.
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}
SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), texts_(renderer) {
    KES_ASSERT(renderer_, "SdlRenderer needs an SDL renderer");
    // Room for 1024 quads at four vertices and six indices each; a larger batch simply grows the
    // vectors.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

// Returns false only when the comparison finds nothing new; the output, the statistics and the
// last motion are then left as they were. If the output size cannot be read, the comparison is
// skipped and drawing is attempted.
bool SdlRenderer::DrawFrame(const DrawList& list, const Camera* camera) {
    CameraView view = camera ? camera->View() : CameraView{};
    Color background = camera ? camera->Background() : Color::Black();
    if (onlyChanges_) {
        int w = 1, h = 1;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
            Letterbox box = Letterbox::Fit(w, h);
            // Carries the shift, so frames are compared by where their items land on the output.
            FrameProjector projector(w, h, view, NextShift(box));
            FrameChange change = diff_.Compare(list, projector);
            if (change.Unchanged()) return false;
            // The back buffer holds an older frame than the last one: draw the whole frame.
            motion_ = change.motion;
        }
    }
    DrawFrame(list, view, background);
    return true;
}

Vec2 SdlRenderer::NextShift(const Letterbox& box) const {
    // Whole pixels, so the shaken frame's texts stay as sharp as they were rasterised.
    if (!viewOffset_) return {0, 0};
    Vec2 offset = viewOffset_();
    // A NaN or infinite offset would spread into every vertex and into the integer clip casts, so
    // it counts as no shift.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return {0, 0};
    // At a scale of 1.5 an offset of 2.5 reference pixels is 3.75 output pixels and becomes 4.
    return {std::round(offset.x * box.scale), std::round(offset.y * box.scale)};
}

void SdlRenderer::DrawFrame(const DrawList& list, const CameraView& view, Color background) {
    stats_ = {};
    int w = 1, h = 1;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        LogError("renderer output size unknown: ", SDL_GetError());
        return;
    }
    // Left without the shift on purpose: items are placed with this one and moved later. The
    // shifted projector below only answers which items are hidden and whether the view is covered.
    FrameProjector projector(w, h, view);
    letterbox_ = projector.Box();
    shift_ = NextShift(letterbox_);

    // Every pixel is filled once: the bars, then the view's background unless a backdrop
    // covers the whole view anyway.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // With blending off, the fills replace whatever the back buffer held.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(kBarColor.r), ToByte(kBarColor.g), ToByte(kBarColor.b),
                           255);
    RectF v = letterbox_.View();
    SDL_FRect viewRect{v.x + shift_.x, v.y + shift_.y, v.w, v.h};
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The bars follow the shifted view. With an output 500 wide, a view at x 25 and 450 wide, and
    // a shift of 10, the left bar is 35 wide and the right one 15.
    const SDL_FRect bars[4] = {
        {0, 0, fw, viewRect.y},                                                           // above
        {0, viewRect.y + viewRect.h, fw, fh - viewRect.y - viewRect.h},                   // below
        {0, viewRect.y, viewRect.x, viewRect.h},                                          // left
        {viewRect.x + viewRect.w, viewRect.y, fw - viewRect.x - viewRect.w, viewRect.h},  // right
    };
    // A shift can push the view past the output's edge, which makes a bar's width or height
    // negative; such a bar is skipped.
    for (const SDL_FRect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRectF(renderer_, &bar);
    FrameProjector shifted(w, h, view, shift_);
    // Everything before a backdrop over the whole view is hidden by it: drawing starts there.
    const std::span<const DrawItem> shown =
        std::span<const DrawItem>(list.Items()).subspan(shifted.FirstShown(list));
    if (shown.empty() || !shifted.CoversView(shown.front())) {
        SDL_SetRenderDrawColor(renderer_, ToByte(background.r), ToByte(background.g),
                               ToByte(background.b), 255);
        SDL_RenderFillRectF(renderer_, &viewRect);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // The recorded run must match the renderer, whose clip was cleared above. A clip left over
    // from the last frame would make BeginRun think it was already set.
    runTexture_ = nullptr;
    runClip_.reset();
    vertices_.clear();
    indices_.clear();
    for (const DrawItem& item : shown) {
        if (item.isText)
            DrawText(projector, item);
        else
            DrawQuad(projector, item);
    }
    // No later item pushes out the last run, so it is sent here, while the clip it needs is still
    // set and before the caches that own the textures end their frame.
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    textures_.EndFrame();
    texts_.EndFrame();
}

void SdlRenderer::BeginRun(SDL_Texture* texture, const std::optional<ClipRect>& clip) {
    if (texture == runTexture_ && clip == runClip_) return;
    // The waiting vertices belong to the old texture and clip, so they must go out before either
    // changes.
    Flush();
    if (clip != runClip_) {
        if (clip) {
            // The shift is already whole pixels, so the casts lose nothing and the clip moves
            // exactly as far as its contents.
            SDL_Rect r{clip->x + static_cast<int>(shift_.x), clip->y + static_cast<int>(shift_.y),
                       clip->w, clip->h};
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
    }
    runTexture_ = texture;
    runClip_ = clip;
}

void SdlRenderer::Flush() {
    // Lets BeginRun flush freely: the first run of a frame finds nothing waiting and counts no
    // batch.
    if (indices_.empty()) return;
    if (SDL_RenderGeometry(renderer_, runTexture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0)
        LogDebug("geometry failed: ", SDL_GetError());
    ++stats_.batches;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::Emit(const OutputQuad& q, SDL_Color color) {
    // Taken before the vertices are added. For the second quad of a batch it is 4, giving the
    // indices 4, 5, 6 and 4, 6, 7.
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint at{q.corners[i].x + shift_.x, q.corners[i].y + shift_.y};
        vertices_.push_back({at, color, {q.uv[i].x, q.uv[i].y}});
    }
    // Two triangles sharing the top-left to bottom-right diagonal.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void SdlRenderer::DrawQuad(const FrameProjector& projector, const DrawItem& item) {
    const kes::DrawQuad& q = item.quad;
    if (q.tint.a <= 0) return;
    // Stays null for a quad without a picture, which SDL then fills with the vertex colour alone.
    // A picture whose texture is missing is not drawn at all.
    SDL_Texture* texture = nullptr;
    if (q.picture) {
        texture = textures_.Get(*q.picture);
        if (!texture) return;
    }
    BeginRun(texture, projector.Clip(item));
    SDL_Color color = ToSdl(q.tint);
    projector.ForEachQuad(item, [&](const OutputQuad& o) {
        Emit(o, color);
        ++stats_.quads;
    });
}

void SdlRenderer::DrawText(const FrameProjector& projector, const DrawItem& item) {
    const kes::DrawText& t = item.text;
    if (t.text.empty() || t.color.a <= 0) return;
    int px = projector.TextPixelSize(item);
    if (px == 0) return;
    const TextCache::Entry* e =
        texts_.Get(t.text, t.style, px, projector.TextWrapWidth(item), t.align, t.strike);
    if (!e) return;
    Vec2 p = projector.PlaceText(item, e->width, e->height);
    float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
    float shownX = p.x + shift_.x, shownY = p.y + shift_.y;
    // Tested before BeginRun, so a text outside the output does not break up the batch around it.
    // The shift counts here because it can bring a text into sight or take it out.
    if (shownX > static_cast<float>(projector.OutputWidth()) ||
        shownY > static_cast<float>(projector.OutputHeight()) || shownX + w < 0 || shownY + h < 0)
        return;
    BeginRun(e->texture, projector.Clip(item));
    // Corners run clockwise from the top left, the order Emit's two triangles rely on. They are
    // passed unshifted because Emit adds the shift.
    Emit({{{p.x, p.y}, {p.x + w, p.y}, {p.x + w, p.y + h}, {p.x, p.y + h}},
          {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
         ToSdl(t.color));
    ++stats_.texts;
}

}  // namespace kes
