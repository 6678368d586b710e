// The rewarded video of a build without an ad service: the game's own clip, shown by the scene's
// HouseVideoClip. A request "loads" in kLoadSeconds of game time; Show() plays the clip, and the
// reward event follows only a clip watched to its end and closed, delivered at the start of a
// later frame's updates (never inside Show()). One showing pays at most one reward.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "platform/device/rewarded_video.h"
#include "platform/scene/component.h"

namespace kes {

class HouseVideoClip;

class HouseVideo final : public RewardedVideo {
public:
    // Under the video loop's one-second pass, so the pass after a request finds the video ready.
    static constexpr float kLoadSeconds = 0.8f;

    // Starts loading; a request while one loads, waits or shows changes nothing.
    void Load(std::string_view adUnit, const Extras& extras) override;
    // Loaded, and the scene has a clip to show it on.
    bool IsLoaded() const override;
    // Plays the clip of a loaded video; nothing otherwise.
    void Show() override;
    void OnRewarded(std::function<void()> handler) override { rewarded_ = std::move(handler); }

    // Moves loading on by `seconds` of game time and delivers a reward earned since the last
    // call. Called once a frame by the local services.
    void Advance(float seconds);
    // The clip Show() plays (set by the scene that has one).
    void Screen(Ref<HouseVideoClip> clip) { clip_ = std::move(clip); }
    // The extras of the last request that started a load (what a real ad service would get).
    const Extras& LastExtras() const { return lastExtras_; }

private:
    enum class State { Idle, Loading, Loaded, Showing };
    void Closed(bool watched);

    State state_ = State::Idle;
    float loadLeft_ = 0;
    bool rewardDue_ = false;
    Extras lastExtras_;
    Ref<HouseVideoClip> clip_;
    std::function<void()> rewarded_;
};

}  // namespace kes
