/*
 * Turns a sprite and its entity's transform into one textured quad. Draw() skips a missing sprite
 * or zero alpha, then submits what Quad() builds from the sprite's rectangle, pivot and size.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/scene/entity.h"

namespace kes {

DrawQuad SpriteRenderer::Quad() const {
    DrawQuad q;
    q.tint = color_;
    if (!sprite_) return q;
    const Sprite& s = *sprite_;
    const Picture& pic = *s.GetPicture();
    q.picture = &pic;
    RectI r = s.Rect();
    float pw = static_cast<float>(pic.Width()), ph = static_cast<float>(pic.Height());
    q.uv = {static_cast<float>(r.x) / pw, static_cast<float>(r.y) / ph,
            static_cast<float>(r.w) / pw, static_cast<float>(r.h) / ph};
    // A negative extent runs the texture backwards across the quad.
    if (flipX_) q.uv.x += q.uv.w, q.uv.w = -q.uv.w;
    if (flipY_) q.uv.y += q.uv.h, q.uv.h = -q.uv.h;

    Vec2 size = s.Size();
    float left = -s.Pivot().x * size.x, bottom = -s.Pivot().y * size.y;
    // Corners run clockwise from the top left, in y-up units around the pivot.
    const Vec2 local[4] = {{left, bottom + size.y},
                           {left + size.x, bottom + size.y},
                           {left + size.x, bottom},
                           {left, bottom}};
    const Entity& e = GetEntity();
    Vec3 scale = e.LossyScale();
    Vec2 pos = e.Position().XY();
    float rot = e.Rotation();
    // Scale is applied before rotation, so it stretches the sprite along its own axes; the
    // position comes last, which makes the pivot the centre of both.
    for (int i = 0; i < 4; ++i) {
        Vec2 p{local[i].x * scale.x, local[i].y * scale.y};
        q.corners[i] = pos + (rot != 0 ? Rotate(p, rot) : p);
    }
    return q;
}

void SpriteRenderer::Draw(DrawList& out) const {
    if (!sprite_ || color_.a <= 0) return;
    out.AddQuad(DrawSpace::World, layer_, order_, Quad());
}

}  // namespace kes
