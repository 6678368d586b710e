// A scroll position 0..1 with a handle whose length shows how much of the
// content is visible (size 0..1). The handle's anchors are set inside its
// parent (the sliding area). Touching the bar jumps the handle's centre to the
// touch, touching the handle grabs it; dragging moves it. Changes run
// OnValueChanged(value). A ScrollRect keeps its bars in step with itself.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/bindings.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slide_direction.h"

namespace kes {

class Entity;

class ScrollBar : public ComponentBase<ScrollBar>, public Selectable, public PointerTarget {
public:
    using Direction = SlideDirection;

    ScrollBar() = default;
    explicit ScrollBar(Direction d) : direction_(d) {}
    // A copy is not being dragged: the touch belongs to the original.
    ScrollBar(const ScrollBar& other);

    float Value() const { return value_; }
    // Clamped to 0..1 (NaN reads as 0); runs OnValueChanged when it changes.
    void Value(float v);
    void SetValueWithoutNotify(float v);
    // The handle's share of the sliding area, clamped to 0..1.
    float Size() const { return size_; }
    void Size(float s);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    // The handle entity (a RectTransform is added if it has none).
    void HandleRect(Entity* e);
    Entity* HandleRect() const { return handle_.Get(); }
    Bindings<float>& OnValueChanged() { return onValueChanged_; }
    const Bindings<float>& OnValueChanged() const { return onValueChanged_; }
    // A touch is moving the handle now.
    bool IsDragging() const { return grabbed_; }

    bool WantsPress() const override { return IsInteractable(); }
    bool WantsDrag() const override { return IsInteractable(); }
    void PressBegan(const PointerEvent& e) override;
    void PressMoved(const PointerEvent& e, bool inside) override;
    void PressEnded(const PointerEvent& e, bool inside) override;
    void PressCancelled() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void Follow(Vec2 canvasPoint);

    float value_ = 0;
    float size_ = 0.2f;
    Direction direction_ = Direction::BottomToTop;
    EntityRef handle_;
    Bindings<float> onValueChanged_;
    // Engine state of a touch: where along the handle it holds it (own units from its start).
    bool grabbed_ = false;
    float grabOffset_ = 0;
};

}  // namespace kes
