/*
 * Copies a template's black pixels into a clear picture as red ones, then Start wraps the result
 * in a sprite covering the whole picture and gives it to the image.
 */
#include "planets/generator_planet.h"

#include "platform/render/picture.h"
#include "platform/ui/image.h"

namespace kes {

std::shared_ptr<Picture> GeneratorPlanet::Prebarvit(const Picture& vzor) {
    auto out = std::make_shared<Picture>(vzor.Width(), vzor.Height(), vzor.Name() + " red");
    out->Filter(FilterMode::Point);
    out->Wrap(WrapMode::Clamp);
    for (int y = 0; y < vzor.Height(); ++y)
        for (int x = 0; x < vzor.Width(); ++x) {
            const Color c = vzor.GetPixel(x, y);
            // The test is exact: black at alpha 0.99 stays clear.
            if (c.a >= 1 && c.r <= 0 && c.g <= 0 && c.b <= 0) out->SetPixel(x, y, {1, 0, 0, 1});
        }
    return out;
}

void GeneratorPlanet::Start() {
    Image* image = vystup.Get();
    // Without a template or an image, nothing is built.
    if (!vzor || !image) return;
    image->SetSprite(std::make_shared<Sprite>(
        Prebarvit(*vzor), RectI{0, 0, vzor->Width(), vzor->Height()}, Vec2{0.5f, 0.5f}));
}

}  // namespace kes
