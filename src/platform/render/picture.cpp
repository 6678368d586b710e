/*
 * Holds images as rows of packed 32-bit pixels, top row first, and cuts sprites out of them. A
 * picture either owns its pixels from construction or keeps a painter that PaintNow runs once, so
 * code that touches pixels_ first goes through EnsurePainted or Pixels(). Results derived from the
 * pixels are worked out on demand and kept: opacity is tied to the picture's version, while a
 * sprite's outline is settled once. Sprite's constructor repairs its rectangle and scale, and the
 * coordinate and outline code depends on that.
 */
#include "platform/render/picture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/log.h"

namespace kes {

namespace {

// Pictures are made from descriptions and game data; an absurd size is bad data, not a reason to
// take all memory.
constexpr int kMaxPictureSide = 8192;

// Pixels at or below this alpha are air for the outline, so a soft antialiased rim does not
// make colliders fatter than what the player sees.
constexpr uint32_t kOutlineAlphaThreshold = 26;  // about 0.1

// Limits only computed outlines; one handed to UseOutline is taken as it comes.
constexpr size_t kMaxOutlinePoints = 24;

// The counter is atomic so that pictures made on different threads get different serials. Relaxed
// order is enough, since only uniqueness matters, and counting starts at 1.
uint64_t NextPictureSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Rounds to the nearest step instead of cutting off, so 0.5 (127.5) becomes 128 and a byte
// unpacked by Channel packs back to the same byte.
uint32_t ToByte(float v) {
    return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f));
}

float Channel(uint32_t p, int shift) {
    return static_cast<float>((p >> shift) & 0xFFu) / 255.0f;
}

int WrapIndex(int i, int n, WrapMode wrap) {
    if (wrap == WrapMode::Repeat) {
        // The remainder keeps the sign of i in C++: for n = 4, -1 gives -1 and is lifted to 3.
        // Clamping would give 0 instead.
        int m = i % n;
        return m < 0 ? m + n : m;
    }
    return std::clamp(i, 0, n - 1);
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Andrew's monotone chain: counter-clockwise hull without collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Neighbouring pixel rows share corners, so duplicates are common. They can be removed this
    // way only because the sort put equal points side by side.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    // Each of the two chains pushes a point at most once, so twice the number of points is always
    // enough room.
    std::vector<Vec2> hull(2 * pts.size());
    size_t k = 0;
    // The lower chain runs left to right; a corner that turns right or goes straight on is popped
    // before the next point is added.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The upper chain runs back from the second to last point, since the last one already ends the
    // lower chain. The bound in lower keeps the popping from eating into that finished chain.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The way back ends on the starting point, which is then stored twice: a square leaves k at 5
    // and keeps 4 points.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

// Red sits in the lowest byte and alpha in the highest, so opaque red packs to 0xFF0000FF. Other
// code here reads alpha directly as p >> 24.
uint32_t PackColor(Color c) {
    return ToByte(c.r) | (ToByte(c.g) << 8) | (ToByte(c.b) << 16) | (ToByte(c.a) << 24);
}

Color UnpackColor(uint32_t p) {
    return {Channel(p, 0), Channel(p, 8), Channel(p, 16), Channel(p, 24)};
}

// Sides below 1 are raised to 1 without a log line, so there is always a pixel to clamp or wrap
// to. The pixels start as 0, transparent black.
Picture::Picture(int width, int height, std::string name)
    : width_(std::clamp(width, 1, kMaxPictureSide)),
      height_(std::clamp(height, 1, kMaxPictureSide)),
      name_(std::move(name)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u),
      serial_(NextPictureSerial()) {
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        LogWarning("picture '", name_, "' of ", width, "x", height, " was clamped to ", width_, "x",
                   height_);
}

Picture::Picture(int width, int height, std::string name, Painter paint)
    : width_(std::clamp(width, 1, kMaxPictureSide)),
      height_(std::clamp(height, 1, kMaxPictureSide)),
      name_(std::move(name)),
      pending_(std::make_unique<Pending>()),
      serial_(NextPictureSerial()) {
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        LogWarning("picture '", name_, "' of ", width, "x", height, " was clamped to ", width_, "x",
                   height_);
    // No pixels are allocated here; the painter and all it captured stay in memory until PaintNow
    // has run.
    pending_->paint = std::move(paint);
}

void Picture::PaintNow() const {
    // Threads that arrive together wait for a single painting. If the painter throws, the flag
    // stays unset and the next call starts over from a cleared buffer.
    std::call_once(pending_->once, [this] {
        const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
        pixels_.assign(n, 0u);
        if (pending_->paint) pending_->paint(width_, height_, pixels_);
        // The painter gets the vector itself and could resize it. Every reader indexes by width
        // and height, so a wrong size is replaced by a blank picture.
        if (pixels_.size() != n) {
            LogError("picture '", name_, "': its painter left the wrong number of pixels");
            pixels_.assign(n, 0u);
        }
        pending_->paint = nullptr;  // what it captured (a whole description) is not needed again
        // Stored last with release order, so a thread that sees it through an acquire load also
        // sees the finished pixels.
        pending_->done.store(true, std::memory_order_release);
    });
}

// Asking for other.Pixels() gives the copy real pixels, so it needs no painter of its own. It gets
// a new serial because it is a separate picture from here on.
Picture::Picture(const Picture& other)
    : width_(other.width_),
      height_(other.height_),
      name_(other.name_),
      pixels_(other.Pixels()),
      filter_(other.filter_),
      wrap_(other.wrap_),
      version_(other.version_),
      serial_(NextPictureSerial()) {}

Picture& Picture::operator=(const Picture& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    name_ = other.name_;
    pixels_ = other.Pixels();
    // A painter still waiting here would otherwise run later and overwrite the pixels just copied.
    pending_.reset();
    filter_ = other.filter_;
    wrap_ = other.wrap_;
    version_ = other.version_;
    // The object now holds another image, so the serial it had before must not stand for it any
    // more.
    serial_ = NextPictureSerial();
    return *this;
}

void Picture::WorkOutOpacity() const {
    if (opaqueVersion_ == version_) return;
    const auto& px = Pixels();
    auto opaque = [&](int x, int y) {
        return (px[static_cast<size_t>(y) * width_ + x] >> 24) == 0xFF;
    };
    opaque_ = std::all_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
    // If the middle pixel is not opaque, both bands stay empty.
    opaqueBands_ = {};
    // Sides are at least 1, so the middle is always a valid pixel, even in a 1x1 picture.
    const int xc = width_ / 2, yc = height_ / 2;
    if (opaque(xc, yc)) {
        // Across: the middle row's opaque run, then the rows above and below opaque over it.
        int a = xc, b = xc + 1;
        while (a > 0 && opaque(a - 1, yc)) --a;
        while (b < width_ && opaque(b, yc)) ++b;
        auto rowOpaque = [&](int y) {
            for (int x = a; x < b; ++x)
                if (!opaque(x, y)) return false;
            return true;
        };
        int r0 = yc, r1 = yc + 1;
        while (r0 > 0 && rowOpaque(r0 - 1)) --r0;
        while (r1 < height_ && rowOpaque(r1)) ++r1;
        // Ends are exclusive, so differences are sizes. A 4x4 picture that lacks only its corner
        // pixels gives {0, 1, 4, 2} across and {1, 0, 2, 4} down.
        opaqueBands_.across = {a, r0, b - a, r1 - r0};
        // Down: the middle column's opaque run, then the columns beside it opaque over it.
        int c = yc, d = yc + 1;
        while (c > 0 && opaque(xc, c - 1)) --c;
        while (d < height_ && opaque(xc, d)) ++d;
        auto columnOpaque = [&](int x) {
            for (int y = c; y < d; ++y)
                if (!opaque(x, y)) return false;
            return true;
        };
        int c0 = xc, c1 = xc + 1;
        while (c0 > 0 && columnOpaque(c0 - 1)) --c0;
        while (c1 < width_ && columnOpaque(c1)) ++c1;
        opaqueBands_.down = {c0, c, c1 - c0, d - c};
    }
    opaqueVersion_ = version_;
}

bool Picture::Opaque() const {
    WorkOutOpacity();
    return opaque_;
}

const Picture::OpaqueBands& Picture::OpaqueMiddle() const {
    WorkOutOpacity();
    return opaqueBands_;
}

Color Picture::GetPixel(int x, int y) const {
    // Tested before painting, so a question outside the picture does not set off the painter.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    EnsurePainted();
    return UnpackColor(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void Picture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Painting has to come first, because a later PaintNow would clear the buffer and lose this
    // pixel.
    EnsurePainted();
    pixels_[static_cast<size_t>(y) * width_ + x] = PackColor(c);
}

// Reads pixels_ without making sure they are painted; Sample does that before calling.
Color Picture::Texel(int x, int y) const {
    x = WrapIndex(x, width_, wrap_);
    y = WrapIndex(y, height_, wrap_);
    return UnpackColor(pixels_[static_cast<size_t>(y) * width_ + x]);
}

Color Picture::Sample(float u, float v) const {
    // Converting a non-finite float to int is undefined, so such coordinates are turned away
    // first.
    if (!std::isfinite(u) || !std::isfinite(v)) return Color::Clear();
    EnsurePainted();
    float fx = u * static_cast<float>(width_);
    float fy = v * static_cast<float>(height_);
    if (filter_ == FilterMode::Point)
        return Texel(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
    // Texel centres sit at half-pixel offsets, as on the GPU.
    fx -= 0.5f;
    fy -= 0.5f;
    // With width 4, u = 0.5 gives 1.5, an even mix of texels 1 and 2. At u = 0 it gives -0.5, and
    // floor yields -1, which Texel wraps to the last column or clamps to the first.
    float x0f = std::floor(fx), y0f = std::floor(fy);
    float tx = fx - x0f, ty = fy - y0f;
    int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    Color top = Mix(Texel(x0, y0), Texel(x0 + 1, y0), tx);
    Color bottom = Mix(Texel(x0, y0 + 1), Texel(x0 + 1, y0 + 1), tx);
    return Mix(top, bottom, ty);
}

Sprite::Sprite(std::shared_ptr<Picture> picture, RectI rect, Vec2 pivot, float pixelsPerUnit,
               std::string name)
    : picture_(std::move(picture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit),
      name_(std::move(name)) {
    // The rest of the constructor and the outline code use picture_ without a null test.
    if (!picture_) {
        LogError("sprite '", name_, "' has no picture; using a blank one");
        picture_ = std::make_shared<Picture>(1, 1, "blank");
    }
    if (name_.empty()) name_ = picture_->Name();
    // A rectangle outside the picture is clipped to it; nothing may read past the pixels.
    int x0 = std::clamp(rect_.x, 0, picture_->Width() - 1);
    int y0 = std::clamp(rect_.y, 0, picture_->Height() - 1);
    // The lower bound x0 + 1 keeps at least one pixel. In a picture 100 wide, x 90 with width 20
    // is cut to width 10, and x 150 ends up as the single column 99.
    int x1 = std::clamp(rect_.x + rect_.w, x0 + 1, picture_->Width());
    int y1 = std::clamp(rect_.y + rect_.h, y0 + 1, picture_->Height());
    if (x0 != rect_.x || y0 != rect_.y || x1 - x0 != rect_.w || y1 - y0 != rect_.h) {
        LogWarning("sprite '", name_, "' rectangle ", rect_.x, ",", rect_.y, " ", rect_.w, "x",
                   rect_.h, " does not fit its picture; clipped");
        rect_ = {x0, y0, x1 - x0, y1 - y0};
    }
    // PixelToLocal divides by this, so zero, negative and NaN values must not get through.
    if (!(pixelsPerUnit_ > 0) || !std::isfinite(pixelsPerUnit_)) {
        LogWarning("sprite '", name_, "' has pixels per unit ", pixelsPerUnit_, "; using 100");
        pixelsPerUnit_ = 100.0f;
    }
    if (!std::isfinite(pivot_.x) || !std::isfinite(pivot_.y)) pivot_ = {0.5f, 0.5f};
}

Sprite::Sprite(const std::shared_ptr<Picture>& picture, float pixelsPerUnit)
    : Sprite(picture, RectI{0, 0, picture ? picture->Width() : 1, picture ? picture->Height() : 1},
             {0.5f, 0.5f}, pixelsPerUnit) {}

Vec2 Sprite::PixelToLocal(float px, float py) const {
    // py counts down from the top of the picture; local y goes up from the pivot.
    float lx = px - static_cast<float>(rect_.x) - pivot_.x * static_cast<float>(rect_.w);
    // For a 100x50 rectangle at the origin with a centred pivot and 100 pixels per unit, the top
    // right pixel corner (100, 0) maps to (0.5, 0.25).
    float ly = static_cast<float>(rect_.y + rect_.h) - py - pivot_.y * static_cast<float>(rect_.h);
    return {lx / pixelsPerUnit_, ly / pixelsPerUnit_};
}

const std::vector<Vec2>& Sprite::Outline() const {
    std::call_once(outlineOnce_, [this] { outline_ = ComputeOutline(); });
    return outline_;
}

// Shares its once-flag with Outline, so whichever runs first wins: called before, it saves the
// tracing; called after, it changes nothing.
void Sprite::UseOutline(std::vector<Vec2> outline) {
    std::call_once(outlineOnce_, [this, &outline] { outline_ = std::move(outline); });
}

// Traces the pixels anew on each call and ignores an outline set through UseOutline.
std::vector<Vec2> Sprite::TracedOutline() const {
    return ComputeOutline();
}

std::vector<Vec2> Sprite::ComputeOutline() const {
    // Only the outermost opaque pixel of each row can be on the hull, so each row adds at most
    // four corners and the hull works on O(height) points, not O(area).
    std::vector<Vec2> corners;
    const auto& px = picture_->Pixels();
    const int w = picture_->Width();
    for (int y = rect_.y; y < rect_.y + rect_.h; ++y) {
        int first = -1, last = -1;
        for (int x = rect_.x; x < rect_.x + rect_.w; ++x) {
            if ((px[static_cast<size_t>(y) * w + x] >> 24) > kOutlineAlphaThreshold) {
                if (first < 0) first = x;
                last = x;
            }
        }
        // A row without a pixel above the threshold adds no corners.
        if (first < 0) continue;
        float fy = static_cast<float>(y);
        corners.push_back(PixelToLocal(static_cast<float>(first), fy));
        corners.push_back(PixelToLocal(static_cast<float>(first), fy + 1));
        // Pixel last covers the span up to last + 1, so the right edge lies one further.
        corners.push_back(PixelToLocal(static_cast<float>(last + 1), fy));
        corners.push_back(PixelToLocal(static_cast<float>(last + 1), fy + 1));
    }
    std::vector<Vec2> outline = ConvexHull(std::move(corners));
    // A round sprite's hull has a corner per pixel row; drop the flattest corners first so the
    // physics gets a short polygon that still hugs the shape.
    while (outline.size() > kMaxOutlinePoints) {
        size_t n = outline.size(), flattest = 0;
        float smallest = INFINITY;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = outline[(i + n - 1) % n], b = outline[i], c = outline[(i + 1) % n];
            // This is twice the area of the triangle a corner forms with its neighbours; the
            // factor does not affect the comparison. It is worked out afresh each round because a
            // removal changes the neighbours.
            float area = std::fabs(Cross(b - a, c - a));
            if (area < smallest) smallest = area, flattest = i;
        }
        outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(flattest));
    }
    // With no pixel above the threshold there are no corners at all, and the whole rectangle
    // serves as the outline. Its corners start at the bottom left and run counter-clockwise, like
    // those of ConvexHull.
    if (outline.size() < 3) {
        float x0 = static_cast<float>(rect_.x), y0 = static_cast<float>(rect_.y);
        float x1 = x0 + static_cast<float>(rect_.w), y1 = y0 + static_cast<float>(rect_.h);
        outline = {PixelToLocal(x0, y1), PixelToLocal(x1, y1), PixelToLocal(x1, y0),
                   PixelToLocal(x0, y0)};
    }
    return outline;
}

}  // namespace kes
