/*
 * Fills and switches the achievements and leaderboards screens from what the local game service
 * holds. Update polls the service for a requested screen, and Otevrit shows that one, hides the
 * other and fills both. prihlasen_ remembers the sign-in state last drawn; while a screen is open,
 * a difference from the service's state redraws it. Without a local game service there is nothing
 * to poll, and Update returns early.
 */
#include "services/obrazovky_sluzby.h"

#include <string>

#include "platform/core/text_format.h"
#include "platform/device/game_service.h"
#include "platform/render/picture.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/google_play_sluzby.h"
#include "services/local_game_service.h"
#include "services/local_services.h"
#include "services/service_catalogue.h"

namespace kes {
namespace {

// The date part of a stored "MM/dd/yyyy HH:mm:ss".
std::string Day(const std::string& stored) {
    // "03/04/2027 10:15:00" gives "03/04/2027". Without a space, find returns npos and the whole
    // text comes back, so an empty date stays empty.
    return stored.substr(0, stored.find(' '));
}

void SetText(const Ref<Text>& t, std::string s) {
    if (Text* text = t.Get()) text->String(std::move(s));
}

constexpr float kDimmed = 0.35f;

}  // namespace

// Null both when LocalServices is not installed and when the platform brought its own game
// service, so callers test the result before using it.
LocalGameService* ObrazovkySluzby::Sluzba() const {
    const auto* local = GetScene().GetSystem<LocalServices>();
    return local ? local->Games() : nullptr;
}

bool ObrazovkySluzby::Otevreno() const {
    const Entity* a = obrazovkaUspechu.Get();
    const Entity* b = obrazovkaZebricku.Get();
    return (a && a->ActiveSelf()) || (b && b->ActiveSelf());
}

void ObrazovkySluzby::Update() {
    LocalGameService* s = Sluzba();
    if (!s) return;
    // Taking the request also clears it, so one request opens a screen once and closing it does
    // not bring it back.
    switch (s->TakeScreenRequest()) {
        case LocalGameService::Screen::Achievements:
            Otevrit(false);
            break;
        case LocalGameService::Screen::Leaderboards:
            Otevrit(true);
            break;
        case LocalGameService::Screen::None:
            break;
    }
    // A sign-in may be answered in a later frame or started elsewhere, so the state is compared
    // here instead of being awaited. UkazPrihlaseni stores the new state, which ends the redrawing
    // until the next change.
    if (Otevreno() && s->IsAuthenticated() != prihlasen_) {
        Naplnit();
        UkazPrihlaseni();
    }
}

// One flag drives both screens in opposite directions, so opening one closes the other. The rows
// are filled at each opening, since the saved values may have changed while the screens were
// hidden.
void ObrazovkySluzby::Otevrit(bool zebricky) {
    if (Entity* a = obrazovkaUspechu.Get()) a->SetActive(!zebricky);
    if (Entity* b = obrazovkaZebricku.Get()) b->SetActive(zebricky);
    if (ScrollRect* list = seznam.Get()) list->VerticalNormalizedPosition(1);
    Naplnit();
    UkazPrihlaseni();
}

void ObrazovkySluzby::Zavrit() {
    if (Entity* a = obrazovkaUspechu.Get()) a->SetActive(false);
    if (Entity* b = obrazovkaZebricku.Get()) b->SetActive(false);
}

void ObrazovkySluzby::Prihlaseni() {
    LocalGameService* s = Sluzba();
    if (!s) return;
    if (s->IsAuthenticated()) {
        s->SignOut();
    } else {
        // The same path as the menu's sign-in button.
        Entity* manager = GetScene().FindWithTag("Manager");
        // Without the menu's component the service is asked directly. The empty completion is
        // enough, because Update notices the changed state by itself.
        if (auto* g = manager ? manager->GetComponent<GooglePlaySluzby>() : nullptr)
            g->Prihlasit();
        else
            s->Authenticate({});
    }
    UkazPrihlaseni();
}

// What the service holds is shown even while signed out, dimmed: it stays on the device.
void ObrazovkySluzby::Naplnit() {
    const LocalGameService* s = Sluzba();
    if (!s) return;
    const auto catalogue = AchievementCatalogue();
    int unlocked = 0;
    // Stops at the shorter of the catalogue and the scene's rows, so neither is read past its end.
    for (size_t i = 0; i < catalogue.size() && i < uspechy.size(); ++i) {
        const AchievementStatus a = s->Achievement(i);
        const RadekUspechu& row = uspechy[i];
        unlocked += a.unlocked ? 1 : 0;
        SetText(row.nazev, std::string(catalogue[i].name));
        SetText(row.popis, std::string(catalogue[i].description));
        if (Image* medal = row.medaile.Get())
            medal->SetSprite(a.unlocked ? medaileOdemcena : medaileZamcena);
        Slider* bar = row.postup.Get();
        // An achievement counted in steps loses its bar once unlocked and shows its date instead.
        // At 12 of 50 steps the bar runs from 0 to 50, stands at 12, and the text reads "12 / 50".
        const bool counting = a.incremental && !a.unlocked;
        if (bar) {
            bar->GetEntity().SetActive(counting);
            if (counting) {
                bar->Range(0, static_cast<float>(a.totalSteps));
                bar->Value(static_cast<float>(a.currentSteps));
            }
        }
        if (a.unlocked)
            SetText(row.stav, "Unlocked " + Day(s->AchievementDate(i)));
        else if (counting)
            SetText(row.stav,
                    CountText(int64_t{a.currentSteps}) + " / " + CountText(int64_t{a.totalSteps}));
        else
            SetText(row.stav, "Locked");
    }
    SetText(souhrn, IntText(unlocked) + " of " + IntText(static_cast<int64_t>(catalogue.size())) +
                        " unlocked");
    for (size_t i = 0; i < LeaderboardCatalogue().size() && i < zebricky.size(); ++i) {
        const LocalGameService::Best b = s->LeaderboardBest(i);
        // The set flag, not the value, tells whether there is a best, so a best of 0 is shown as a
        // score and not as "-".
        SetText(zebricky[i].hodnota, b.set ? CountText(int64_t{b.value}) : "-");
        SetText(zebricky[i].datum, b.set ? "Best set " + Day(b.date) : "No score yet");
    }
}

void ObrazovkySluzby::UkazPrihlaseni() {
    const LocalGameService* s = Sluzba();
    prihlasen_ = s && s->IsAuthenticated();
    // Index 0 is the achievements screen and 1 the leaderboards. Both are updated whichever is
    // open, so prihlasen_ holds for the two together.
    for (size_t i = 0; i < 2; ++i) {
        SetText(tlacitko[i], prihlasen_ ? "SIGN OUT" : "SIGN IN");
        // Signed out, the service records nothing (as the menu's prompt says in the same words).
        SetText(stav[i], prihlasen_ ? "Local pilot, signed in"
                                    : "Signed out: sign in to keep achievements and bests");
        if (CanvasGroup* g = obsah[i].Get()) g->Alpha(prihlasen_ ? 1 : kDimmed);
    }
}

}  // namespace kes
