#include "settings/nastaveni.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/device/device.h"
#include "platform/scene/entity.h"
#include "platform/scene/reduced_motion.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/press_guard.h"
#include "progress/saved_keys.h"

namespace kes {

namespace {
// The music's volume while it plays; the fades run between this and silence.
constexpr float kMusicVolume = 0.2f;
// Below this a fading volume is silence.
constexpr float kSilent = 1e-6f;

// Shows icon[1] when the switch is off, icon[0] when on, on the switch's own image.
void ShowIcon(const Ref<Button>& button, const std::array<std::shared_ptr<Sprite>, 2>& icon,
              bool off) {
    Button* b = button.Get();
    if (!b) return;
    if (auto* image = b->GetEntity().GetComponent<Image>()) image->SetSprite(icon[off ? 1 : 0]);
}

// Reads a switch: only a saved 1 means off, so a fresh install has everything on.
bool Off(const Store& store, IntKey key) {
    return Get(store, key) == 1;
}

// The saved values of the reduced-motion switch; any other means the player never set it.
constexpr int32_t kPohybOn = 1;
constexpr int32_t kPohybOff = 2;
}  // namespace

void Nastaveni::Start() {
    AktualizujZvuk();
    AktualizujVibrace();
    AktualizujHudba();
    AktualizujPohyb();
    AktualizujZrcadleni();
}

void Nastaveni::Otevrit() {
    if (!povoleno) return;
    if (Animator* a = animace.Get()) a->Play(otevrit ? "SettingsOpen" : "SettingsClose");
    povoleno = false;
    otevrit = !otevrit;
    StartRoutine(Osetreni());
}

void Nastaveni::Zavrit() {
    if (otevrit) return;
    if (Animator* a = animace.Get()) a->Play("SettingsClose");
    otevrit = true;
}

bool Nastaveni::Otevreno() const {
    const Animator* a = animace.Get();
    return !otevrit && a && a->GetEntity().ActiveInHierarchy();
}

Routine Nastaveni::Osetreni() {
    co_await WaitSeconds{0.3f};
    povoleno = true;
}

void Nastaveni::Zvuk() {
    zvuk = !zvuk;
    Set(GetStore(), keys::Zvuk, zvuk ? 1 : 0);
    AktualizujZvuk();
}

void Nastaveni::Vibrace() {
    vibrace = !vibrace;
    Set(GetStore(), keys::Vibrace, vibrace ? 1 : 0);
    AktualizujVibrace();
}

void Nastaveni::Hudba() {
    hudba = !hudba;
    Set(GetStore(), keys::Hudba, hudba ? 1 : 0);
    AktualizujHudba();
}

void Nastaveni::AktualizujZvuk() {
    zvuk = Off(GetStore(), keys::Zvuk);
    ShowIcon(zvukTlacitko, zvukImg, zvuk);
}

void Nastaveni::AktualizujVibrace() {
    vibrace = Off(GetStore(), keys::Vibrace);
    ShowIcon(vibraceTlacitko, vibraceImg, vibrace);
}

void Nastaveni::AktualizujHudba() {
    hudba = Off(GetStore(), keys::Hudba);
    ShowIcon(hudbaTlacitko, hudbaImg, hudba);
}

void Nastaveni::OmezitPohyb() {
    omezitPohyb = !omezitPohyb;
    Set(GetStore(), keys::OmezitPohyb, omezitPohyb ? kPohybOn : kPohybOff);
    AktualizujPohyb();
}

void Nastaveni::AktualizujPohyb() {
    const int32_t saved = Get(GetStore(), keys::OmezitPohyb);
    Device* device = GetScene().GetServices().device;
    if (saved == kPohybOn || saved == kPohybOff)
        omezitPohyb = saved == kPohybOn;
    else
        omezitPohyb = device && device->PrefersReducedMotion();
    ShowIcon(pohybTlacitko, pohybImg, !omezitPohyb);
    ReducedMotion::Of(GetScene()).On(omezitPohyb);
    if (device) device->ReduceMotion(omezitPohyb);
}

void Nastaveni::Zrcadlit() {
    zrcadlit = !zrcadlit;
    Set(GetStore(), keys::Zrcadlit, zrcadlit ? 1 : 0);
    AktualizujZrcadleni();
}

void Nastaveni::AktualizujZrcadleni() {
    zrcadlit = Get(GetStore(), keys::Zrcadlit) == 1;
    ShowIcon(zrcadleniTlacitko, zrcadleniImg, !zrcadlit);
}

void Nastaveni::ZvukovyEfekt(int typ) {
    if (zvuk) return;
    AudioSource* source = zdrojZvuku.Get();
    if (!source) return;
    KES_ASSERT(typ >= 0 && static_cast<size_t>(typ) < zvuky.size(),
               "no sound effect of that number");
    source->Clip(zvuky[static_cast<size_t>(typ)]);
    source->Play();
}

void Nastaveni::ZvukovyEfektMotoru() {
    if (zvuk) return;
    if (AudioSource* m = motory.Get()) m->Play();
}

void Nastaveni::StopniZvukovyEfektMotoru() {
    AudioSource* m = motory.Get();
    if (m && m->IsPlaying()) m->Stop();
}

void Nastaveni::Vibruj() {
    if (!vibrace) GetDevice().Vibrate();
}

void Nastaveni::Odmitni() {
    Vibruj();
    PressGuard::Of(GetScene()).RefuseClick();
}

// Each step eases from the volume reached toward the target, so the fade quickens toward its
// end; fades are never cancelled and several may act on the volume at once.
Routine Nastaveni::NastavZvuk(bool stav) {
    if (hudba) co_return;
    AudioSource* music = zvukPozadi.Get();
    if (!music) co_return;
    if (stav) music->Play();
    const float target = stav ? kMusicVolume : 0.0f;
    for (float elapsed = 0; elapsed < time;) {
        if (AudioSource* m = zvukPozadi.Get()) m->Volume(Lerp(m->Volume(), target, elapsed / time));
        elapsed += GetScene().DeltaTime();
        co_await EndOfFrame{};
    }
    if (AudioSource* m = zvukPozadi.Get(); m && m->Volume() == 0) m->Stop();
}

Routine Nastaveni::NastavPauzuZvuku(bool stav) {
    if (hudba) co_return;
    AudioSource* music = zvukPozadi.Get();
    if (!music) co_return;
    if (!stav) music->UnPause();
    const float target = stav ? 0.0f : kMusicVolume;
    for (float elapsed = 0; elapsed < time;) {
        if (AudioSource* m = zvukPozadi.Get()) m->Volume(Lerp(m->Volume(), target, elapsed / time));
        elapsed += GetScene().DeltaTime();
        co_await EndOfFrame{};
    }
    // Each step closes only part of the gap, so at a low frame rate the fade ends a hair above
    // silence (about 1e-44 at 20 frames a second); that counts as silent. A fade back up that
    // started meanwhile has lifted the volume well clear of it, and the music plays on.
    if (AudioSource* m = zvukPozadi.Get(); m && stav && m->Volume() < kSilent) {
        m->Volume(0);
        m->Pause();
    }
}

}  // namespace kes
