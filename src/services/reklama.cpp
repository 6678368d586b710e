/*
 * Asks the scene's video service for a rewarded video, shows it and pays for it.
 * SpustitReklamuBody records in body what the showing is for and sets cekaNaOdmenu_; the reward
 * arrives later through the callback set in Start and is paid by those two values. A reward that
 * finds cekaNaOdmenu_ clear is refused.
 */
#include "services/reklama.h"

#include "flight/hrac.h"
#include "flight/links.h"
#include "platform/core/log.h"
#include "platform/device/rewarded_video.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/toast.h"
#include "progress/economy.h"
#include "progress/odmeny.h"
#include "progress/saved_keys.h"
#include "screens/ui.h"

namespace kes {
namespace {

RewardedVideo* VideoOf(const Component& c) {
    return c.GetScene().GetServices().video;
}

}  // namespace

void Reklama::Start() {
    body = false;
    RewardedVideo* video = VideoOf(*this);
    if (!video) return;
    // The callback holds a handle, not a bare pointer, so a reward that comes after this component
    // is gone does nothing.
    Ref<Reklama> self(this);
    video->OnRewarded([self] {
        if (Reklama* r = self.Get()) r->HandleRewardBasedVideoRewarded();
    });
}

std::string Reklama::Npa(std::string_view personalizace) {
    // "0" stays "0"; "", "1" and "2" all give "1".
    if (personalizace == "0") return "0";
    return "1";
}

void Reklama::RequestRewardBasedVideo() {
    RewardedVideo* video = VideoOf(*this);
    if (!video || adUnit.empty()) return;
    const Store& store = GetStore();
    // Nothing goes to the ad service before the player has seen and accepted the choice.
    if (Get(store, keys::PersonalizaceDialog) != 1) return;
    const std::string personalizace = Get(store, keys::Personalizace);
    if (!personalizace.empty() && personalizace != "0" && personalizace != "1" && !varovano_) {
        LogWarning("saved Personalizace '", personalizace, "' is neither 0 nor 1; ads asked as 1");
        varovano_ = true;
    }
    video->Load(adUnit, {{"npa", Npa(personalizace)}});
}

bool Reklama::Nactena() const {
    const RewardedVideo* video = VideoOf(*this);
    return video && video->IsLoaded();
}

void Reklama::SpustitReklamu() {
    SpustitReklamuBody(false);
}

int Reklama::BonusStars() {
    return Economy().videoStars;
}

void Reklama::SpustitReklamuBody(bool zaBody) {
    // Being loaded also implies that there is a service, so Show below needs no null test of its
    // own.
    if (!Nactena()) return;
    body = zaBody;
    // Set before Show, so a reward reported from within that call would already find its purpose
    // recorded.
    cekaNaOdmenu_ = true;
    VideoOf(*this)->Show();
}

void Reklama::HandleRewardBasedVideoRewarded() {
    if (!cekaNaOdmenu_) {
        LogWarning("rewarded video: a reward with no video shown, or paid already; ignored");
        return;
    }
    // Cleared before the checks below: a continue reward refused for want of a game over is spent,
    // not kept for a later round.
    cekaNaOdmenu_ = false;
    Entity& manager = GetEntity();
    if (body) {
        // The stars go in with the sign reversed: a bonus of 15 is passed as -15.
        Need<Odmeny>(manager).SetStar(-BonusStars());
        body = false;
        // A second reward while the notice shows keeps it up for its own 3.5 s.
        ShowToast(odmenaDialog.Get(), kNoticeSeconds);
        return;
    }
    UI& ui = Need<UI>(manager);
    if (!ui.GameOver()) {
        LogWarning("rewarded video: a continue reward with no game over showing; ignored");
        return;
    }
    ui.VideoContinue(false);
    ui.Continue();
    if (player) Need<Hrac>(player).ContinueStart();
}

}  // namespace kes
