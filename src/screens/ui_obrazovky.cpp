// The side screens the main menu opens: planets, the laboratory with the materializer's list,
// the ship shop and the daily reward. Planets, laboratory and shop leave the menu through its
// animator ("ZMenu", the menu goes 0.2 s later) and show 0.25 s after the press; their flags are
// set only then, so the back key does nothing while one opens. Closing brings the menu back at
// once ("Menu"). The daily reward opens over the menu at once.
#include "flight/links.h"
#include "flight/nastaveni_kamery.h"
#include "platform/anim/animator.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_bar.h"
#include "progress/denni_odmeny.h"
#include "progress/saved_keys.h"
#include "screens/ui.h"
#include "screens/ui_steps.h"
#include "services/google_play_sluzby.h"
#include "settings/nastaveni.h"
#include "workshop/materializator.h"

namespace kes {

namespace {

// The shop shows the rocket above its pages: the view centre sinks below it, and the camera
// follows fast so the rocket is in place when the shop appears.
constexpr float kShopCameraSpeed = 5;
constexpr float kShopCameraOffset = -3.7f;
// Where the view centre rests above the rocket in the menu.
constexpr float kMenuCameraOffset = 0.8f;

void SetBool(const Ref<Animator>& animator, const char* name, bool value) {
    if (Animator* a = animator.Get()) a->SetBool(name, value);
}

}  // namespace

bool UI::MuzeOtevrit() const {
    return vMenu_ && !vDailyReward_;
}

void UI::MenuPristupne(bool pristupne) {
    Entity* menu = mainMenu.Get();
    if (auto* group = menu ? menu->GetComponent<CanvasGroup>() : nullptr)
        group->Interactable(pristupne);
}

void UI::Planets() {
    if (!MuzeOtevrit()) return;
    Entity& manager = GetEntity();
    Store& store = GetStore();
    if (auto* services = manager.GetComponent<GooglePlaySluzby>())
        services->PridejDoLeaderboarduLevel(Get(store, keys::lvlXP));
    const int planety = Get(store, keys::PocetPlanet);
    // The very first planet has just been found: point at it until it is tapped.
    if (Get(store, keys::NewPlanet) == 1 && planety == 1) Set(store, keys::NovaPlanetaTutorial, 1);
    ui_steps::SetActive(tapNewPlanet, Get(store, keys::NovaPlanetaTutorial) == 1);
    Set(store, keys::NewPlanet, 0);
    ui_steps::SetActive(newPlanetIndikator, false);
    VMenu(false);
    MenuPristupne(false);
    Need<Nastaveni>(manager).ZvukovyEfekt(0);
    StartRoutine(RestartStartAnimace(true));
    SetBool(startMenuAnimace, "ZMenu", true);
    ui_steps::SetActive(popisPlanets, planety <= 0);
    StartRoutine(DoPlanets());
}

Routine UI::DoPlanets() {
    Need<Nastaveni>(GetEntity()).ZvukovyEfekt(0);
    co_await WaitSeconds{0.25f};
    ui_steps::SetActive(planets, true);
    vPlanets_ = true;
}

void UI::ClosePlanets() {
    Need<Nastaveni>(GetEntity()).ZvukovyEfekt(0);
    vPlanets_ = false;
    ui_steps::SetActive(mainMenu, true);
    MenuPristupne(true);
    ui_steps::SetActive(planets, false);
    SetBool(startMenuAnimace, "Menu", true);
    StartRoutine(RestartStartAnimace(false));
    VMenu(true);
}

void UI::Laboratory() {
    if (!MuzeOtevrit()) return;
    Need<Nastaveni>(GetEntity()).ZvukovyEfekt(0);
    VMenu(false);
    MenuPristupne(false);
    StartRoutine(RestartStartAnimace(true));
    SetBool(startMenuAnimace, "ZMenu", true);
    StartRoutine(DoLab());
}

Routine UI::DoLab() {
    co_await WaitSeconds{0.25f};
    ui_steps::SetActive(laboratory, true);
    vLab_ = true;
}

void UI::CloseLaboratory() {
    Need<Nastaveni>(GetEntity()).ZvukovyEfekt(0);
    VycistiMaterializatorLog();
    ui_steps::SetActive(materializerList, false);
    // The list is hidden with the laboratory, so the back key must not look for it next time.
    materializerInfo_ = false;
    vLab_ = false;
    ui_steps::SetActive(mainMenu, true);
    MenuPristupne(true);
    ui_steps::SetActive(laboratory, false);
    SetBool(startMenuAnimace, "Menu", true);
    StartRoutine(RestartStartAnimace(false));
    VMenu(true);
}

// By walking every live entity: finding by tag sees only active ones, and the materializer's
// page may be hidden (the player went back to the laboratory's first page) when the laboratory
// closes. The destroys are queued, so walking the list while asking for them is safe.
void UI::VycistiMaterializatorLog() {
    Scene& scene = GetScene();
    for (const char* tag : {"MatAnimace", "log"})
        for (Entity* e : scene.AllEntities())
            if (e->Tag() == tag) scene.Destroy(*e);
    if (auto* machine = GetEntity().GetComponent<Materializator>()) machine->PrazdnyLog();
}

void UI::MaterializatorList() {
    Entity* list = materializerList.Get();
    if (!list) return;
    list->SetActive(!list->ActiveSelf());
    materializerInfo_ = list->ActiveSelf();
}

void UI::ShopButton() {
    if (!MuzeOtevrit()) return;
    Set(GetStore(), keys::NovaLod, 0);
    ui_steps::SetActive(novaLodIndikator, false);
    Need<Nastaveni>(GetEntity()).ZvukovyEfekt(0);
    VMenu(false);
    MenuPristupne(false);
    if (NastaveniKamery* rig = ui_steps::CameraRig(GetScene())) {
        rig->Rychlost(kShopCameraSpeed);
        rig->Offset(kShopCameraOffset);
    }
    SetBool(startMenuAnimace, "ZMenu", true);
    StartRoutine(RestartStartAnimace(true));
    StartRoutine(ZShopu());
}

Routine UI::ZShopu() {
    co_await WaitSeconds{0.25f};
    ui_steps::SetActive(shop, true);
    vShopu = true;
    NastavRenderMode(true);
}

void UI::ShopDoMenu() {
    Need<Nastaveni>(GetEntity()).ZvukovyEfekt(0);
    // The shop opens on its first page next time.
    if (ScrollBar* bar = sB.Get()) bar->Value(0);
    VMenu(true);
    vShopu = false;
    NastavRenderMode(false);
    // The speed stays the shop's until the next round sets its own.
    if (NastaveniKamery* rig = ui_steps::CameraRig(GetScene())) rig->Offset(kMenuCameraOffset);
    ui_steps::SetActive(mainMenu, true);
    MenuPristupne(true);
    ui_steps::SetActive(shop, false);
    SetBool(startMenuAnimace, "Menu", true);
    StartRoutine(RestartStartAnimace(false));
}

void UI::DailyReward() {
    if (!MuzeOtevrit()) return;
    if (auto* daily = GetEntity().GetComponent<DenniOdmeny>()) daily->Tlacitko();
    vDailyReward_ = true;
}

void UI::UpozorneniPlanety(bool stav) {
    SetBool(upozorneniPlanety, "UpozorneniPlanety", stav);
}

void UI::ZavriTutorialPlanet() {
    ui_steps::SetActive(tapNewPlanet, false);
}

}  // namespace kes
