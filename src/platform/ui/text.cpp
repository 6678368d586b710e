/*
 * Keeps a label's text and style and hands them to the painter as one DrawText per paint.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/core/text_format.h"

#include "platform/ui/ui_painter.h"

namespace kes {

Text::Text(std::string text, float size, Color color) : Graphic(false), text_(std::move(text)) {
    Size(size);
    SetColor(color);
}

void Text::Size(float size) {
    // NaN needs its own test, since NaN < 1 is false.
    size_ = std::isnan(size) || size < 1 ? 1.0f : size;
}

void Text::Paint(UiPainter& painter, const UiFrame& frame, Color color) const {
    DrawText t;
    t.text = text_;
    t.style = bold_ ? FontStyle::Bold : FontStyle::Regular;
    // A mirrored scale still gives a positive size: 32 at -0.5 draws at 16.
    t.size = size_ * std::fabs(frame.scale.y);
    t.color = color;
    t.align = align_;
    t.valign = valign_;
    t.wrap = wrap_;
    t.strike = strike_;
    if (t.size <= 0) return;
    painter.Text(std::move(t), frame.Rect());
}

void ShowNumber(const Ref<Text>& text, int value) {
    if (Text* t = text.Get()) t->String(CountText(int64_t{value}));
}

}  // namespace kes
