// The game screen: the tap area over the whole view and the round's read-out.
#include "flight/udalosti.h"
#include "platform/entity.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/text.h"
#include "scene/effects.h"
#include "scene/game_art.h"
#include "scene/palette.h"
#include "scene/scene_parts.h"
#include "screens/ui.h"

namespace kes {

namespace {
// A text in a box hanging from the top edge of its parent at anchor x (0 left, 1 right), in
// reference units.
Text& TopText(Scene& scene, Entity& parent, const char* name, float anchorX, Vec2 at, Vec2 size,
              float fontSize, Color color, TextAlign align) {
    Entity& e = scene.CreateEntity(name, &parent);
    auto& rt = e.AddComponent<RectTransform>(Vec2{anchorX, 1}, Vec2{anchorX, 1}, size,
                                             Vec2{anchorX, 1});
    rt.AnchoredPosition(at);
    auto& text = e.AddComponent<Text>("", fontSize, color);
    text.Alignment(align, TextVAlign::Middle);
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

    auto& hud = canvasEntity.AddComponent<RoundHud>();
    hud.manager = &manager;
    // The read-out keeps to the top corners, clear of the stage ahead in the middle.
    Text& score = TopText(scene, canvasEntity, "Score", 0, {36, -28}, {300, 96}, 80,
                          palette::kInk, TextAlign::Left);
    score.Bold(true);
    hud.score = &score;
    Entity& starIcon = scene.CreateEntity("StarIcon", &canvasEntity);
    starIcon.AddComponent<RectTransform>(Vec2{1, 1}, Vec2{1, 1}, Vec2{52, 52}, Vec2{1, 1})
        .AnchoredPosition({-36, -50});
    starIcon.AddComponent<Image>(art::StarPickup());
    Text& stars = TopText(scene, canvasEntity, "Stars", 1, {-100, -40}, {240, 72}, 48,
                          palette::kStar, TextAlign::Right);
    stars.Bold(true);
    hud.stars = &stars;

    Text& again = TopText(scene, canvasEntity, "Again", 0.5f, {0, -1000}, {680, 80}, 44,
                          palette::kInk, TextAlign::Center);
    again.String("Tap to play again");
    again.Bold(true);
    again.GetEntity().SetActive(false);
    hud.again = &again.GetEntity();
    return canvasEntity;
}

}  // namespace kes
