// The dialogs the menu and the game-over screen open: quit, back to the menu, the starter pack,
// and the start tutorial's toggle.
#include "flight/links.h"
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

}  // namespace kes
