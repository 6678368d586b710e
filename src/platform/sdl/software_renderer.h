// Draws a sorted DrawList straight into a 32-bit SDL_Surface with the CPU: the
// path for screenshots and for machines without a display. It lays out
// exactly like SdlRenderer (both use FrameProjector) but fills the pixels
// itself, because SDL's own software renderer is slow at exactly what the game
// does most: rotated, tinted and scaled sprites (it falls back to per-pixel
// generic blitters for those). Pictures are read from memory, premultiplied
// once per version; texts come from a TextCache of coverage masks.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/sdl/frame_projector.h"
#include "platform/sdl/render_stats.h"
#include "platform/sdl/text_cache.h"

struct SDL_Surface;

namespace kes {

class SoftwareRenderer {
public:
    static constexpr uint64_t kMaxIdleFrames = 120;
    // Filtered samples of scaled upright pictures kept from frame to frame: at most this many
    // quads, of at most kMaxResampledPixels output pixels in all (4 MiB).
    static constexpr size_t kMaxResampled = 32;
    static constexpr size_t kMaxResampledPixels = 1024 * 1024;

    // Draws into target (not owned), which must be 32 bits per pixel with 8-bit red, green and
    // blue channels (ARGB8888, XRGB8888, ABGR8888, ...); other formats are logged and not drawn.
    explicit SoftwareRenderer(SDL_Surface* target);
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // Clears the target and draws list (already sorted) through camera (nullptr: a camera at
    // the origin with the default size and a black background).
    void DrawFrame(const DrawList& list, const Camera* camera);
    void DrawFrame(const DrawList& list, const CameraView& view, Color background);
    // Draws only inside the damage rectangles (output pixels; empty: everything), leaving the
    // rest of the target as the last frame left it.
    void DrawFrame(const DrawList& list, const CameraView& view, Color background,
                   const std::vector<ClipRect>& damage);
    // Draws into another surface from the next frame on (same format rules), keeping the
    // premultiplied pictures and the texts: a window's surface is remade when it is resized.
    void Retarget(SDL_Surface* target);
    // Moves the next frames by this many output pixels (whole pixels keep texts sharp).
    void Shift(Vec2 pixels) { shift_ = pixels; }
    // Opaque pixels drawn untinted replace what is under them, so they are stored by rows
    // rather than blended (the same result). Off: every such pixel goes through the blend, for
    // tests that check the copies change nothing.
    void CopyOpaque(bool on) { copyOpaque_ = on; }

    const RenderStats& LastStats() const { return stats_; }
    TextCache& Texts() { return texts_; }
    // Pictures held in premultiplied form.
    size_t CachedPictures() const { return sources_.size(); }
    // Scaled quads whose filtered samples are held for the next frame.
    size_t CachedResamples() const { return resampled_.size(); }

private:
    struct Source {
        uint64_t serial = 0, version = 0;
        int width = 0, height = 0;
        bool bilinear = true;
        bool uniformRows = false;  // every row one colour (a vertical gradient)
        // Each row's longest run of fully opaque texels, [first, second); {0, 0} when none.
        std::vector<std::pair<int, int>> opaqueRuns;
        uint64_t lastUsed = 0;
        std::vector<uint32_t> pixels;  // premultiplied 0xAARRGGBB
        // The picture at half size, each texel the filtered mix of a 2x2 block, made when first
        // drawn at exactly half size (art rasterised at twice its size for tall screens).
        std::vector<uint32_t> half;
    };
    struct Target;
    // The filtered samples of one upright scaled quad as last drawn, before its tint: the same
    // picture version at the same corners, uvs and clip gives the same samples, so a card that
    // stands still is filtered once rather than every frame it is drawn.
    struct Resampled {
        struct Row {
            int y, x, n;
            size_t at;  // where the row's samples begin in pixels
        };
        uint64_t serial = 0, version = 0;
        OutputQuad quad{};
        ClipRect clip;
        uint64_t lastUsed = 0;
        bool complete = false;  // every row was written (a quad cut short is not reused)
        std::vector<Row> rows;
        std::vector<uint32_t> pixels;
    };
    // The held samples of this quad, or the slot to write them into (cleared), or nullptr when
    // the quad is too large to hold.
    Resampled* ResampledFor(const Source& src, const OutputQuad& q, const ClipRect& clip,
                            size_t pixels, bool& reuse);

    const Source* SourceFor(const Picture& picture);
    // src's half-size texels (even sizes only), made on first use.
    static const std::vector<uint32_t>& HalfOf(const Source& src);
    // Per output row, the columns [first, second) a quad stores as they are (opaque, untinted).
    using RowSpans = std::vector<std::pair<int, int>>;
    // cover: the quad is the opaque backdrop drawn first, so its pixels replace what is there;
    // it skips each row's columns in skip (a later quad stores over them). record: draws
    // nothing, and widens each row's span in *record to what the quad would store there.
    void FillQuad(Target& t, const OutputQuad& q, const Source* src, Color tint,
                  const ClipRect& clip, bool cover = false, const RowSpans* skip = nullptr,
                  RowSpans* record = nullptr);
    void DrawMask(Target& t, const TextCache::Entry& e, Vec2 at, Color color, const ClipRect& clip);
    ClipRect ClipFor(const FrameProjector& p, const DrawItem& item) const;

    SDL_Surface* target_;
    uint32_t targetFormat_ = 0;  // SDL_PixelFormatEnum of target_
    TextCache texts_;
    std::unordered_map<const Picture*, Source> sources_;
    uint64_t frame_ = 0;
    RenderStats stats_;
    Vec2 shift_{0, 0};
    bool copyOpaque_ = true;
    RowSpans stored_;  // what the quads over a backdrop store, this frame's part
    std::vector<Resampled> resampled_;
    std::vector<ClipRect> bounds_;  // output bounds of each shown item, this frame
};

}  // namespace kes
