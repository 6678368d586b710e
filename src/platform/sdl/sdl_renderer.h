// Plays a sorted DrawList into an SDL_Renderer (the window's, normally on the
// GPU): World items through a camera, Canvas items in reference units, the
// reference view letterboxed into the renderer's output. Quads become
// SDL_RenderGeometry triangles (so they can rotate and carry a per-vertex
// tint); runs of items with the same texture and clip go out in one call.
// Texts are rasterised once and cached (TextCache).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <SDL.h>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/sdl/frame_diff.h"
#include "platform/sdl/frame_projector.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/render_stats.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"

namespace kes {

class SdlRenderer final : public FrameRenderer {
public:
    // Colour of the bars outside the letterboxed view.
    static constexpr Color kBarColor = Color::Black();

    // Draws into renderer (not owned; it must outlive this object).
    explicit SdlRenderer(SDL_Renderer* renderer);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output and draws list (already sorted) through camera (nullptr: a camera at
    // the origin with the default size and a black background). Does not present.
    bool DrawFrame(const DrawList& list, const Camera* camera) override;
    void DrawFrame(const DrawList& list, const CameraView& view, Color background);
    void Present() override { SDL_RenderPresent(renderer_); }
    void DrawOnlyChanges(bool on) override { onlyChanges_ = on, diff_.Reset(); }
    void Invalidate() override { diff_.Reset(); }
    float LastMotion() const override { return motion_; }

    // Read once per frame: how far, in reference pixels, to draw the frame off its place (a
    // shake of the view). Pointer mapping (View) stays put. Empty: no offset.
    void SetViewOffset(std::function<Vec2()> offset) override { viewOffset_ = std::move(offset); }

    // The letterbox of the last frame (for mapping pointer positions).
    const Letterbox& View() const override { return letterbox_; }
    const RenderStats& LastStats() const { return stats_; }
    TextureCache& Textures() { return textures_; }
    TextCache& Texts() { return texts_; }
    SDL_Renderer* Native() const { return renderer_; }

private:
    void DrawQuad(const FrameProjector& projector, const DrawItem& item);
    void DrawText(const FrameProjector& projector, const DrawItem& item);
    void Emit(const OutputQuad& q, SDL_Color color);
    void BeginRun(SDL_Texture* texture, const std::optional<ClipRect>& clip);
    void Flush();
    // This frame's view offset in whole output pixels, for a view letterboxed as box.
    Vec2 NextShift(const Letterbox& box) const;

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache texts_;
    Letterbox letterbox_;
    SDL_Texture* runTexture_ = nullptr;
    std::optional<ClipRect> runClip_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    RenderStats stats_;
    std::function<Vec2()> viewOffset_;
    Vec2 shift_{0, 0};  // this frame's view offset in whole output pixels
    bool onlyChanges_ = false;
    FrameDiff diff_;
    float motion_ = INFINITY;
};

}  // namespace kes
