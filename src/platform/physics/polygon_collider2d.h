// A convex polygon trigger. Any path is accepted: it is reduced to its convex
// outline of at most 8 vertices (Box2D's limit), and a path with fewer than
// three usable points becomes a small box (logged).
#pragma once

#include <vector>

#include "platform/physics/collider2d.h"
#include "platform/render/picture.h"

namespace kes {

class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(const std::vector<Vec2>& path) { SetPath(path); }
    PolygonCollider2D(const PolygonCollider2D&) = default;

    // Sets the outline from points in the entity's local units, in any order.
    void SetPath(const std::vector<Vec2>& path);
    // Sets the outline from the sprite's outline (its local units match the entity's).
    void SetPath(const Sprite& sprite) { SetPath(sprite.Outline()); }
    // The outline in use: convex, counter-clockwise, 3 to 8 points (default a 1 x 1 square).
    const std::vector<Vec2>& Path() const { return path_; }

    ColliderShape Shape() const override;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<PolygonCollider2D>(*this);
    }

private:
    std::vector<Vec2> path_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace kes
