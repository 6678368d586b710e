// The real game with planets in the store, a manual clock, and a finger for the planets screen.
#pragma once

#include <string>

#include "planets/planeta.h"
#include "planets/sprava_planet.h"
#include "platform/anim/animator.h"
#include "platform/core/date_time.h"
#include "platform/scene/entity.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/xp_system.h"
#include "support/side_screen_fixture.h"

namespace kes::test {

// Friday 1 January 2027, noon.
inline DateTime Noon() {
    return *DateTime::FromCivil(2027, 1, 1, 12);
}

class PlanetFixture : public SideScreenFixture {
protected:
    static constexpr int64_t kHour = 3600;
    static constexpr int64_t kDay = 24 * kHour;

    PlanetFixture() { clock.Set(Noon()); }

    // Stores planet n as owned: its name, look and level, and the end of its period (a text;
    // none for an empty one).
    void Own(int n, const std::string& name, int look, int level, const std::string& end = "") {
        store.SetInt("PocetPlanet", std::max(store.GetInt("PocetPlanet"), n));
        store.SetString(std::to_string(n) + "j", name);
        store.SetInt(std::to_string(n), look);
        store.SetInt(name + "l", level);
        if (!end.empty()) store.SetString("dobaVyroby" + name, end);
    }
    // A period that started `ago` seconds before now.
    std::string StartedAgo(int64_t ago) {
        return FormatDateTime(clock.Now().AddSeconds(kDay - ago));
    }

    // Opens the planets screen from the menu with the finger.
    void OpenPlanets() { Open("UI.Planets"); }
    // The list entry of planet n (shown or not), or nullptr.
    Planeta* Entry(int n) {
        const std::string name = "Planeta.Tlacitko(" + std::to_string(n) + ")";
        for (Planeta* p : sprava().cil->GetComponentsInChildren<Planeta>(true))
            if (auto* b = p->GetEntity().GetComponent<Button>(); b && b->OnClick().IsBound(name))
                return p;
        return nullptr;
    }
    std::string Shown(int n) {
        Planeta* p = Entry(n);
        Text* t = p && p->body ? p->body->GetComponent<Text>() : nullptr;
        return t && p->body->ActiveInHierarchy() ? t->String() : "";
    }
    float Fill(int n) { return Entry(n)->prubeh->FillAmount(); }
    bool TapPlanet(int n) { return Touch("Planeta.Tlacitko(" + std::to_string(n) + ")"); }

    SpravaPlanet& sprava() { return *game.manager->GetComponent<SpravaPlanet>(); }
    XPsystem& xp() { return *game.manager->GetComponent<XPsystem>(); }
    bool DialogShows() { return Shows(sprava().dialog); }
    bool Alert() { return ui().upozorneniPlanety->GetBool("UpozorneniPlanety"); }
};

}  // namespace kes::test
