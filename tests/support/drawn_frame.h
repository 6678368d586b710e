// What the CPU renderer draws, as colours a test can read: a frame of the scene at the
// reference size (720 x 1280, one pixel a reference unit), or of a part of its draw list, so a
// test can look at a shape, at what lies behind it, and at the shape alone over black and over
// white (which gives how opaque it is drawn at each pixel).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/picture.h"

namespace kes {

class Entity;
class Scene;

namespace test {

class DrawnFrame {
public:
    // The list (sorted) drawn through view at the reference size, the view cleared to background.
    DrawnFrame(const DrawList& list, const CameraView& view, Color background);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The opaque colour at a pixel (x right, y down; clamped into the frame).
    Color At(int x, int y) const;

private:
    int width_, height_;
    std::vector<uint32_t> pixels_;  // 0xAARRGGBB
};

// The scene's main camera's view and background (the default view when it has none).
CameraView ViewOf(Scene& scene);
Color BackgroundOf(Scene& scene);

// Everything the scene draws now, sorted.
DrawList SceneItems(Scene& scene);
// What the entity's own enabled sprites draw now (not its children's), sorted.
DrawList ItemsOf(const Entity& entity);
// The items of list that are not in remove (the same quad or text drawn the same way), in order.
DrawList Without(const DrawList& list, const DrawList& remove);
// The items of list drawn before the first item of part (what lies behind it); all of list when
// part is empty or not in it.
DrawList Before(const DrawList& list, const DrawList& part);
// Appends the item as it is.
void Append(DrawList& out, const DrawItem& item);
// Whether two drawn colours are the same but for rounding.
bool Near(Color a, Color b, float tolerance = 3.0f / 255);

// A part of the picture drawn alone: its colour where it is opaque, and how opaque it is.
class Layer {
public:
    Layer(const DrawList& items, const CameraView& view);

    // 0 where nothing of it is drawn, 1 where it hides what is behind.
    float Alpha(int x, int y) const;
    // Its colour where it is opaque (over black, so only meaningful where Alpha is near 1).
    Color At(int x, int y) const { return black_.At(x, y); }
    // Pixels at least this opaque whose distance to a clearly less opaque pixel (or the frame's
    // edge) is at most `band` pixels: the shape's outline as the eye meets it.
    std::vector<std::pair<int, int>> Outline(int band, float opaque = 0.95f) const;
    // Every pixel at least that opaque.
    std::vector<std::pair<int, int>> Opaque(float opaque = 0.95f) const;

private:
    DrawnFrame black_, white_;
    RectI region_;  // pixels its items can reach; nothing of it lies outside
};

}  // namespace test
}  // namespace kes
