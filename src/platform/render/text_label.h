// A text in the world (a score popping up over the player, a label on a pickup),
// drawn at its entity's position. The backend rasterises it with the game's
// font and caches the result, so a label that does not change costs one
// textured quad per frame.
#pragma once

#include <string>

#include "platform/render/colorable.h"
#include "platform/render/draw_list.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/component.h"

namespace kes {

class TextLabel : public ComponentBase<TextLabel>, public Drawable, public Colorable {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text) : text_(std::move(text)) {}

    void Created() override { registration_.Register(*this, *this); }
    void Draw(DrawList& out) const override;

    // UTF-8; '\n' breaks lines. Empty draws nothing.
    const std::string& Text() const { return text_; }
    void Text(std::string text) { text_ = std::move(text); }
    Color GetColor() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }
    // Line height in world units before the entity's scale (default 0.5).
    float CharacterSize() const { return characterSize_; }
    void CharacterSize(float size);
    FontStyle Style() const { return style_; }
    void Style(FontStyle s) { style_ = s; }
    // Which point of the text sits at the entity's position: horizontal alignment (also used
    // for the lines of a multi-line text) and vertical anchor.
    TextAlign Alignment() const { return align_; }
    void Alignment(TextAlign a) { align_ = a; }
    TextVAlign Anchor() const { return anchor_; }
    void Anchor(TextVAlign a) { anchor_ = a; }
    // Width in world units at which lines wrap at word boundaries; 0 wraps only at '\n'.
    float WrapWidth() const { return wrapWidth_; }
    void WrapWidth(float w) { wrapWidth_ = w > 0 ? w : 0; }
    int SortingLayer() const { return layer_; }
    void SortingLayer(int layer) { layer_ = layer; }
    int OrderInLayer() const { return order_; }
    void OrderInLayer(int order) { order_ = order; }

    // The item Draw() would submit (world units).
    DrawText Item() const;

private:
    std::string text_;
    Color color_ = Color::White();
    float characterSize_ = 0.5f;
    FontStyle style_ = FontStyle::Regular;
    TextAlign align_ = TextAlign::Center;
    TextVAlign anchor_ = TextVAlign::Middle;
    float wrapWidth_ = 0;
    int layer_ = 0;
    int order_ = 0;
    DrawRegistration registration_;
};

}  // namespace kes
