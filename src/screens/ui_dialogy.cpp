// The dialogs the menu and the game-over screen open: quit, back to the menu, the starter pack,
// the start tutorial and the rank list with its hint, the analytics data's deletion, and the
// consent dialog's hold on the back key.
#include "flight/links.h"
#include "platform/core/log.h"
#include "platform/device/analytics.h"
#include "platform/device/device.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "progress/saved_keys.h"
#include "screens/ui.h"
#include "screens/ui_steps.h"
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
            return;
        }
        LogWarning("analytics: the data of this installation could not be deleted");
        if (UI* ui = self.Get()) ui_steps::SetActive(ui->dialogRestartDatChyba, true);
    });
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

// As at start, the back key is held only where there is a dialog to show.
void UI::OtevritDialogPerzonalizace() {
    Entity* dialog = personalizeAds.Get();
    if (!dialog) return;
    povolitSoftTlacitka = false;
    dialog->SetActive(true);
}

}  // namespace kes
