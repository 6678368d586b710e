// The vertical layout: a list's rows stacked from the top, the list as tall as its rows.
#include <gtest/gtest.h>

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/vertical_layout.h"

namespace kes {
namespace {

TEST(UiVerticalLayout, StacksShownRowsFromTheTopAndSizesTheList) {
    Scene scene;
    Entity& root = scene.CreateEntity("Canvas");
    root.AddComponent<Canvas>();
    Entity& list = scene.CreateEntity("List", &root);
    list.AddComponent<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0, 0}, Vec2{0.5f, 1});
    auto& layout = list.AddComponent<VerticalLayout>();
    layout.Spacing(4);
    layout.Padding(10);
    Entity* rows[4];
    const float heights[] = {50, 30, 80, 20};
    for (int i = 0; i < 4; ++i) {
        rows[i] = &scene.CreateEntity("Row", &list);
        rows[i]->AddComponent<RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f},
                                             Vec2{100, heights[i]});
    }
    rows[1]->SetActive(false);  // hidden rows take no room
    scene.Destroy(*rows[3]);    // nor do rows on their way out
    layout.Layout();
    const RectF top = rows[0]->GetComponent<RectTransform>()->ScreenRect();
    const RectF next = rows[2]->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(top.y, 10);
    EXPECT_FLOAT_EQ(top.h, 50);
    EXPECT_FLOAT_EQ(top.x, 10);
    EXPECT_FLOAT_EQ(top.w, static_cast<float>(kReferenceWidth) - 20);
    EXPECT_FLOAT_EQ(next.y, 10 + 50 + 4);
    EXPECT_FLOAT_EQ(next.h, 80);
    EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->SizeDelta().y, 10 + 50 + 4 + 80 + 10);
}

}  // namespace
}  // namespace kes
