// Rewarded videos. This build has no video service yet: no video is ever loaded, so the video
// buttons stay hidden and a request does nothing.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class Reklama : public ComponentBase<Reklama> {
public:
    // Whether a video is loaded and can be shown.
    bool Nactena() const { return false; }
    // Asks for a video to be loaded.
    void RequestRewardBasedVideo() {}
    // Shows the loaded video (the video continue control).
    void SpustitReklamu() {}
};

}  // namespace kes
