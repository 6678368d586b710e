#include "flight/bg.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"

namespace kes {

namespace {

// The start layout, in the canvas's units (panels, by their bottom-left corner) and in the
// world (the trigger, a little above the gradient's top edge).
constexpr Vec3 kGradientStart{-9.69f, -10, 0};
constexpr Vec3 kSolidStart{-9.69f, 15, 0};
constexpr Vec3 kTriggerStart{0.17f, 26.4f, 0};
// A panel that has just jumped puts the trigger this far above its bottom edge.
constexpr float kTriggerAbovePanel = 10;
// Redraws before giving up on a generator that keeps repeating the previous colour.
constexpr int kMaxRedraws = 64;

Entity* PanelEntity(const Ref<RawImage>& panel) {
    RawImage* image = panel.Get();
    return image ? &image->GetEntity() : nullptr;
}

}  // namespace

void BG::Created() {
    backgroundTexture = std::make_shared<Picture>(1, 2, "background gradient");
    backgroundTexture->Wrap(WrapMode::Clamp);
    backgroundTexture->Filter(FilterMode::Bilinear);
    barvy = {{129, 28, 28, 255},
             {42, 103, 116, 255},
             {141, 79, 0, 255},
             {30, 113, 48, 255},
             {117, 72, 164, 255}};
    indexBarvy = DrawIndex();
    GenerujBarvy(false);
}

void BG::Update() {
    Entity* canvas = canv.Get();
    const Entity* rocket = hrac.Get();
    if (!canvas || !rocket) return;
    Vec3 at = canvas->Position();
    canvas->Position({rocket->Position().x, at.y, at.z});
}

int BG::DrawIndex() {
    return GetRandom().Range(0, static_cast<int>(barvy.size()));
}

Color32 BG::PaletteAt(int i) const {
    if (i >= 0 && static_cast<size_t>(i) < barvy.size()) return barvy[static_cast<size_t>(i)];
    LogWarning("BG: palette index ", i, " outside a palette of ", barvy.size(), "; using black");
    return {0, 0, 0, 255};
}

void BG::GenerujBarvy(bool stav) {
    predchoziIndex = indexBarvy;
    predchoziBarva = PaletteAt(indexBarvy);
    const int n = static_cast<int>(barvy.size());
    if (n < 2) {
        // No other colour to move to: keep the current one rather than spin forever.
        LogWarning("BG: a palette of ", n, " colours cannot change colour");
    } else {
        int redraws = 0;
        do {
            indexBarvy = DrawIndex();
        } while (indexBarvy == predchoziIndex && ++redraws < kMaxRedraws);
        if (indexBarvy == predchoziIndex) indexBarvy = (predchoziIndex + 1) % n;
    }
    aktualniBarva = PaletteAt(indexBarvy);
    SetColor(predchoziBarva, aktualniBarva, stav);
}

void BG::SetColor(Color32 c1, Color32 c2, bool stav) {
    if (backgroundTexture) {
        // Pictures count rows from the top: row 1 is the bottom of the panel.
        backgroundTexture->SetPixel(0, 1, Convertor(c1));
        backgroundTexture->SetPixel(0, 0, Convertor(c2));
        backgroundTexture->Apply();
        if (RawImage* gradient = img.Get()) gradient->SetPicture(backgroundTexture);
    }
    SetColor(stav ? c1 : c2);
}

void BG::SetColor(Color32 c1) {
    if (RawImage* solid = bg.Get()) solid->SetColor(Convertor(c1));
}

void BG::ZmenPoziciGradientu(bool zmena) {
    Entity* gradient = PanelEntity(img);
    Entity* solid = PanelEntity(bg);
    if (!gradient || !solid) {
        LogWarning("BG: a background panel is missing; the background stays where it is");
        return;
    }
    // Both panels jump by the whole stack, landing edge to edge above the other one.
    const float h =
        RectTransform::FrameOf(*solid).size.y + RectTransform::FrameOf(*gradient).size.y;
    Entity* moved = zmena ? gradient : solid;
    moved->LocalPosition(moved->LocalPosition() + Vec3{0, h, 0});
    if (Entity* trigger = next.Get()) {
        Vec3 at = moved->Position();
        trigger->Position({at.x, at.y + kTriggerAbovePanel, 0});
    }
    if (zmena) {
        GenerujBarvy(true);  // from the colour the solid panel shows on to a new one
    } else {
        SetColor(aktualniBarva);  // the top of the gradient now below it
    }
}

void BG::Restart() {
    if (Entity* canvas = canv.Get()) canvas->Position({0, 0, 0});
    if (Entity* gradient = PanelEntity(img)) gradient->LocalPosition(kGradientStart);
    if (Entity* solid = PanelEntity(bg)) solid->LocalPosition(kSolidStart);
    if (Entity* trigger = next.Get()) trigger->Position(kTriggerStart);
    GenerujBarvy(false);
}

Color BG::Convertor(Color32 color) {
    return Color::Rgb8(color.r, color.g, color.b, color.a);
}

}  // namespace kes
