// The endless background: a gradient panel and a solid panel on a world canvas, stacked and
// leapfrogging upward as the rocket touches the trigger above them, with a new palette colour
// every second jump. The seam between the panels always shows one colour on both sides.
#pragma once

#include <memory>
#include <vector>

#include "flight/color32.h"
#include "platform/core/math.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/raw_image.h"

namespace kes {

class BG : public ComponentBase<BG> {
public:
    // Makes the gradient texture and the palette, draws the first colour and paints.
    void Created() override;
    // Keeps the canvas under the rocket sideways.
    void Update() override;

    // Moves on to a palette colour other than the current one and repaints; stav chooses which
    // end of the new gradient the solid panel shows (true: the bottom, else the top).
    void GenerujBarvy(bool stav);
    // Paints the gradient from c1 (bottom) to c2 (top) and the solid panel c1 (stav) or c2.
    void SetColor(Color32 c1, Color32 c2, bool stav);
    // Paints the solid panel.
    void SetColor(Color32 c1);
    // Moves the lower panel above the upper one (true: the gradient, false: the solid one) and
    // the trigger after it, keeping the seam's colour on both sides.
    void ZmenPoziciGradientu(bool zmena);
    // The start layout: canvas at the origin, gradient below, solid above, trigger over them.
    void Restart();
    // The bytes as 0..1 components.
    static Color Convertor(Color32 color);

    Ref<RawImage> img;                           // the gradient panel
    Ref<RawImage> bg;                            // the solid panel
    std::shared_ptr<Picture> backgroundTexture;  // 1 x 2: bottom and top colour of the gradient
    EntityRef hrac;                              // the rocket
    EntityRef canv;                              // the canvas carrying both panels
    Color32 aktualniBarva;                       // top of the gradient
    Color32 predchoziBarva;                      // bottom of the gradient
    int indexBarvy = 0;                          // palette index of aktualniBarva
    int predchoziIndex = 0;                      // palette index of predchoziBarva
    EntityRef next;                              // the "NextBG" trigger
    std::vector<Color32> barvy;                  // the palette

private:
    // A palette index drawn uniformly.
    int DrawIndex();
    // The palette colour at i, or a safe one when i is outside the palette.
    Color32 PaletteAt(int i) const;
};

}  // namespace kes
