/*
 * Runs the rewarded video as a cycle from Idle through Loading, Loaded and Showing back to Idle,
 * each step accepted only from the one before. Advance drives the loading and pays the reward that
 * Closed has noted.
 */
#include "services/house_video.h"

#include "platform/core/log.h"
#include "services/house_video_clip.h"

namespace kes {

void HouseVideo::Load(std::string_view adUnit, const Extras& extras) {
    if (state_ != State::Idle) return;
    LogDebug("house video: request for ", adUnit, " with ", extras.size(), " extras");
    lastExtras_ = extras;
    state_ = State::Loading;
    loadLeft_ = kLoadSeconds;
}

bool HouseVideo::IsLoaded() const {
    return state_ == State::Loaded && clip_.Get() != nullptr;
}

void HouseVideo::Show() {
    HouseVideoClip* clip = clip_.Get();
    if (state_ != State::Loaded || !clip) return;
    // Set before Play, because Closed ignores a report that arrives in any other state.
    state_ = State::Showing;
    clip->Play([this](bool watched) { Closed(watched); });
}

void HouseVideo::Closed(bool watched) {
    if (state_ != State::Showing) return;
    state_ = State::Idle;
    if (watched) rewardDue_ = true;
}

void HouseVideo::Advance(float seconds) {
    if (state_ == State::Loading) {
        loadLeft_ -= seconds;
        if (loadLeft_ <= 0) state_ = State::Loaded;
    }
    if (rewardDue_) {
        // Cleared before the handler runs, so the same reward cannot be paid again.
        rewardDue_ = false;
        if (rewarded_) rewarded_();
    }
}

}  // namespace kes
