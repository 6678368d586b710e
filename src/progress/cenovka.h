// A price label that shows whether the price can be paid: its text in the usual ink while the
// saved balance it is paid from reaches the price, in the refused colour and struck out while it
// does not (the bar tells the two apart where the colours alone do not, as to a colour-blind
// eye or on a gold plate, where both inks must be dark to read). The
// price is the number the label shows (the leading one: "1 / 3" is a price of 1), so whoever
// writes the label's price needs to know nothing of this; the colour follows every change of
// the text or the balance from the next frame on. It sits on the label's entity.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "progress/saved_keys.h"

namespace kes {

class Cenovka : public ComponentBase<Cenovka> {
public:
    // Colours the label from the text and the balance as they stand.
    void Start() override { Aktualizace(); }
    void Update() override { Aktualizace(); }
    // The colour and strike now: the ink, not struck, when affordable (or when the label shows
    // no number).
    void Aktualizace();

    // The price a label's text shows: its leading whole number, or nothing.
    static std::optional<int> CenaZTextu(std::string_view text);

    // Where the price is paid from, and the label's two colours.
    IntKey zustatek = keys::stars;
    Color barva = Color::White();
    Color odmitnuta = Color::White();
};

}  // namespace kes
