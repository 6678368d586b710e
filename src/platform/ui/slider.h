// A value between a minimum and a maximum, shown by a fill rect (its anchors
// are set to cover the value's share of its parent) and optionally a handle.
// Mostly used as a bar; when interactable, touching or dragging it sets the
// value from the touch position along its slide area (the handle's or fill's
// parent, else the slider's own rect). Changes run OnValueChanged(value).
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/bindings.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slide_direction.h"

namespace kes {

class Entity;

class Slider : public ComponentBase<Slider>, public Selectable, public PointerTarget {
public:
    using Direction = SlideDirection;

    Slider() = default;
    Slider(float minValue, float maxValue, float value);

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // A reversed range is swapped and a non-finite bound ignored (both logged); the value is
    // clamped into the new range.
    void Range(float minValue, float maxValue);
    // Values are rounded to whole numbers (after clamping).
    bool WholeNumbers() const { return wholeNumbers_; }
    void WholeNumbers(bool v);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);

    float Value() const { return value_; }
    // Clamped into the range (NaN becomes the minimum); runs OnValueChanged when it changes.
    void Value(float v);
    void SetValueWithoutNotify(float v);
    // The value as 0..1 of the range (0 for an empty range).
    float NormalizedValue() const;
    void NormalizedValue(float n);

    // The entity whose anchors show the value (a RectTransform is added if it has none).
    void FillRect(Entity* e);
    Entity* FillRect() const { return fill_.Get(); }
    void HandleRect(Entity* e);
    Entity* HandleRect() const { return handle_.Get(); }
    Bindings<float>& OnValueChanged() { return onValueChanged_; }
    const Bindings<float>& OnValueChanged() const { return onValueChanged_; }

    bool WantsPress() const override { return IsInteractable(); }
    bool WantsDrag() const override { return IsInteractable(); }
    void PressBegan(const PointerEvent& e) override;
    void PressMoved(const PointerEvent& e, bool inside) override;
    void PressEnded(const PointerEvent& e, bool inside) override;
    void PressCancelled() override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPosition(Vec2 canvasPoint);

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    EntityRef fill_;
    EntityRef handle_;
    Bindings<float> onValueChanged_;
};

}  // namespace kes
