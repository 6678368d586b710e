/*
 * Reflects the control horizontally, so a second reflection restores the built layout; mirrored_
 * keeps repeated enabling from flipping it back.
 */
#include "settings/mirrored_corner.h"

#include "platform/anim/animator.h"
#include "platform/scene/entity.h"
#include "platform/ui/rect_transform.h"
#include "settings/nastaveni.h"

namespace kes {

void MirroredCorner::OnEnable() {
    const Nastaveni* n = settings.Get();
    const bool want = n && n->zrcadlit;
    if (want == mirrored_) return;
    mirrored_ = want;
    if (auto* rt = GetEntity().GetComponent<RectTransform>()) {
        const Vec2 min = rt->AnchorMin(), max = rt->AnchorMax();
        // The anchors trade places so the smaller stays first: 0.1 to 0.3 becomes 0.7 to 0.9.
        rt->Anchors({1 - max.x, min.y}, {1 - min.x, max.y});
        rt->Pivot({1 - rt->Pivot().x, rt->Pivot().y});
        rt->AnchoredPosition({-rt->AnchoredPosition().x, rt->AnchoredPosition().y});
    }
    if (Animator* a = animator.Get()) a->Controller(want ? otherSide : asBuilt);
}

}  // namespace kes
