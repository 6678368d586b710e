/*
 * Converts points between world and screen space and keeps a camera listed in its scene's
 * DrawRegistry. Created() stores the scene and adds the camera, the destructor removes it, and
 * Main() asks the registry for its choice. The mappings work on the plain numbers that View()
 * copies out.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

Vec2 CameraView::WorldToScreen(Vec2 world, Vec2 viewSize) const {
    float s = Scale(viewSize.y);
    // Screen y runs down, hence the minus. In a 720 by 1280 view with size 5 the scale is 128, so
    // a point one unit right of and above the camera maps to (488, 512).
    return {viewSize.x / 2 + (world.x - position.x) * s,
            viewSize.y / 2 - (world.y - position.y) * s};
}

Vec2 CameraView::ScreenToWorld(Vec2 screen, Vec2 viewSize) const {
    float s = Scale(viewSize.y);
    return {position.x + (screen.x - viewSize.x / 2) / s,
            position.y - (screen.y - viewSize.y / 2) / s};
}

// The copy registers itself in Created(); it must not think it already has.
Camera::Camera(const Camera& other)
    : ComponentBase<Camera>(other),
      orthographicSize_(other.orthographicSize_),
      background_(other.background_),
      main_(other.main_) {}

Camera::~Camera() {
    // Still null if Created() never ran, so there is nothing to remove.
    if (!registeredIn_) return;
    if (auto* r = registeredIn_->GetSystem<DrawRegistry>()) r->RemoveCamera(*this);
}

void Camera::Created() {
    registeredIn_ = &GetScene();
    DrawRegistry::Of(*registeredIn_).AddCamera(*this);
}

void Camera::OrthographicSize(float size) {
    if (!(size > 0) || !std::isfinite(size)) {
        LogWarning("camera orthographic size ", size, " ignored; keeping ", orthographicSize_);
        return;
    }
    orthographicSize_ = size;
}

CameraView Camera::View() const {
    return {GetEntity().Position().XY(), orthographicSize_};
}

Camera* Camera::Main(Scene& scene) {
    auto* r = scene.GetSystem<DrawRegistry>();
    return r ? r->MainCamera() : nullptr;
}

}  // namespace kes
