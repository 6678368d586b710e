// The text on a ship part's outcome animation: when the copy starts it shows the ship's part
// count after the part just won, "1x Ship part ", a line break, "12 / 40".
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Text;

class LodAnimLog : public ComponentBase<LodAnimLog> {
public:
    void Start() override;

    int ktera = 1;  // the buildable ship, 1 to 3
    Ref<Text> text;
};

}  // namespace kes
