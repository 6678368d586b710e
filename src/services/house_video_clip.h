// The house video on screen: about five seconds of the game's own pictures over the whole view,
// a countdown in the corner, and the close control once the countdown is over. Closing it (the
// control, or the back key at any moment) ends the showing and tells whether it was watched to
// the end, which is what the reward depends on.
#pragma once

#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Animator;
class Text;

class HouseVideoClip : public ComponentBase<HouseVideoClip> {
public:
    static constexpr int kSeconds = 5;

    // Shows the clip from its start; `closed(watched)` runs once, when it is closed.
    void Play(std::function<void(bool watched)> closed);
    // The close control and the back key: hides the clip and reports the showing.
    void Zavrit();
    // The clip is on screen.
    bool Playing() const;
    // The countdown reached its end in this showing.
    bool Watched() const { return watched_; }

    // Restarts the countdown and the pictures' animation each time the clip is shown.
    void OnEnable() override;

    // Scene references.
    Ref<Text> odpocet;       // the seconds left
    EntityRef odpocetPanel;  // the countdown with its caption, hidden at the end
    EntityRef zavrit;        // the close control, shown at the end
    Ref<Animator> animace;

private:
    Routine Odpocet();

    std::function<void(bool)> closed_;
    bool watched_ = false;
};

}  // namespace kes
