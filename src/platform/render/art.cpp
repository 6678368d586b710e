/*
 * Turns a description made of shapes, paints and glows into a picture of straight RGBA pixels,
 * using Cairo. The factories and chained setters just fill in plain structs; drawing waits until
 * RasterizeLater has fixed the picture's size and given it a callback that paints on demand. That
 * callback runs PaintArt, which draws the shapes in order on a premultiplied surface and then
 * converts the result. Deferred pictures are also noted in a mutex-guarded list of weak pointers,
 * which PaintDeferredArt empties to paint them ahead of use. MakeSprite leaves its picture
 * deferred, while Rasterize and GradientPanel paint at once.
 */
#include "platform/render/art.h"

#include <cairo/cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace kes {

namespace {

// Upper limit in picture pixels, applied to width and height after scaling.
constexpr int kMaxCanvasSide = 4096;

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Call it after BuildPath has restored the matrix: Cairo ties a gradient to the coordinates in
// force when the source is set, so gradient points stay in canvas pixels and do not move or turn
// with the shape.
void SetSource(cairo_t* cr, const Paint& p) {
    // A gradient without stops has no colour to show, so it paints as clear.
    if (p.kind == Paint::Kind::Solid || p.stops.empty()) {
        Color c = p.kind == Paint::Kind::Solid ? p.color : Color::Clear();
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        return;
    }
    cairo_pattern_t* pattern =
        p.kind == Paint::Kind::Linear
            ? cairo_pattern_create_linear(p.from.x, p.from.y, p.to.x, p.to.y)
            : cairo_pattern_create_radial(p.center.x, p.center.y, 0, p.center.x, p.center.y,
                                          std::max(p.radius, 0.001f));
    for (const ColorStop& s : p.stops)
        cairo_pattern_add_color_stop_rgba(pattern, Clamp01(s.offset), s.color.r, s.color.g,
                                          s.color.b, s.color.a);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern, so this drops just the one made here.
    cairo_pattern_destroy(pattern);
}

// Builds the shape's outline as the current path; returns false for a shape with no area
// and no line (nothing to paint).
bool BuildPath(cairo_t* cr, const Shape& s) {
    cairo_new_path(cr);
    // Cairo's save and restore cover the matrix but not the path, and points are transformed as
    // they are added. The outline therefore keeps its placement after the restore below, while
    // strokes and gradients go back to canvas coordinates.
    cairo_save(cr);
    if (Finite(s.center)) cairo_translate(cr, s.center.x, s.center.y);
    if (std::isfinite(s.rotation)) cairo_rotate(cr, s.rotation * kDegToRad);
    bool ok = true;
    switch (s.kind) {
        case ShapeKind::Circle:
            ok = s.radius > 0;
            if (ok) cairo_arc(cr, 0, 0, s.radius, 0, 2 * kPi);
            break;
        case ShapeKind::Ellipse:
            ok = s.size.x > 0 && s.size.y > 0;
            if (ok) {
                // The unit circle is stretched only while its points are added; a stroke made
                // under this scale would be thicker along one axis.
                cairo_save(cr);
                cairo_scale(cr, s.size.x, s.size.y);
                cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
                cairo_restore(cr);
            }
            break;
        case ShapeKind::RoundedRect: {
            float w = s.size.x, h = s.size.y;
            ok = w > 0 && h > 0;
            if (!ok) break;
            // Corners can't be larger than half the shorter side: a 40 x 20 rectangle asked for
            // radius 15 gets 10, which makes its short ends half circles.
            float r = Clamp(s.radius, 0, std::min(w, h) / 2);
            float x0 = -w / 2, y0 = -h / 2, x1 = w / 2, y1 = h / 2;
            cairo_new_sub_path(cr);
            // Runs clockwise on the canvas from the top right corner; Cairo joins the end of one
            // arc to the start of the next with a straight edge.
            cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
            cairo_arc(cr, x1 - r, y1 - r, r, 0, kPi / 2);
            cairo_arc(cr, x0 + r, y1 - r, r, kPi / 2, kPi);
            cairo_arc(cr, x0 + r, y0 + r, r, kPi, 3 * kPi / 2);
            cairo_close_path(cr);
            break;
        }
        case ShapeKind::Ring:
            ok = s.radius > 0 && s.innerRadius < s.radius;
            if (!ok) break;
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, s.radius, 0, 2 * kPi);
            if (s.innerRadius > 0) {
                cairo_new_sub_path(cr);
                // The inner circle runs the opposite way, so under Cairo's default winding rule
                // the two cancel and the middle stays open. An inner radius of zero or less skips
                // this and gives a full disc.
                cairo_arc_negative(cr, 0, 0, s.innerRadius, 2 * kPi, 0);
            }
            break;
        case ShapeKind::Star: {
            int n = std::clamp(s.points, 2, 64);
            ok = s.radius > 0;
            if (!ok) break;
            float inner = Clamp(s.innerRadius, 0, s.radius);
            for (int i = 0; i < 2 * n; ++i) {
                // Starts at -90 degrees, which is up with y down, and steps half a point at a
                // time. With 5 points the step is 36 degrees: outer tip at -90, inner corner at
                // -54, next tip at -18.
                float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(n);
                float r = i % 2 == 0 ? s.radius : inner;
                if (i == 0)
                    cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
                else
                    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
            }
            cairo_close_path(cr);
            break;
        }
        case ShapeKind::Polygon:
        case ShapeKind::Line: {
            // Vertices are absolute canvas positions: undo the centre offset, keep the rotation
            // about the centre.
            ok = s.vertices.size() >= (s.kind == ShapeKind::Polygon ? 3u : 2u);
            if (!ok) break;
            Vec2 c = Finite(s.center) ? s.center : Vec2{};
            for (size_t i = 0; i < s.vertices.size(); ++i) {
                // A non-finite vertex is replaced by a default Vec2 relative to the centre, so the
                // vertex count stays the same and no bad number reaches Cairo.
                Vec2 v = Finite(s.vertices[i]) ? s.vertices[i] - c : Vec2{};
                if (i == 0)
                    cairo_move_to(cr, v.x, v.y);
                else
                    cairo_line_to(cr, v.x, v.y);
            }
            if (s.kind == ShapeKind::Polygon) cairo_close_path(cr);
            break;
        }
    }
    cairo_restore(cr);
    // When this is false, no points were added and the current path is empty.
    return ok;
}

// Three box blurs approximate a Gaussian; each pass runs along rows and then columns.
void BlurAlpha(unsigned char* data, int width, int height, int stride, float radius) {
    // Three passes of radius r spread a pixel by 3r, so a third of the radius gives about the
    // wanted reach: radius 6 gives r = 2, a window of 5 pixels. The minimum of 1 keeps small glows
    // blurred.
    int r = std::max(1, static_cast<int>(std::lround(radius / 3.0f)));
    // Results are collected here because the moving window still has to subtract original values
    // that writing in place would have overwritten.
    std::vector<unsigned char> line(static_cast<size_t>(std::max(width, height)));
    // Blurs count separate lines of length pixels; at(i, j) gives the address of pixel j on line
    // i, so the same code serves rows and columns.
    auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            int sum = 0;
            // Positions outside the line count as zero but the divisor stays the full window, so
            // the blur fades towards the canvas edges.
            for (int k = -r; k <= r; ++k) sum += (k >= 0 && k < length) ? *at(i, k) : 0;
            for (int j = 0; j < length; ++j) {
                line[static_cast<size_t>(j)] = static_cast<unsigned char>(sum / (2 * r + 1));
                int add = j + r + 1, drop = j - r;
                if (add < length) sum += *at(i, add);
                if (drop >= 0) sum -= *at(i, drop);
            }
            for (int j = 0; j < length; ++j) *at(i, j) = line[static_cast<size_t>(j)];
        }
    };
    for (int p = 0; p < 3; ++p) {
        pass(height, width, [&](int y, int x) { return data + y * stride + x; });
        pass(width, height, [&](int x, int y) { return data + y * stride + x; });
    }
}

// Draws the silhouette into an alpha mask as large as the target, blurs it and pours the glow
// colour through it. The caller must have checked that s.glow is set.
void PaintGlow(cairo_t* cr, cairo_surface_t* target, const Shape& s, float scale) {
    int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
        // No pixels to blur (out of memory, a size Cairo refuses): the shape goes without glow.
        LogWarning("glow mask of ", w, "x", h,
                   " not made: ", cairo_status_to_string(cairo_surface_status(mask)));
        cairo_surface_destroy(mask);
        return;
    }
    cairo_t* mc = cairo_create(mask);
    // The mask must use the target's scale, or the halo would not line up with the shape.
    cairo_scale(mc, scale, scale);
    if (BuildPath(mc, s)) {
        cairo_set_source_rgba(mc, 0, 0, 0, 1);
        if (s.kind == ShapeKind::Line) {
            // A line's halo is drawn from a stroke at least 1 canvas pixel wide, even if the line
            // itself is thinner or has no width.
            cairo_set_line_width(mc, std::max(s.strokeWidth, 1.0f));
            cairo_set_line_cap(mc, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(mc, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(mc);
        } else {
            // The inside is filled whether or not the shape has a fill, so an outlined shape glows
            // as a solid silhouette.
            cairo_fill_preserve(mc);
            if (s.stroke && s.strokeWidth > 0) {
                cairo_set_line_width(mc, s.strokeWidth);
                cairo_stroke(mc);
            }
        }
    }
    cairo_destroy(mc);
    // Cairo must finish its pending drawing before the bytes are changed directly, and must be
    // told afterwards with mark_dirty.
    cairo_surface_flush(mask);
    // The blur works in picture pixels: a glow radius of 5 at scale 2 becomes 10.
    BlurAlpha(cairo_image_surface_get_data(mask), w, h, cairo_image_surface_get_stride(mask),
              s.glowRadius * scale);
    cairo_surface_mark_dirty(mask);
    Color g = *s.glow;
    cairo_save(cr);
    // The mask is already in picture pixels, so the scale set by PaintArt must not be applied to
    // it again.
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, g.r, g.g, g.b, g.a);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void PaintShape(cairo_t* cr, cairo_surface_t* target, const Shape& s, float scale) {
    // Painted first so that the fill and stroke cover it.
    if (s.glow && s.glowRadius > 0) PaintGlow(cr, target, s, scale);
    if (!BuildPath(cr, s)) return;
    if (s.kind == ShapeKind::Line) {
        // Written as a negation so that a NaN width is rejected too.
        if (!s.stroke || !(s.strokeWidth > 0)) return;
        SetSource(cr, *s.stroke);
        cairo_set_line_width(cr, s.strokeWidth);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        return;
    }
    if (s.fill) {
        SetSource(cr, *s.fill);
        // Keeps the path for the stroke, which comes second and so covers the fill along the inner
        // half of its width.
        cairo_fill_preserve(cr);
    }
    if (s.stroke && s.strokeWidth > 0) {
        SetSource(cr, *s.stroke);
        cairo_set_line_width(cr, s.strokeWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

// Cairo's ARGB32 is premultiplied, native-endian 0xAARRGGBB; pictures are straight RGBA.
void CopyToPixels(cairo_surface_t* surface, int width, int height, std::vector<uint32_t>& out) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are found by stride in bytes, since Cairo may pad them beyond the width.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // With zero alpha the original colour can't be recovered, and with 255 the
            // premultiplied value is already the straight one.
            if (a == 0) {
                r = g = b = 0;
            } else if (a < 255) {
                // Divides the alpha out, rounding to nearest: 64 at alpha 128 gives (16320 + 64) /
                // 128 = 128. The cap keeps a channel from spilling into its neighbour when packed.
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            out[static_cast<size_t>(y) * width + x] = r | (g << 8) | (b << 16) | (a << 24);
        }
    }
}

// Paints the description at scale into pixels of w x h.
void PaintArt(const ArtDescription& desc, float scale, int w, int h,
              std::vector<uint32_t>& pixels) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        LogError("art '", desc.name, "': cairo could not make a ", w, "x", h, " surface");
        cairo_surface_destroy(surface);
        // The pixels stay as the caller passed them.
        return;
    }
    cairo_t* cr = cairo_create(surface);
    if (desc.background.a > 0) {
        cairo_set_source_rgba(cr, desc.background.r, desc.background.g, desc.background.b,
                              desc.background.a);
        cairo_paint(cr);
    }
    // From here on shapes are placed in description pixels, and Cairo multiplies them up to
    // picture pixels.
    cairo_scale(cr, scale, scale);
    for (const Shape& s : desc.shapes) PaintShape(cr, surface, s, scale);
    // An error sticks to a Cairo context and turns later drawing into no-ops, so one check after
    // the loop covers all the shapes. Whatever was drawn before the error is still copied out.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        LogWarning("art '", desc.name, "': ", cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    CopyToPixels(surface, w, h, pixels);
    cairo_surface_destroy(surface);
}

}  // namespace

Paint Paint::Solid(Color c) {
    Paint p;
    p.color = c;
    return p;
}

Paint Paint::Linear(Vec2 from, Vec2 to, Color start, Color end) {
    Paint p;
    p.kind = Kind::Linear;
    p.from = from;
    p.to = to;
    p.stops = {{0, start}, {1, end}};
    return p;
}

Paint Paint::Radial(Vec2 center, float radius, Color inner, Color outer) {
    Paint p;
    p.kind = Kind::Radial;
    p.center = center;
    p.radius = radius;
    p.stops = {{0, inner}, {1, outer}};
    return p;
}

Paint& Paint::Stop(float offset, Color c) {
    ColorStop s{Clamp01(offset), c};
    // Finds the first stop with a larger offset, so a stop with an equal offset goes after those
    // already there: Stop(1, c) on a new gradient lands behind its end colour.
    auto it = std::upper_bound(stops.begin(), stops.end(), s.offset,
                               [](float o, const ColorStop& x) { return o < x.offset; });
    stops.insert(it, s);
    return *this;
}

Shape Shape::Circle(Vec2 center, float radius) {
    Shape s;
    s.kind = ShapeKind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
}

Shape Shape::Ellipse(Vec2 center, Vec2 radii) {
    Shape s;
    s.kind = ShapeKind::Ellipse;
    s.center = center;
    s.size = radii;
    return s;
}

Shape Shape::RoundedRect(Vec2 center, Vec2 size, float cornerRadius) {
    Shape s;
    s.kind = ShapeKind::RoundedRect;
    s.center = center;
    s.size = size;
    s.radius = cornerRadius;
    return s;
}

// Sets no center, so Rotate turns the polygon about the default centre, not its own middle, unless
// center is assigned as well.
Shape Shape::Polygon(std::vector<Vec2> vertices) {
    Shape s;
    s.kind = ShapeKind::Polygon;
    s.vertices = std::move(vertices);
    return s;
}

Shape Shape::Ring(Vec2 center, float outerRadius, float innerRadius) {
    Shape s;
    s.kind = ShapeKind::Ring;
    s.center = center;
    s.radius = outerRadius;
    s.innerRadius = innerRadius;
    return s;
}

Shape Shape::Star(Vec2 center, int points, float outerRadius, float innerRadius) {
    Shape s;
    s.kind = ShapeKind::Star;
    s.center = center;
    s.points = points;
    s.radius = outerRadius;
    s.innerRadius = innerRadius;
    return s;
}

// The colour and width are stored as the stroke, so a later Stroke call replaces both.
Shape Shape::Line(std::vector<Vec2> vertices, Color color, float width) {
    Shape s;
    s.kind = ShapeKind::Line;
    s.vertices = std::move(vertices);
    s.stroke = Paint::Solid(color);
    s.strokeWidth = width;
    return s;
}

Shape& Shape::Fill(Color c) {
    return Fill(Paint::Solid(c));
}
Shape& Shape::Fill(Paint p) {
    fill = std::move(p);
    return *this;
}
Shape& Shape::Stroke(Color c, float width) {
    return Stroke(Paint::Solid(c), width);
}
Shape& Shape::Stroke(Paint p, float width) {
    stroke = std::move(p);
    strokeWidth = width;
    return *this;
}
Shape& Shape::Glow(Color c, float radius) {
    glow = c;
    glowRadius = radius;
    return *this;
}
// Sets the angle rather than adding to it.
Shape& Shape::Rotate(float degrees) {
    rotation = degrees;
    return *this;
}

namespace {

// Every deferred picture made so far, for PaintDeferredArt.
struct DeferredArt {
    std::mutex mutex;
    // Weak pointers, so that being listed here does not keep an unused picture in memory.
    std::vector<std::weak_ptr<Picture>> pictures;
};

DeferredArt& Deferred() {
    // Created on first use, which C++ guarantees happens once even when threads race for it.
    static DeferredArt art;
    return art;
}

}  // namespace

size_t PaintDeferredArt() {
    // Strong references keep the pictures alive between leaving the lock and painting them.
    std::vector<std::shared_ptr<Picture>> waiting;
    {
        DeferredArt& art = Deferred();
        std::lock_guard<std::mutex> lock(art.mutex);
        for (const auto& weak : art.pictures)
            if (auto p = weak.lock(); p && !p->Painted()) waiting.push_back(std::move(p));
        // Painted and expired entries go too; pictures registered after this wait for the next
        // call.
        art.pictures.clear();
    }
    // Painting happens outside the lock, so other threads can go on registering pictures
    // meanwhile.
    for (const auto& p : waiting) p->EnsurePainted();
    return waiting.size();
}

std::shared_ptr<Picture> RasterizeLater(const ArtDescription& desc) {
    float scale = desc.scale;
    // The negated comparison also catches NaN.
    if (!(scale > 0) || !std::isfinite(scale) || scale > 16) {
        LogWarning("art '", desc.name, "' has scale ", desc.scale, "; using 1");
        scale = 1;
    }
    // Rounds up so that a partly covered last pixel is kept: 33 at scale 1.5 is 49.5 and gives 50.
    // Sizes below 1 become 1. A side cut to the maximum does not change the scale, so the art is
    // cropped there, not shrunk.
    auto side = [&](int v) {
        float px = std::ceil(static_cast<float>(v) * scale);
        return static_cast<int>(Clamp(px, 1, kMaxCanvasSide));
    };
    if (desc.width < 1 || desc.height < 1)
        LogWarning("art '", desc.name, "' has size ", desc.width, "x", desc.height);
    int w = side(desc.width), h = side(desc.height);
    // The callback holds its own copy of the description, because it may run long after the
    // caller's has gone.
    auto picture = std::make_shared<Picture>(
        w, h, desc.name, [desc, scale](int pw, int ph, std::vector<uint32_t>& pixels) {
            PaintArt(desc, scale, pw, ph, pixels);
        });
    picture->Filter(desc.filter);
    picture->Wrap(desc.wrap);
    {
        DeferredArt& art = Deferred();
        std::lock_guard<std::mutex> lock(art.mutex);
        // Registered last, once filter and wrap are set, since another thread may pick the picture
        // up from the list straight away.
        art.pictures.push_back(picture);
    }
    return picture;
}

std::shared_ptr<Picture> Rasterize(const ArtDescription& desc) {
    auto picture = RasterizeLater(desc);
    // The picture stays on the deferred list, but PaintDeferredArt passes over it as already
    // painted.
    picture->EnsurePainted();
    return picture;
}

#ifdef CAIRO_HAS_PNG_FUNCTIONS
bool WritePicturePng(const Picture& picture, const std::string& pngPath) {
    const int w = picture.Width(), h = picture.Height();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        LogError("picture '", picture.Name(), "': cairo could not make a ", w, "x", h, " image");
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::vector<uint32_t>& pixels = picture.Pixels();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * w + x];
            const uint32_t a = p >> 24;
            // Premultiplies for Cairo, the reverse of CopyToPixels: 128 at alpha 128 gives (16384
            // + 127) / 255 = 64.
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            // Red and blue trade places: pictures keep red in the lowest byte, Cairo keeps blue
            // there.
            row[x] = (a << 24) | (pre(p & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) |
                     pre((p >> 16) & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        LogError("picture '", picture.Name(), "' could not be written to ", pngPath, ": ",
                 cairo_status_to_string(status));
        return false;
    }
    return true;
}

#else
// A cairo built without its PNG writer (the web build's): nothing to write with.
bool WritePicturePng(const Picture& picture, const std::string& pngPath) {
    LogError("picture '", picture.Name(), "' not written to ", pngPath, ": no PNG writer here");
    return false;
}
#endif

std::shared_ptr<Sprite> MakeSprite(const ArtDescription& desc, float pixelsPerUnit, Vec2 pivot) {
    auto picture = RasterizeLater(desc);
    // The size is known before painting and includes the description's scale.
    RectI rect{0, 0, picture->Width(), picture->Height()};
    return std::make_shared<Sprite>(picture, rect, pivot, pixelsPerUnit, desc.name);
}

std::shared_ptr<Picture> GradientPanel(int width, int height, Color top, Color bottom,
                                       float cornerRadius, Color border, float borderWidth) {
    ArtDescription desc{"panel", width, height};
    // A stroke lies half on either side of its outline, so the rectangle shrinks to keep the
    // border on the canvas: width 100 with a border of 4 gives an inset of 2 and a size of 96, and
    // the stroke's outer edge reaches 0 and 100.
    float inset = border.a > 0 && borderWidth > 0 ? borderWidth / 2 : 0;
    Vec2 size{static_cast<float>(width) - 2 * inset, static_cast<float>(height) - 2 * inset};
    // Fill returns a reference to the temporary shape, which is copied into panel before the
    // temporary ends.
    Shape panel = Shape::RoundedRect({width / 2.0f, height / 2.0f}, size, cornerRadius)
                      .Fill(Paint::Linear({0, 0}, {0, static_cast<float>(height)}, top, bottom));
    if (inset > 0) panel.Stroke(border, borderWidth);
    desc.Add(std::move(panel));
    return Rasterize(desc);
}

}  // namespace kes
