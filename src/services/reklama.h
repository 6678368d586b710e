// Rewarded videos: requests one from the scene's video service, tells whether one is ready,
// shows it, and pays its reward: a continue of the round that just ended, or 15 bonus stars with
// a notice for 3.5 s. Nothing is requested before the privacy choice has been accepted once, and
// each showing pays at most one reward.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Reklama : public ComponentBase<Reklama> {
public:
    // Subscribes to the video service's reward.
    void Start() override;

    // Asks for a video to be loaded, with the ad choice as "npa"; nothing before the consent
    // dialog was accepted once, without an ad unit, or without a video service.
    void RequestRewardBasedVideo();
    // Whether a video is loaded and can be shown.
    bool Nactena() const;
    // Shows the loaded video for a continue (the game-over screen's video control).
    void SpustitReklamu();
    // Shows the loaded video for bonus stars (true) or a continue (false).
    void SpustitReklamuBody(bool zaBody);
    // The video service's reward: once per showing; a continue only while the round's game over
    // is on.
    void HandleRewardBasedVideoRewarded();

    // The request's "npa" from the saved ad choice: "0" or "1" as saved; empty (never chosen)
    // reads "1", non-personalised, as the consent dialog's own default; anything else reads "1"
    // too (the request logs it once).
    static std::string Npa(std::string_view personalizace);

    // Scene values.
    EntityRef player;        // the rocket
    EntityRef odmenaDialog;  // the bonus-stars notice
    std::string adUnit;      // the build's ad unit; empty: no request is made
    bool body = false;

    // The stars a video watched for them pays (the economy's).
    static int BonusStars();
    static constexpr float kNoticeSeconds = 3.5f;

private:
    // A video was shown and has not paid yet.
    bool cekaNaOdmenu_ = false;
    // An unreadable saved ad choice was logged.
    bool varovano_ = false;
};

}  // namespace kes
