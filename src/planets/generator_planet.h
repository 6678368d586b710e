// Recolours a small template picture for the interface: every opaque black pixel of `vzor`
// comes out red in a new picture of the same size (point filtered, clamped edges, pivot in the
// middle), which `vystup` shows. Other pixels are left as a new picture has them (clear).
#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Image;
class Picture;

class GeneratorPlanet : public ComponentBase<GeneratorPlanet> {
public:
    void Start() override;

    // The recoloured copy of a template (the work of Start, for any caller).
    static std::shared_ptr<Picture> Prebarvit(const Picture& vzor);

    std::shared_ptr<Picture> vzor;
    Ref<Image> vystup;
};

}  // namespace kes
