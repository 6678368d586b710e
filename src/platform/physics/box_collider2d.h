// An axis-aligned (in the entity's space) box trigger.
#pragma once

#include "platform/physics/collider2d.h"

namespace kes {

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) { Size(size); }
    BoxCollider2D(const BoxCollider2D&) = default;

    // Full width and height in the entity's local units (default 1 x 1); negative or non-finite
    // values are refused.
    Vec2 Size() const { return size_; }
    void Size(Vec2 size);

    ColliderShape Shape() const override;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<BoxCollider2D>(*this);
    }

private:
    Vec2 size_{1, 1};
};

}  // namespace kes
