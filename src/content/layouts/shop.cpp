// The ship shop: the rocket on its stand at the top (the world's rocket, in front of the
// camera-space canvas), and three pages of ships below it in a sideways scroll view.
#include <memory>
#include <string>

#include "content/art/palette.h"
#include "content/art/workshop_art.h"
#include "content/layouts/screens.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progress/odmeny.h"
#include "screens/ui.h"

namespace kes::screens {
namespace {

constexpr float kViewWidth = 720;
constexpr Vec2 kPagesSize{kViewWidth, 700};
constexpr float kPagesY = -470 - kPagesSize.y / 2;  // from the top
constexpr int kPageCount = 3;

struct Pages {
    Entity* page[kPageCount] = {};
    ScrollBar* bar = nullptr;
};

// The pages side by side in a content strip that the finger drags; the bar under them follows
// it and, moved itself (the shop's return to its first page), moves the strip.
Pages BuildPages(Scene& scene, Entity& screen) {
    Entity& view = Box(scene, screen, "Stranky", kTop, {0, kPagesY}, kPagesSize);
    // The viewport takes touches, so a drag on empty space between the cards turns the page.
    view.AddComponent<Image>(nullptr, Color::Clear());
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.Vertical(false);
    Entity& content = scene.CreateEntity("Obsah", &view);
    auto& rt = content.AddComponent<RectTransform>(Vec2{0, 0}, Vec2{0, 1},
                                                   Vec2{kPageCount * kViewWidth, 0}, Vec2{0, 0.5f});
    rt.AnchoredPosition({0, 0});
    scroll.Content(&content);

    Pages out;
    for (int i = 0; i < kPageCount; ++i) {
        Entity& page = scene.CreateEntity("Strana" + std::to_string(i + 1), &content);
        auto& prt = page.AddComponent<RectTransform>(Vec2{0, 0}, Vec2{0, 1}, Vec2{kViewWidth, 0},
                                                     Vec2{0, 0.5f});
        prt.AnchoredPosition({static_cast<float>(i) * kViewWidth, 0});
        out.page[i] = &page;
    }

    constexpr Vec2 kBar{480, 10};
    Entity& barEntity =
        Box(scene, screen, "ScrollBar", kTop, {0, kPagesY - kPagesSize.y / 2 - 24}, kBar);
    barEntity.AddComponent<Image>(nullptr, Color::Rgb8(255, 255, 255, 40));
    auto& bar = barEntity.AddComponent<ScrollBar>(ScrollBar::Direction::LeftToRight);
    Entity& handle = scene.CreateEntity("Handle", &barEntity);
    handle.AddComponent<RectTransform>(Vec2{0, 0}, Vec2{1, 1}, Vec2{0, 0});
    handle.AddComponent<Image>(nullptr, Color::Rgb8(255, 214, 74, 200));
    bar.HandleRect(&handle);
    scroll.HorizontalScrollBar(&barEntity);
    bar.OnValueChanged().Bind("ScrollRect.HorizontalNormalizedPosition", Ref<ScrollRect>(&scroll),
                              &ScrollRect::HorizontalNormalizedPosition);
    out.bar = &bar;
    return out;
}

}  // namespace

Entity& BuildShop(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    SideScreenParts parts = SideScreen(c, canvas, "Shop", "SHIPS", ui_art::ShopBackdrop());
    Entity& screen = *parts.root;
    Bind(parts.back->OnClick(), "UI.ShopDoMenu", c.manager, &UI::ShopDoMenu);
    c.manager.GetComponent<Odmeny>()->starShop = &StarCounter(scene, screen);
    Pages pages = BuildPages(scene, screen);
    ui.sB = pages.bar;
    ui.shop = &screen;
    return screen;
}

}  // namespace kes::screens
