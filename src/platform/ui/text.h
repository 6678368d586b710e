// A label: UTF-8 text laid out in the widget's rect by the backend ('\n'
// breaks lines; wrapping breaks at word boundaries to fit the width). The
// size is the line height in reference units and scales with the widget.
// Labels are not touch targets unless asked: they sit over buttons and over
// the play field, where eating a touch would be a bug.
#pragma once

#include <string>

#include "platform/render/draw_list.h"
#include "platform/scene/component.h"
#include "platform/ui/graphic.h"

namespace kes {

class Text : public ComponentBase<Text>, public Graphic {
public:
    Text() : Graphic(false) {}
    explicit Text(std::string text, float size = 32, Color color = Color::White());

    const std::string& String() const { return text_; }
    void String(std::string text) { text_ = std::move(text); }
    float Size() const { return size_; }
    // Sizes below 1 (or NaN) become 1.
    void Size(float size);
    TextAlign Align() const { return align_; }
    TextVAlign VAlign() const { return valign_; }
    void Alignment(TextAlign align, TextVAlign valign = TextVAlign::Middle) {
        align_ = align;
        valign_ = valign;
    }
    bool Wrap() const { return wrap_; }
    void Wrap(bool v) { wrap_ = v; }
    bool Bold() const { return bold_; }
    void Bold(bool v) { bold_ = v; }
    // Struck out: a bar an eighth of the font size thick through the middle of each line.
    bool Strike() const { return strike_; }
    void Strike(bool v) { strike_ = v; }

    void Paint(UiPainter& painter, const UiFrame& frame, Color color) const override;

private:
    std::string text_;
    float size_ = 32;
    TextAlign align_ = TextAlign::Center;
    TextVAlign valign_ = TextVAlign::Middle;
    bool wrap_ = false;
    bool bold_ = false;
    bool strike_ = false;
};

// Shows value as a count ("-42", "123.4K": CountText) on the label, when the label still exists:
// the one way interface texts show a count, a score or a price.
void ShowNumber(const Ref<Text>& text, int value);

}  // namespace kes
