#include "services/share_script.h"

#include "platform/device/share.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/toast.h"
#include "progress/saved_keys.h"

namespace kes {

// A best of 42 ends the text with "(42) !".
std::string ShareScript::Zprava(int best) {
    return "Try it on Google Play and let's see if you beat my high score (" +
           std::to_string(best) + ") !";
}

std::string ShareScript::ZpravaSOdkazem(std::string_view zprava, std::string_view odkaz) {
    std::string out(zprava);
    if (!odkaz.empty()) {
        out += ' ';
        out += odkaz;
    }
    return out;
}

void ShareScript::OnEnable() {
    if (Entity* e = zkopirovano.Get()) e->SetActive(false);
}

void ShareScript::OnAndroidTextSharingClick() {
    const int best = Get(GetStore(), keys::bestScore);
    bestScore = std::to_string(best);
    text = Zprava(best);
    StartRoutine(ShareAndroidText());
}

Routine ShareScript::ShareAndroidText() {
    co_await EndOfFrame{};
    Share* share = GetScene().GetServices().share;
    if (!share) co_return;
    // The notice says the text went out, so it waits for the platform's answer and is shown
    // only when the share worked (a cancelled sheet or a refused clipboard shows nothing).
    const ShareResult result = share->ShareText(subject, ZpravaSOdkazem(text, body), kChooserTitle);
    while (result && *result == ShareOutcome::Pending) co_await NextFrame{};
    if (result && *result == ShareOutcome::Shared) ShowToast(zkopirovano.Get(), kNoticeSeconds);
}

}  // namespace kes
