#include "screens/ui.h"

#include "course/generovani_objektu.h"
#include "flight/bg.h"
#include "flight/hrac.h"
#include "flight/line.h"
#include "flight/nastaveni_kamery.h"
#include "flight/udalosti.h"
#include "platform/camera.h"
#include "platform/entity.h"
#include "platform/scene.h"
#include "progress/score.h"

namespace kes {

namespace {
NastaveniKamery* MainCameraRig(Scene& scene) {
    Camera* cam = Camera::Main(scene);
    return cam ? cam->GetEntity().GetComponent<NastaveniKamery>() : nullptr;
}
}  // namespace

void UI::StartGame() {
    if (!startGame_) return;
    Entity& manager = GetEntity();
    manager.GetComponent<Udalosti>()->Tlacitko(false);
    if (player) player->GetComponent<Line>()->StartovaciHodnota(0);
    if (Entity* planeta = GetScene().FindWithTag("Planeta")) {
        manager.GetComponent<GenerovaniObjektu>()->GenerovatPlanetu(false);
        GetScene().Destroy(*planeta);
    }
    gameOver_ = false;
    gameOverScreen_ = false;
    if (NastaveniKamery* rig = MainCameraRig(GetScene())) {
        rig->Rychlost(1.85f);
        rig->Offset(0);
    }
    startGame_ = false;
    StartRoutine(ProdlevaTlacitka());
}

Routine UI::ProdlevaTlacitka() {
    co_await WaitSeconds{0.5f};
    startGame_ = true;
    GetEntity().GetComponent<Udalosti>()->Tlacitko(true);
}

void UI::GameOverUI() {
    gameOver_ = true;
    StartRoutine(GameOverDelay());
}

Routine UI::GameOverDelay() {
    co_await WaitSeconds{0.25f};
    if (gameOver_) gameOverScreen_ = true;
}

void UI::Continue() {
    gameOver_ = false;
    gameOverScreen_ = false;
    GetEntity().GetComponent<Udalosti>()->Tlacitko(true);
}

void UI::RestartGame() {
    Entity& manager = GetEntity();
    manager.GetComponent<Score>()->NulovaniScore();
    manager.GetComponent<BG>()->Restart();
    if (NastaveniKamery* rig = MainCameraRig(GetScene())) rig->Offset(0.8f);
    manager.GetComponent<Udalosti>()->Tlacitko(false);
    gameOver_ = false;
    gameOverScreen_ = false;
}

void UI::DalsiKolo() {
    if (!gameOverScreen_ || !player) return;
    Hrac* hrac = player->GetComponent<Hrac>();
    RestartGame();
    hrac->RestartGame();
    StartGame();
    hrac->NewGame();
}

}  // namespace kes
