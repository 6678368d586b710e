/*
 * Renders draw lists on the CPU into pixels a test can read, and cuts lists into parts so that a
 * shape can be drawn alone. DrawnFrame draws on one canvas shared by the process and copies the
 * pixels out, so a frame keeps its picture when a later one is drawn. Layer draws the same items
 * over black and over white and works out opacity from the difference. Without and Before match
 * items by their values, so lists collected by separate calls can be compared.
 */
#include "support/drawn_frame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/render/draw_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/sdl/software_renderer.h"

namespace kes::test {
namespace {

// One surface and renderer for every frame a test draws, so the pictures are premultiplied
// and the texts rasterised once rather than for every frame.
struct Canvas {
    Canvas()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kReferenceWidth, kReferenceHeight, 32,
                                                 SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface) {}
    ~Canvas() { SDL_FreeSurface(surface); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // Declared before renderer because members are built in this order and the renderer is given
    // the surface.
    SDL_Surface* surface;
    SoftwareRenderer renderer;
};

Canvas& SharedCanvas() {
    static Canvas canvas;
    return canvas;
}

// Floats are compared exactly: an unmoved sprite drawn twice gives equal values, while a shifted
// corner makes a different quad.
bool SameQuad(const DrawQuad& a, const DrawQuad& b) {
    if (a.picture != b.picture || !(a.tint == b.tint)) return false;
    if (a.uv.x != b.uv.x || a.uv.y != b.uv.y || a.uv.w != b.uv.w || a.uv.h != b.uv.h) return false;
    for (int i = 0; i < 4; ++i)
        if (a.corners[i].x != b.corners[i].x || a.corners[i].y != b.corners[i].y) return false;
    return true;
}

// The clip and the width and height of a text's box are not compared, so items that differ only
// there count as the same.
bool SameItem(const DrawItem& a, const DrawItem& b) {
    if (a.space != b.space || a.layer != b.layer || a.order != b.order || a.isText != b.isText)
        return false;
    if (!a.isText) return SameQuad(a.quad, b.quad);
    return a.text.text == b.text.text && a.text.size == b.text.size &&
           a.text.color == b.text.color && a.text.box.x == b.text.box.x &&
           a.text.box.y == b.text.box.y;
}

}  // namespace

// Leaves out unsorted; Without and Before sort once, after their last item.
void Append(DrawList& out, const DrawItem& item) {
    if (item.isText)
        out.AddText(item.space, item.layer, item.order, item.text, item.clip);
    else
        out.AddQuad(item.space, item.layer, item.order, item.quad, item.clip);
}

// Alpha is ignored. With the default tolerance, 8-bit channels of 100 and 102 match, while 100 and
// 104 do not.
bool Near(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// Goes through list in its own order and stops at the first item equal to any item of part, so the
// order within part does not matter.
DrawList Before(const DrawList& list, const DrawList& part) {
    DrawList out;
    for (const DrawItem& item : list.Items()) {
        const bool first = std::any_of(part.Items().begin(), part.Items().end(),
                                       [&](const DrawItem& p) { return SameItem(item, p); });
        if (first) break;
        Append(out, item);
    }
    out.Sort();
    return out;
}

DrawnFrame::DrawnFrame(const DrawList& list, const CameraView& view, Color background)
    : width_(kReferenceWidth), height_(kReferenceHeight) {
    Canvas& canvas = SharedCanvas();
    // EXPECT_NE records the failure but does not leave the function, hence the separate return
    // below.
    EXPECT_NE(canvas.surface, nullptr) << SDL_GetError();
    // Filled with opaque black first, so At has pixels to read even when the surface could not be
    // made.
    pixels_.assign(static_cast<size_t>(width_) * height_, 0xFF000000u);
    if (!canvas.surface) return;
    canvas.renderer.DrawFrame(list, view, background);
    SDL_Surface* s = canvas.surface;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    // Copied row by row because pitch counts bytes and may be more than width times four.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels_[static_cast<size_t>(y) * width_],
                    static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    static_cast<size_t>(width_) * sizeof(uint32_t));
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// At a width of 720, x = -5 reads column 0 and x = 720 reads column 719. The stored alpha byte is
// dropped.
Color DrawnFrame::At(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
    return Color::Rgb8(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                       static_cast<int>(p & 0xFF));
}

CameraView ViewOf(Scene& scene) {
    const Camera* camera = Camera::Main(scene);
    return camera ? camera->View() : CameraView{};
}

Color BackgroundOf(Scene& scene) {
    const Camera* camera = Camera::Main(scene);
    return camera ? camera->Background() : Color::Black();
}

DrawList SceneItems(Scene& scene) {
    DrawList list;
    DrawRegistry::Of(scene).Collect(list);
    return list;
}

// An entity that is not active in the hierarchy gives an empty list; Without then removes nothing
// and Before keeps the whole list.
DrawList ItemsOf(const Entity& entity) {
    DrawList list;
    if (!entity.ActiveInHierarchy()) return list;
    for (const SpriteRenderer* s : entity.GetComponents<SpriteRenderer>())
        if (s->Enabled()) s->Draw(list);
    list.Sort();
    return list;
}

// One item in remove drops every equal item of list, so duplicates go together.
DrawList Without(const DrawList& list, const DrawList& remove) {
    DrawList out;
    for (const DrawItem& item : list.Items()) {
        const bool removed = std::any_of(remove.Items().begin(), remove.Items().end(),
                                         [&](const DrawItem& r) { return SameItem(item, r); });
        if (!removed) Append(out, item);
    }
    out.Sort();
    return out;
}

Layer::Layer(const DrawList& items, const CameraView& view)
    : black_(items, view, Color::Black()), white_(items, view, Color::White()) {
    // The corners of its quads (and the boxes of its texts) on the screen, a little widened
    // for filtering; what lies outside is not looked at.
    const Vec2 size{static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)};
    // Starts inside out, so the first point added sets all four sides. With no items, left becomes
    // 717 and right 3, and the max at the end makes the width 0.
    float x0 = size.x, y0 = size.y, x1 = 0, y1 = 0;
    auto add = [&](Vec2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    };
    for (const DrawItem& item : items.Items()) {
        const bool world = item.space == DrawSpace::World;
        if (item.isText) {
            const RectF b = item.text.box;
            // World boxes are y up from their bottom edge; their text may overhang a little.
            const Vec2 a = world ? view.WorldToScreen({b.x, b.y}, size) : Vec2{b.x, b.y};
            const Vec2 c = world ? view.WorldToScreen({b.x + b.w, b.y + b.h}, size)
                                 : Vec2{b.x + b.w, b.y + b.h};
            // Text is widened by its own size on each side. In the world that size is in world
            // units, so the view's scale turns it into pixels.
            const float over = item.text.size * (world ? view.Scale(size.y) : 1);
            // World y runs up and screen y down, so a and c swap their vertical order; min and max
            // sort them either way.
            add({std::min(a.x, c.x) - over, std::min(a.y, c.y) - over});
            add({std::max(a.x, c.x) + over, std::max(a.y, c.y) + over});
            continue;
        }
        for (Vec2 corner : item.quad.corners)
            add(world ? view.WorldToScreen(corner, size) : corner);
    }
    constexpr float kMargin = 3;
    // Rounded outwards, with right and bottom exclusive: x0 = 100.4 gives 97, and x1 = 200.2 gives
    // 204. Items wholly off the frame end with a width or height of 0.
    const int left = std::max(0, static_cast<int>(std::floor(x0 - kMargin)));
    const int top = std::max(0, static_cast<int>(std::floor(y0 - kMargin)));
    const int right = std::min(kReferenceWidth, static_cast<int>(std::ceil(x1 + kMargin)));
    const int bottom = std::min(kReferenceHeight, static_cast<int>(std::ceil(y1 + kMargin)));
    region_ = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Colour c at opacity a is a*c over black and a*c + (1 - a) over white, so the difference is 1 - a
// in each channel. Half-opaque red gives (0.5, 0, 0) and (1, 0.5, 0.5): a mean difference of 0.5,
// so alpha 0.5. The clamp takes up rounding.
float Layer::Alpha(int x, int y) const {
    const Color b = black_.At(x, y), w = white_.At(x, y);
    const float clear = ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / 3;
    return Clamp01(1 - clear);
}

// The pairs are frame coordinates, not offsets into the region, row by row from the top.
std::vector<std::pair<int, int>> Layer::Opaque(float opaque) const {
    std::vector<std::pair<int, int>> out;
    for (int y = region_.y; y < region_.y + region_.h; ++y)
        for (int x = region_.x; x < region_.x + region_.w; ++x)
            if (Alpha(x, y) >= opaque) out.emplace_back(x, y);
    return out;
}

std::vector<std::pair<int, int>> Layer::Outline(int band, float opaque) const {
    const RectI r = region_;
    // Worked out once for each pixel, because the squares searched around neighbouring pixels
    // overlap.
    std::vector<float> alpha(static_cast<size_t>(r.w) * r.h);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            alpha[static_cast<size_t>(y) * r.w + x] = Alpha(r.x + x, r.y + y);
    // Outside the region nothing of it is drawn; past the frame's edge is not an outline.
    auto clearAt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= black_.Width() || y >= black_.Height()) return false;
        if (x < r.x || y < r.y || x >= r.x + r.w || y >= r.y + r.h) return true;
        return alpha[static_cast<size_t>(y - r.y) * r.w + (x - r.x)] < 0.5f;
    };
    std::vector<std::pair<int, int>> out;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            // Pixels from 0.5 up to opaque are neither listed nor clear, so a soft edge uses up
            // part of the band. Across an edge with alphas 1, 0.7 and 0.2, the first pixel is
            // outline with band 2 but not with band 1.
            if (alpha[static_cast<size_t>(y - r.y) * r.w + (x - r.x)] < opaque) continue;
            bool edge = false;
            // Searches a square of 2 * band + 1 pixels a side, so diagonals count as near. The
            // !edge tests are needed for the result too: without them a later neighbour would
            // overwrite a hit.
            for (int dy = -band; dy <= band && !edge; ++dy)
                for (int dx = -band; dx <= band && !edge; ++dx) edge = clearAt(x + dx, y + dy);
            if (edge) out.emplace_back(x, y);
        }
    return out;
}

}  // namespace kes::test
