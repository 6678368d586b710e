// The game screen's read-out: the round's score and the stars owned, copied from the manager's
// Score and Odmeny every frame.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Text;

class RoundHud : public ComponentBase<RoundHud> {
public:
    // Shows both numbers; a missing manager or label is skipped.
    void Update() override;

    EntityRef manager;
    Ref<Text> score;
    Ref<Text> stars;
};

}  // namespace kes
