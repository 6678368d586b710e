// The game screen: the tap area over the whole view and the round's read-out.
#include "flight/udalosti.h"
#include "platform/entity.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/text.h"
#include "scene/effects.h"
#include "scene/palette.h"
#include "scene/scene_parts.h"
#include "screens/ui.h"

namespace kes {

namespace {
// A text anchored at the top centre of its parent, in reference units.
Text& TopText(Scene& scene, Entity& parent, const char* name, float y, float h, float size,
              Color color) {
    Entity& e = scene.CreateEntity(name, &parent);
    auto& rt = e.AddComponent<RectTransform>(Vec2{0.5f, 1}, Vec2{0.5f, 1}, Vec2{680, h},
                                             Vec2{0.5f, 1});
    rt.AnchoredPosition({0, -y});
    auto& text = e.AddComponent<Text>("", size, color);
    text.Alignment(TextAlign::Center, TextVAlign::Middle);
    return text;
}
}  // namespace

Entity& BuildGameScreen(Scene& scene, Entity& manager) {
    Entity& canvasEntity = scene.CreateEntity("GamePlay");
    canvasEntity.AddComponent<Canvas>(Canvas::RenderMode::Overlay, 0);
    canvasEntity.AddComponent<RectTransform>().FillParent();

    Entity& tapEntity = scene.CreateEntity("TapArea", &canvasEntity);
    tapEntity.AddComponent<RectTransform>().FillParent();
    auto& tap = tapEntity.AddComponent<TapArea>();
    tap.OnTap().Bind("Udalosti.Tap", Ref<Udalosti>(manager.GetComponent<Udalosti>()),
                     &Udalosti::Tap);
    // Until the menu exists a tap on the finished round starts the next one.
    tap.OnTap().Bind("UI.DalsiKolo", Ref<UI>(manager.GetComponent<UI>()), &UI::DalsiKolo);

    auto& hud = canvasEntity.AddComponent<RoundHud>();
    hud.manager = &manager;
    Text& score = TopText(scene, canvasEntity, "Score", 70, 130, 110, palette::kInk);
    score.Bold(true);
    hud.score = &score;
    Text& stars = TopText(scene, canvasEntity, "Stars", 200, 50, 34, palette::kStar);
    hud.stars = &stars;

    Text& again = TopText(scene, canvasEntity, "Again", 980, 80, 44, palette::kInk);
    again.String("Tap to play again");
    again.Bold(true);
    again.GetEntity().SetActive(false);
    hud.again = &again.GetEntity();
    return canvasEntity;
}

}  // namespace kes
