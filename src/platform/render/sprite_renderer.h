// Draws a sprite in the world at its entity's transform: position, rotation
// about z, lossy scale, around the sprite's pivot, tinted by a colour.
#pragma once

#include <memory>

#include "platform/render/colorable.h"
#include "platform/render/draw_list.h"
#include "platform/render/draw_registry.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"

namespace kes {

class SpriteRenderer : public ComponentBase<SpriteRenderer>, public Drawable, public Colorable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {}

    void Created() override { registration_.Register(*this, *this); }
    void Draw(DrawList& out) const override;

    // The sprite to draw; null draws nothing.
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Tint multiplied into the sprite's pixels; alpha fades it (0 draws nothing).
    Color GetColor() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }
    bool FlipX() const { return flipX_; }
    void FlipX(bool f) { flipX_ = f; }
    bool FlipY() const { return flipY_; }
    void FlipY(bool f) { flipY_ = f; }
    // Draw order: lower layers first, then lower order within a layer, then registration order.
    int SortingLayer() const { return layer_; }
    void SortingLayer(int layer) { layer_ = layer; }
    int OrderInLayer() const { return order_; }
    void OrderInLayer(int order) { order_ = order; }

    // The quad Draw() would submit (world units), for tests and picking.
    DrawQuad Quad() const;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    int layer_ = 0;
    int order_ = 0;
    DrawRegistration registration_;
};

}  // namespace kes
