// The rewarded-video advertising client as the game sees it: one shared video that is
// requested, tells whether it is loaded, is shown, and reports its reward. The reward event
// runs on the frame loop's thread, never inside Show().
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kes {

class RewardedVideo {
public:
    // Extra key-value pairs of a request, such as the non-personalised-ads choice "npa".
    using Extras = std::vector<std::pair<std::string, std::string>>;

    virtual ~RewardedVideo() = default;

    // Asks for a video of the ad unit to be loaded.
    virtual void Load(std::string_view adUnit, const Extras& extras) = 0;
    // True while a loaded video waits to be shown.
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video; nothing when none is loaded.
    virtual void Show() = 0;
    // Replaces what runs when a shown video has earned its reward (empty: nothing).
    virtual void OnRewarded(std::function<void()> handler) = 0;
};

}  // namespace kes
