/*
 * Builds a text item from the label's settings and its entity's transform, and submits it unless
 * the text is empty or fully transparent.
 */
#include "platform/render/text_label.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/entity.h"

namespace kes {

void TextLabel::CharacterSize(float size) {
    // The negated test also rejects NaN; the previous size stays.
    if (!(size > 0) || !std::isfinite(size)) {
        LogWarning("text label character size ", size, " ignored");
        return;
    }
    characterSize_ = size;
}

DrawText TextLabel::Item() const {
    DrawText t;
    t.text = text_;
    t.style = style_;
    t.color = color_;
    t.align = align_;
    t.valign = anchor_;
    const Entity& e = GetEntity();
    Vec3 scale = e.LossyScale();
    Vec2 pos = e.Position().XY();
    t.size = characterSize_ * std::fabs(scale.y);
    // A zero-size box at the anchor: alignment then places the text's edge or centre on it.
    float w = wrapWidth_ * std::fabs(scale.x);
    float x = pos.x;
    // The box is shifted so that its aligned edge or centre stays on the entity: at x = 10 with w
    // = 4 it starts at 8 for Center, 6 for Right.
    if (align_ == TextAlign::Center) x -= w / 2;
    if (align_ == TextAlign::Right) x -= w;
    t.box = {x, pos.y, w, 0};
    t.wrap = w > 0;
    return t;
}

void TextLabel::Draw(DrawList& out) const {
    if (text_.empty() || color_.a <= 0) return;
    out.AddText(DrawSpace::World, layer_, order_, Item());
}

}  // namespace kes
