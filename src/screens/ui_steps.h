// Small steps the screen controller repeats on entities that may be missing from a scene that
// does not have every screen yet.
#pragma once

#include <string>

#include "flight/nastaveni_kamery.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace kes::ui_steps {

inline void SetActive(const EntityRef& e, bool active) {
    if (Entity* p = e.Get()) p->SetActive(active);
}

inline NastaveniKamery* CameraRig(Scene& scene) {
    Camera* cam = Camera::Main(scene);
    return cam ? cam->GetEntity().GetComponent<NastaveniKamery>() : nullptr;
}

}  // namespace kes::ui_steps
