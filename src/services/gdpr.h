// The privacy consent: the dialog's two switches (ask for non-personalised ads; allow
// analytics), its accept control and its three links. It saves the choices, switches analytics
// collection, and on the very first accept opens the start tutorial. Collection stays off until
// the dialog has been accepted once, and events are only handed to the analytics service while
// the saved choice allows it, so nothing is collected before the player has chosen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Scene;
class Store;
class Toggle;

class GDPR : public ComponentBase<GDPR> {
public:
    // Sets the switches from the saved choices and applies the analytics choice.
    void Start() override;
    // A page that was started but did not open after all (no browser) gets its notice.
    void Update() override;
    // Switches collection on or off as the saved choices say (off until the first accept).
    void ZmenaNastaveni();
    // Saves the switches, applies them, opens the start tutorial the first time, closes the
    // dialog and lets the back key work again.
    void Accept();
    // The way out of the dialog reopened from the settings (its close control and the back
    // key): closes it with the saved choices as they were, the switches back on them. Before
    // the first accept there is no way out: it only vibrates.
    void Zrusit();
    // The three links: each opens its configured page in the browser, or without one the game's
    // own privacy page (written into the data folder first). When nothing can open it, a notice
    // says where the page is.
    void AdPrivacy();
    void AnalyticPrivacy();
    void KestriloPrivacy();

    // Whether the saved choices allow analytics: accepted once, with analytics allowed.
    static bool SberPovolen(const Store& store);
    // Hands one event to the scene's analytics service while SberPovolen; otherwise drops it.
    static void Udalost(Scene& scene, std::string_view event, std::string_view parameter,
                        int64_t value);

    // Scene references.
    EntityRef dialog;
    Ref<Toggle> support;
    Ref<Toggle> ads;
    // The close control, shown once the dialog has been accepted.
    EntityRef zavrit;
    // The pages of the links, from the build's configuration.
    std::string adPrivacyPage;
    std::string analyticsPolicyPage;
    std::string privacyPolicyPage;
    // Where the game's own page is written; empty: beside the saved game (PrivacyPageFolder).
    std::filesystem::path slozkaStranky;
    // How long the notices of the links stay up: long enough to read a path.
    static constexpr float kOznameniDoba = 8;

private:
    // Sets the switches from the saved choices.
    void NactiPrepinace();
    void Otevrit(const std::string& page, std::string_view what);
    void NelzeOtevrit(const std::string& where, std::string_view what);
};

}  // namespace kes
