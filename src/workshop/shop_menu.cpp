/*
 * Update derives the page from the bar, and Strana only moves the bar, so a pressed marker's page
 * shows at the next Update.
 */
#include "workshop/shop_menu.h"

#include <algorithm>

#include "platform/scene/entity.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/text.h"

namespace kes {

void ShopMenu::Update() {
    const ScrollBar* bar = sB.Get();
    if (!bar) return;
    const float v = bar->Value();
    // The pages rest at 0, 0.5 and 1 and the cuts lie halfway: 0.25 is still page 1, 0.3 is page
    // 2.
    const int page = v > 0.75f ? 3 : v > 0.25f ? 2 : 1;
    static constexpr const char* kPopis[] = {
        "Tap to unlock new ship", "Collect components from materializer", "Daily rewards"};
    if (Text* t = popis.Get()) t->String(kPopis[page - 1]);
    const EntityRef* markers[] = {&strana1, &strana2, &strana3};
    for (int i = 0; i < 3; ++i)
        if (Entity* e = markers[i]->Get()) e->SetActive(i + 1 == page);
}

void ShopMenu::Strana(int strana) {
    if (ScrollBar* bar = sB.Get()) bar->Value(static_cast<float>(std::clamp(strana, 1, 3) - 1) / 2);
}

}  // namespace kes
