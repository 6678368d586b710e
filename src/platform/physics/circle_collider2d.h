// A circle trigger. An entity scaled unevenly gets a circle sized by its larger scale.
#pragma once

#include "platform/physics/collider2d.h"

namespace kes {

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) { Radius(radius); }
    CircleCollider2D(const CircleCollider2D&) = default;

    // Radius in the entity's local units (default 0.5); negative or non-finite values are refused.
    float Radius() const { return radius_; }
    void Radius(float radius);

    ColliderShape Shape() const override;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<CircleCollider2D>(*this);
    }

private:
    float radius_ = 0.5f;
};

}  // namespace kes
