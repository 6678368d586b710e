#include "services/gdpr.h"

#include <filesystem>

#include "platform/core/log.h"
#include "platform/device/analytics.h"
#include "platform/device/device.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/toggle.h"
#include "progress/analytika.h"
#include "progress/saved_keys.h"
#include "screens/ui.h"
#include "services/privacy_page.h"
#include "settings/nastaveni.h"

namespace kes {

namespace {

// The saved analytics choice as a switch: 1 on; anything else off (a value other than 0 or 1
// was never written by the game, and off is the choice that shares nothing).
bool AnalytikaZapnuta(const Store& store) {
    return Get(store, keys::FireBaseAnalytika) == 1;
}

bool Prijato(const Store& store) {
    return Get(store, keys::PersonalizaceDialog) == 1;
}

}  // namespace

bool GDPR::SberPovolen(const Store& store) {
    return AnalytikaPovolena(store);
}

void GDPR::Udalost(Scene& scene, std::string_view event, std::string_view parameter,
                   int64_t value) {
    UdalostAnalytiky(scene, event, parameter, value);
}

void GDPR::Start() {
    const Store& store = GetStore();
    if (const int32_t v = Get(store, keys::FireBaseAnalytika); v != 0 && v != 1)
        LogWarning("consent: saved \"FireBaseAnalytika\" = ", v, " is not 0 or 1; read as 0");
    NactiPrepinace();
    if (Entity* z = zavrit.Get()) z->SetActive(Prijato(store));
    ZmenaNastaveni();
}

void GDPR::NactiPrepinace() {
    const Store& store = GetStore();
    if (Toggle* t = ads.Get()) t->SetIsOnWithoutNotify(Get(store, keys::Personalizace) != "0");
    if (Toggle* t = support.Get())
        t->SetIsOnWithoutNotify(!Prijato(store) || AnalytikaZapnuta(store));
}

void GDPR::ZmenaNastaveni() {
    if (Analytics* analytics = GetScene().GetServices().analytics)
        analytics->SetCollectionEnabled(SberPovolen(GetStore()));
}

void GDPR::Accept() {
    Store& store = GetStore();
    Set(store, keys::PersonalizaceDialog, 1);
    const Toggle* a = ads.Get();
    Set(store, keys::Personalizace, !a || a->IsOn() ? "1" : "0");
    const Toggle* s = support.Get();
    Set(store, keys::FireBaseAnalytika, s && s->IsOn() ? 1 : 0);
    ZmenaNastaveni();
    UI* ui = GetEntity().GetComponent<UI>();
    if (Get(store, keys::tutorialek) == 0) {
        Set(store, keys::tutorialek, 1);
        if (ui) ui->TutorialButton();
    }
    if (Entity* d = dialog.Get()) d->SetActive(false);
    // From now on the dialog, reopened from the settings, can be left without a choice.
    if (Entity* z = zavrit.Get()) z->SetActive(true);
    // The dialog held the back key; its accept always gives it back, whatever else the accept
    // control is bound to.
    if (ui) ui->SouhlasPersonalizace();
}

void GDPR::Zrusit() {
    if (!Prijato(GetStore())) {
        // The first launch asks for a choice; as the back key there, a refusal.
        if (auto* n = GetEntity().GetComponent<Nastaveni>()) n->Vibruj();
        return;
    }
    // The switches flipped and left are not the player's choice: the next showing has the
    // saved ones.
    NactiPrepinace();
    if (Entity* d = dialog.Get()) d->SetActive(false);
    if (UI* ui = GetEntity().GetComponent<UI>()) ui->SouhlasPersonalizace();
}

void GDPR::Update() {
    const std::string page = GetDevice().TakeUnopened();
    if (!page.empty()) NelzeOtevrit(page, "a page");
}

void GDPR::AdPrivacy() {
    Otevrit(adPrivacyPage, "the ad service's privacy page");
}

void GDPR::AnalyticPrivacy() {
    Otevrit(analyticsPolicyPage, "the analytics policy");
}

void GDPR::KestriloPrivacy() {
    Otevrit(privacyPolicyPage, "the privacy policy");
}

// An address configured is opened as it is; without one, the game's own page stands for it
// (it says what the game keeps, which is all there is on this build). Either way, when nothing
// can open it the player is told where it is.
void GDPR::Otevrit(const std::string& page, std::string_view what) {
    if (!page.empty()) {
        if (!GetDevice().OpenUrl(page)) NelzeOtevrit(page, what);
        return;
    }
    const std::filesystem::path folder =
        slozkaStranky.empty() ? PrivacyPageFolder(GetStore()) : slozkaStranky;
    const std::filesystem::path local = WritePrivacyPage(folder);
    if (local.empty()) {
        if (UI* ui = GetEntity().GetComponent<UI>())
            ui->Oznam("The privacy page could not be written", kOznameniDoba);
        return;
    }
    LogInfo("consent: ", what, ": the game's own page, ", local.string());
    if (!GetDevice().OpenLocalPage(local.string())) NelzeOtevrit(local.string(), what);
}

// A path goes on two lines, its folder and its name, so a long one still fits the notice.
void GDPR::NelzeOtevrit(const std::string& where, std::string_view what) {
    LogInfo("consent: ", what, " could not be opened; it is at ", where);
    std::string shown = where;
    if (const size_t slash = shown.rfind('/'); !shown.empty() && shown[0] == '/' && slash > 0)
        shown.insert(slash + 1, "\n");
    if (UI* ui = GetEntity().GetComponent<UI>())
        ui->Oznam("No browser could be opened. The page is at\n" + shown, kOznameniDoba);
}

}  // namespace kes
