// The orthographic camera that shows the world. Its entity's position is the
// centre of the view (z is ignored; rotation too); OrthographicSize is half the
// view height in world units, so the world-to-screen scale is
// (view height / 2) / OrthographicSize. Screen positions are in interface
// reference units: x right, y down from the top left of the view.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace kes {

class Scene;

// The camera's projection as plain numbers, for code that maps points without a component
// (the render backend's fallback view, tests).
struct CameraView {
    static constexpr float kDefaultOrthographicSize = 5.0f;

    Vec2 position;
    float orthographicSize = kDefaultOrthographicSize;

    // Reference units per world unit for a view of the given height.
    float Scale(float viewHeight) const { return viewHeight / (2.0f * orthographicSize); }
    Vec2 WorldToScreen(Vec2 world, Vec2 viewSize) const;
    Vec2 ScreenToWorld(Vec2 screen, Vec2 viewSize) const;
};

class Camera : public ComponentBase<Camera> {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    void Created() override;

    // Half the view height in world units (default 5). Non-positive or non-finite values are
    // logged and ignored.
    float OrthographicSize() const { return orthographicSize_; }
    void OrthographicSize(float size);
    // Colour the view is cleared to before the world is drawn.
    Color Background() const { return background_; }
    void Background(Color c) { background_ = c; }
    // A camera marked main wins Main() over cameras that are not.
    bool IsMain() const { return main_; }
    void IsMain(bool main) { main_ = main; }

    CameraView View() const;
    // World point to reference-unit screen point (viewSize: the view in reference units).
    Vec2 WorldToScreen(Vec2 world, Vec2 viewSize) const {
        return View().WorldToScreen(world, viewSize);
    }
    Vec2 ScreenToWorld(Vec2 screen, Vec2 viewSize) const {
        return View().ScreenToWorld(screen, viewSize);
    }

    // The camera the world is drawn through: the first active camera marked main, else the
    // first active one; nullptr when the scene has none.
    static Camera* Main(Scene& scene);

private:
    float orthographicSize_ = CameraView::kDefaultOrthographicSize;
    Color background_ = Color::Rgb8(20, 24, 40);
    bool main_ = false;
    Scene* registeredIn_ = nullptr;
};

}  // namespace kes
