// Pictures and sprites. A picture is an RGBA image in memory with per-pixel
// read and write; the render backend uploads it to the GPU (or the software
// renderer) when its version changes. A sprite is a rectangle cut from a
// picture with a pivot and a pixels-per-unit scale, and an outline that the
// physics can use as a polygon collider.
//
// A picture may be deferred: its size is known at once and its pixels are painted on first
// need (anything that reads or writes them, from any thread, exactly once), so art that is
// built with the scene but not shown yet costs nothing until it is.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace kes {

enum class FilterMode : uint8_t { Point, Bilinear };
enum class WrapMode : uint8_t { Clamp, Repeat };

// A colour as the picture stores it (0xAABBGGRR, straight alpha), and back.
uint32_t PackColor(Color c);
Color UnpackColor(uint32_t pixel);

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
};

class Picture {
public:
    // Fills pixels (width * height, 0xAABBGGRR rows, transparent black) for a deferred picture.
    using Painter = std::function<void(int width, int height, std::vector<uint32_t>& pixels)>;

    // A picture of the given size, transparent black. Sizes below 1 are raised to 1.
    Picture(int width, int height, std::string name = {});
    // A deferred picture of the given size (clamped as above) that paint fills on first need.
    Picture(int width, int height, std::string name, Painter paint);
    // A copy is a new picture to the backend (its own Serial()).
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    void Name(std::string n) { name_ = std::move(n); }

    // Pixel (x, y), y down from the top row; outside the picture reads transparent.
    Color GetPixel(int x, int y) const;
    // Writes one pixel; outside the picture is ignored. Call Apply() to make writes visible.
    void SetPixel(int x, int y, Color c);
    // Colour at normalised (u, v), v down, using the filter and wrap modes.
    Color Sample(float u, float v) const;
    // Marks the pixels changed so the backend uploads them again.
    void Apply() { ++version_; }
    uint64_t Version() const { return version_; }
    // Unique for the program's run: a new picture at a freed one's address is still new.
    uint64_t Serial() const { return serial_; }

    FilterMode Filter() const { return filter_; }
    void Filter(FilterMode m) {
        filter_ = m;
        ++version_;
    }
    WrapMode Wrap() const { return wrap_; }
    void Wrap(WrapMode m) {
        wrap_ = m;
        ++version_;
    }

    // Raw RGBA8 rows, premultiplied alpha NOT applied, row-major, y down.
    const std::vector<uint32_t>& Pixels() const {
        EnsurePainted();
        return pixels_;
    }
    std::vector<uint32_t>& MutablePixels() {
        EnsurePainted();
        return pixels_;
    }
    // Every pixel fully opaque (paints a deferred picture); worked out once per version.
    bool Opaque() const;
    // Two fully opaque rectangles through the middle of the picture, in pixels: the band across
    // (as wide as the middle row is opaque, as tall as rows stay opaque over that width) and
    // the band down (likewise from the middle column); empty where the middle is not opaque.
    // A plate with rounded, antialiased corners is opaque across and down its middle. Worked
    // out with Opaque().
    struct OpaqueBands {
        RectI across, down;
    };
    const OpaqueBands& OpaqueMiddle() const;
    // False while a deferred picture waits to be painted; never paints.
    bool Painted() const { return !pending_ || pending_->done.load(std::memory_order_acquire); }
    // Paints a deferred picture now (a no-op otherwise, or once done).
    void EnsurePainted() const {
        if (!Painted()) PaintNow();
    }

private:
    // The texel at integer coordinates after the wrap mode.
    Color Texel(int x, int y) const;
    void PaintNow() const;

    struct Pending {
        Painter paint;
        std::once_flag once;
        std::atomic<bool> done{false};
    };

    int width_, height_;
    std::string name_;
    // 0xAABBGGRR (bytes R, G, B, A in memory); a deferred picture's are made by its painter.
    mutable std::vector<uint32_t> pixels_;
    std::unique_ptr<Pending> pending_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Clamp;
    uint64_t version_ = 1;
    uint64_t serial_;
    mutable uint64_t opaqueVersion_ = 0;  // the version opaque_ was worked out for
    mutable bool opaque_ = false;
    mutable OpaqueBands opaqueBands_;
    void WorkOutOpacity() const;
};

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class Sprite {
public:
    // Cuts rect (pixels, y down) from picture; pivot is normalised with (0, 0) the bottom left.
    Sprite(std::shared_ptr<Picture> picture, RectI rect, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f, std::string name = {});
    // The whole picture.
    explicit Sprite(const std::shared_ptr<Picture>& picture, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Picture>& GetPicture() const { return picture_; }
    RectI Rect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const std::string& Name() const { return name_; }
    // Size in world units.
    Vec2 Size() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }
    // The outline in local units around the pivot (counter-clockwise): the convex hull of the
    // opaque pixels, computed on first use (from any thread, once). An empty sprite gives its
    // rectangle.
    const std::vector<Vec2>& Outline() const;
    // Sets the outline to one known beforehand (traced once and kept as data), so that Outline()
    // never paints or reads the pixels. Call before anything reads Outline(); later it is a no-op.
    void UseOutline(std::vector<Vec2> outline);
    // The outline traced from the pixels now, whatever UseOutline gave (paints the picture).
    std::vector<Vec2> TracedOutline() const;

private:
    // Picture pixel coordinates (y down) to local units around the pivot (y up).
    Vec2 PixelToLocal(float px, float py) const;
    std::vector<Vec2> ComputeOutline() const;

    std::shared_ptr<Picture> picture_;
    RectI rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    std::string name_;
    mutable std::vector<Vec2> outline_;
    mutable std::once_flag outlineOnce_;
};

}  // namespace kes
