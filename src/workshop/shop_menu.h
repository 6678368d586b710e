// The shop's page indicator: from its scroll bar's value, every frame, the page's caption and
// which of the three page markers is lit. A marker pressed turns to its page.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class ScrollBar;
class Text;

class ShopMenu : public ComponentBase<ShopMenu> {
public:
    void Update() override;
    // Turns the pages to page 1, 2 or 3 (a press on its marker).
    void Strana(int strana);

    Ref<ScrollBar> sB;
    EntityRef strana1, strana2, strana3;
    Ref<Text> popis;
};

}  // namespace kes
