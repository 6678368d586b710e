// What one frame draws, as a flat list the render backend sorts and plays back.
// Renderable components (sprites, world texts, interface widgets, particles)
// append items in their Draw(); the backend owns everything GPU-side.
//
// Two spaces: World items are in world units, seen through the main camera;
// Canvas items are in interface reference units (x right, y DOWN from the top
// left of the reference resolution). Order: all World items (by sorting layer,
// then order in layer, then submission), then Canvas items the same way.
// A canvas in camera mode simply submits World items at its plane.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace kes {

// The interface's reference resolution (portrait); the window letterboxes it.
inline constexpr int kReferenceWidth = 720;
inline constexpr int kReferenceHeight = 1280;

enum class DrawSpace : uint8_t { World, Canvas };
enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };
enum class FontStyle : uint8_t { Regular, Bold };

struct DrawQuad {
    const Picture* picture = nullptr;  // nullptr: a solid quad in the tint colour
    RectF uv{0, 0, 1, 1};              // normalised, v down
    Vec2 corners[4];                   // top-left, top-right, bottom-right, bottom-left
    Color tint = Color::White();
};

struct DrawText {
    std::string text;  // UTF-8; '\n' breaks lines
    FontStyle style = FontStyle::Regular;
    float size = 32;  // line height in the item's space (world units or reference units)
    Color color = Color::White();
    RectF box;  // layout box; in World space y is UP and box.y is the bottom edge
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = false;    // break lines at word boundaries to fit box.w
    bool strike = false;  // a bar through the middle of each line (a struck-out price)
};

struct DrawItem {
    DrawSpace space = DrawSpace::World;
    int layer = 0;  // sorting layer
    int order = 0;  // order within the layer
    uint64_t sequence = 0;
    std::optional<RectF> clip;  // Canvas space only: scissor rectangle
    bool isText = false;
    DrawQuad quad;
    DrawText text;
};

class DrawList {
public:
    void Clear() { items_.clear(); }
    void AddQuad(DrawSpace space, int layer, int order, const DrawQuad& q,
                 std::optional<RectF> clip = std::nullopt);
    void AddText(DrawSpace space, int layer, int order, DrawText t,
                 std::optional<RectF> clip = std::nullopt);
    // Sorts into draw order (stable on submission).
    void Sort();
    const std::vector<DrawItem>& Items() const { return items_; }
    size_t Size() const { return items_.size(); }

private:
    DrawItem& Push(DrawSpace space, int layer, int order, std::optional<RectF> clip);

    std::vector<DrawItem> items_;
    uint64_t sequence_ = 0;
};

// Anything that draws. A component that draws derives from it as well as from
// ComponentBase and registers with the scene's DrawRegistry while alive.
class Drawable {
public:
    virtual ~Drawable() = default;
    // Appends this frame's items; called only while its entity is active.
    virtual void Draw(DrawList& out) const = 0;
};

}  // namespace kes
