// The dialogs the menu and the game-over screen open: quit, back to the menu, the starter pack,
// the start tutorial and the rank list with its hint, the analytics data's deletion, the
// consent dialog's hold on the back key, and the list of what the back key closes over the
// menu and the game-over screen; and the game's short notice.
#include <filesystem>
#include <utility>

#include "flight/links.h"
#include "platform/core/log.h"
#include "platform/device/analytics.h"
#include "platform/device/device.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/toast.h"
#include "progress/saved_keys.h"
#include "screens/ui.h"
#include "screens/ui_steps.h"
#include "services/gdpr.h"
#include "services/reklama.h"
#include "settings/nastaveni.h"

namespace kes {

void UI::Exit() {
    GetDevice().Quit();
}

void UI::ZavritQuitDialog() {
    ui_steps::SetActive(exitDialog, false);
}

void UI::ZavritBackToMenuDialog() {
    ui_steps::SetActive(backToMenu, false);
}

void UI::StarterPackClose() {
    Need<Nastaveni>(GetEntity()).ZvukovyEfekt(0);
    ui_steps::SetActive(starterPack, false);
}

void UI::TutorialButton() {
    Entity* tutorial = tutorialStarGame.Get();
    if (!tutorial) return;
    tutorial->SetActive(!tutorial->ActiveSelf());
    if (!tutorial->ActiveSelf() && Get(GetStore(), keys::TutorialRank) == 0)
        ui_steps::SetActive(rankTutorial, true);
}

void UI::RankListButton() {
    ui_steps::SetActive(rankTutorial, false);
    Set(GetStore(), keys::TutorialRank, 1);
    Need<Nastaveni>(GetEntity()).ZvukovyEfekt(0);
    if (Entity* list = rankList.Get()) list->SetActive(!list->ActiveSelf());
}

void UI::SmazatDataZAnalytiky() {
    ui_steps::SetActive(dialogRestartDat, true);
}

// The reset reports back in a later frame; a failure is shown, so the player never believes
// the data gone when it is not.
void UI::Smazat() {
    ui_steps::SetActive(dialogRestartDat, false);
    Analytics* analytics = GetScene().GetServices().analytics;
    if (!analytics) return;
    Ref<UI> self(this);
    analytics->ResetAnalyticsData([self](bool success) {
        if (success) {
            LogInfo("analytics: the data of this installation was deleted");
            if (UI* ui = self.Get()) ui->Oznam("Usage statistics deleted");
            return;
        }
        LogWarning("analytics: the data of this installation could not be deleted");
        if (UI* ui = self.Get()) ui_steps::SetActive(ui->dialogRestartDatChyba, true);
    });
}

void UI::Oznam(std::string zprava) {
    Oznam(std::move(zprava), kOznameniDoba);
}

void UI::Oznam(std::string zprava, float sekundy) {
    if (Toast* toast = oznameni.Get()) toast->Show(std::move(zprava), sekundy);
}

void UI::OznamSnimek(const std::string& cesta, bool ulozen) {
    if (!ulozen) {
        Oznam("The screenshot could not be saved");
        return;
    }
    Oznam("Screenshot saved: " + std::filesystem::path(cesta).filename().string());
}

void UI::Nesmazat() {
    ui_steps::SetActive(dialogRestartDat, false);
}

void UI::ChybaDialogOK() {
    ui_steps::SetActive(dialogRestartDatChyba, false);
}

void UI::SouhlasPersonalizace() {
    povolitSoftTlacitka = true;
}

// As at start, the back key is held only where there is a dialog to show, and only until the
// first accept: after it the dialog has its way out, and the back key takes it.
void UI::OtevritDialogPerzonalizace() {
    Entity* dialog = personalizeAds.Get();
    if (!dialog) return;
    if (Get(GetStore(), keys::PersonalizaceDialog) != 1) povolitSoftTlacitka = false;
    dialog->SetActive(true);
}

// In the order the screens are drawn, topmost first: the bonus-stars notice, the dialogs
// (starter pack, back to the menu, quit), the consent, the deletion's notice and question, the
// rank list and the start tutorial, the daily reward's panel, then the settings drawer inside
// the menu. Each closes as
// its own control would. The game-service screens and the video lie above all of these and take
// the key themselves while they show.
void UI::PripravPrekryvy() {
    auto shows = [](const EntityRef& e) { return e && e->ActiveInHierarchy(); };
    auto dialog = [this, shows](EntityRef UI::*field, void (UI::*close)()) {
        prekryvy_.Pridej([this, shows, field] { return shows(this->*field); },
                         [this, close] { (this->*close)(); });
    };
    Entity& manager = GetEntity();
    prekryvy_ = Prekryvy{};
    if (auto* video = manager.GetComponent<Reklama>()) {
        Ref<Reklama> r(video);
        prekryvy_.Pridej([r, shows] { return r && shows(r->odmenaDialog); },
                         [r] { ui_steps::SetActive(r->odmenaDialog, false); });
    }
    dialog(&UI::starterPack, &UI::StarterPackClose);
    dialog(&UI::backToMenu, &UI::ZavritBackToMenuDialog);
    dialog(&UI::exitDialog, &UI::ZavritQuitDialog);
    if (auto* gdpr = manager.GetComponent<GDPR>()) {
        Ref<GDPR> g(gdpr);
        prekryvy_.Pridej([this, shows] { return shows(personalizeAds); },
                         [g] {
                             if (GDPR* p = g.Get()) p->Zrusit();
                         });
    }
    dialog(&UI::dialogRestartDatChyba, &UI::ChybaDialogOK);
    dialog(&UI::dialogRestartDat, &UI::Nesmazat);
    dialog(&UI::rankList, &UI::RankListButton);
    dialog(&UI::tutorialStarGame, &UI::TutorialButton);
    // The daily reward's panel lies over the menu and its open drawer.
    prekryvy_.Pridej([this] { return vDailyReward_; }, [this] { ZavritDailyReward(); });
    if (auto* settings = manager.GetComponent<Nastaveni>()) {
        Ref<Nastaveni> n(settings);
        prekryvy_.Pridej([n] { return n && n->Otevreno(); },
                         [n] {
                             if (Nastaveni* p = n.Get()) p->Zavrit();
                         });
    }
}

}  // namespace kes
