// Art made by code: a picture is described as a few shapes on a canvas and
// rasterised with Cairo when the game starts, so the game ships no image
// files. Coordinates are canvas pixels (x right, y down) before the
// description's scale; a description written at 64x64 and rasterised at scale
// 2 gives a 128x128 picture with the same look.
//
//   ArtDescription coin{"coin", 64, 64};
//   coin.Add(Shape::Circle({32, 32}, 26)
//                .Fill(Paint::Radial({26, 24}, 30, Color::Rgb8(255, 236, 140), Color::Rgb8(230,
//                160, 20))) .Stroke(Color::Rgb8(150, 90, 0), 3) .Glow(Color::Rgb8(255, 220, 90,
//                160), 5));
//   auto sprite = MakeSprite(coin, 100);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace kes {

struct ColorStop {
    float offset = 0;  // 0..1 along the gradient
    Color color;
};

// How an area or a stroke is painted: one colour or a gradient.
struct Paint {
    enum class Kind : uint8_t { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color color = Color::White();  // Solid
    Vec2 from, to;                 // Linear: the line the stops run along (canvas pixels)
    Vec2 center;                   // Radial: the centre (canvas pixels)
    float radius = 0;              // Radial: where the last stop sits
    std::vector<ColorStop> stops;  // gradients; at least two after the factories

    static Paint Solid(Color c);
    static Paint Linear(Vec2 from, Vec2 to, Color start, Color end);
    static Paint Radial(Vec2 center, float radius, Color inner, Color outer);
    // Adds a stop between the ends; stops are kept in offset order.
    Paint& Stop(float offset, Color c);
};

enum class ShapeKind : uint8_t { Circle, Ellipse, RoundedRect, Polygon, Ring, Star, Line };

// One shape. Made by the factories, then styled with the chained setters.
struct Shape {
    ShapeKind kind = ShapeKind::Circle;
    Vec2 center;                 // Circle, Ellipse, RoundedRect, Ring, Star
    Vec2 size;                   // Ellipse: radii; RoundedRect: full width and height
    float radius = 0;            // Circle; Ring and Star: outer radius; RoundedRect: corner radius
    float innerRadius = 0;       // Ring, Star
    int points = 5;              // Star
    float rotation = 0;          // degrees, clockwise on the canvas (y down), about center
    std::vector<Vec2> vertices;  // Polygon (closed), Line (open polyline)
    std::optional<Paint> fill;   // Line ignores it
    std::optional<Paint> stroke;
    float strokeWidth = 0;
    std::optional<Color> glow;  // a blurred halo of the shape's silhouette, under it
    float glowRadius = 0;

    static Shape Circle(Vec2 center, float radius);
    static Shape Ellipse(Vec2 center, Vec2 radii);
    static Shape RoundedRect(Vec2 center, Vec2 size, float cornerRadius);
    static Shape Polygon(std::vector<Vec2> vertices);
    static Shape Ring(Vec2 center, float outerRadius, float innerRadius);
    // A star with the given number of points, the first pointing up.
    static Shape Star(Vec2 center, int points, float outerRadius, float innerRadius);
    // An open polyline drawn with a stroke (round caps and joins).
    static Shape Line(std::vector<Vec2> vertices, Color color, float width);

    Shape& Fill(Color c);
    Shape& Fill(Paint p);
    Shape& Stroke(Color c, float width);
    Shape& Stroke(Paint p, float width);
    Shape& Glow(Color c, float radius);
    Shape& Rotate(float degrees);
};

struct ArtDescription {
    std::string name;
    int width = 64;  // canvas size in description pixels
    int height = 64;
    float scale = 1;  // picture pixels per description pixel
    Color background = Color::Clear();
    std::vector<Shape> shapes;  // painted in order, later on top
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

    ArtDescription& Add(Shape s) {
        shapes.push_back(std::move(s));
        return *this;
    }
};

// The description painted into a new picture (straight RGBA). Bad values are logged and
// replaced (a non-positive size by 1, a bad scale by 1); never fails.
std::shared_ptr<Picture> Rasterize(const ArtDescription& desc);

// The same as a deferred picture: its size is set now, and it is painted the first time
// anything looks at its pixels (drawing it, a collider's outline), on whichever thread that is.
std::shared_ptr<Picture> RasterizeLater(const ArtDescription& desc);
// Paints, on the calling thread, every picture RasterizeLater has made that is still alive and
// unpainted, so that art first shown later is ready by then; returns how many it painted.
size_t PaintDeferredArt();

// The whole picture as a sprite, painted when first drawn (RasterizeLater). ppu is in picture
// pixels, so a description rasterised at scale 2 wants twice the ppu for the same world size.
std::shared_ptr<Sprite> MakeSprite(const ArtDescription& desc, float pixelsPerUnit,
                                   Vec2 pivot = {0.5f, 0.5f});

// Writes the picture as a PNG with its alpha; false (logged) when it could not be written.
bool WritePicturePng(const Picture& picture, const std::string& pngPath);

// A background panel: a vertical gradient from top to bottom colour in a rounded rectangle
// (cornerRadius 0 for square corners), optionally with a border.
std::shared_ptr<Picture> GradientPanel(int width, int height, Color top, Color bottom,
                                       float cornerRadius = 0, Color border = Color::Clear(),
                                       float borderWidth = 0);

}  // namespace kes
