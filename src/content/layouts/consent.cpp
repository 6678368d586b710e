// The privacy dialogs and the first-run hints: the consent dialog with its two switches, links
// and accept control (wired into GDPR); the analytics data's deletion with its error notice; the
// start tutorial; the rank list, its button (the rank insignia on the menu) and its hint.
#include <memory>
#include <string>

#include "content/art/palette.h"
#include "content/art/progress_art.h"
#include "content/art/workshop_art.h"
#include "content/layouts/screens.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progress/economy.h"
#include "progress/xp_system.h"
#include "screens/ui.h"
#include "services/gdpr.h"
#include "services/service_config.h"

namespace kes::screens {
namespace {

// Anchors are fractions of the parent's box, so (0.5, 0) is the middle of its bottom edge and (0,
// 0.5) the middle of its left edge. Offsets from them are in layout units with y growing upwards,
// which is why positions hung from the top are negative.
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kLeft{0, 0.5f};
constexpr Vec2 kDialogButton{240, 104};
// Half the distance between the centres of a pair of dialog buttons: at -136 and +136 they stand
// 272 apart, so two buttons 240 wide keep a gap of 32.
constexpr float kButtonsX = 136;

// Wrapped text hung y below the panel's top. The label comes back so that a caller can go on
// styling it, as the bold questions and messages of the deletion dialogs do.
Text& Paragraph(Scene& scene, Entity& panel, const char* name, const char* text, float size,
                Color ink, float y, Vec2 box) {
    Text& t = Label(scene, panel, name, text, size, ink, kTop, {0, y}, box);
    t.Wrap(true);
    return t;
}

// A switch with its caption and a line under it saying what it means; on at first.
Toggle& Switch(Scene& scene, Entity& panel, const char* name, const char* caption,
               const char* detail, float y) {
    Entity& row = Box(scene, panel, name, kTop, {0, y}, {560, 104});
    Entity& box = Box(scene, row, "Box", kLeft, {36, 0}, {72, 72});
    box.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Chip, 72, 72));
    auto& toggle = box.AddComponent<Toggle>(true);
    Image& tick = Picture(scene, box, "Tick", ui_art::Tick(), kCentre, {0, 0}, {62, 62});
    toggle.Checkmark(&tick.GetEntity());
    Label(scene, row, "Caption", caption, 34, palette::kInk, kLeft, {332, 20}, {456, 48}, true)
        .Alignment(TextAlign::Left);
    Label(scene, row, "Detail", detail, kSmallestText, palette::kInkDim, kLeft, {332, -22},
          {456, 36})
        .Alignment(TextAlign::Left);
    return toggle;
}

void ConsentDialog(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    GDPR& gdpr = *c.manager.GetComponent<GDPR>();
    constexpr Vec2 kPanel{640, 1060};
    Entity& panel = Dialog(scene, canvas, "PersonalizeAds", kPanel);
    // Narrow enough to leave the corner to the close control.
    Label(scene, panel, "Title", "YOUR PRIVACY", 54, palette::kStar, kTop, {0, -72}, {420, 70},
          true);
    Paragraph(scene, panel, "Intro",
              "Your progress stays on this device. Choose what the game may use:", 30,
              palette::kInkDim, -160, {560, 90});

    gdpr.ads = &Switch(scene, panel, "Ads", "Non-personalised ads",
                       "Videos not chosen by your interests", -280);
    gdpr.support =
        &Switch(scene, panel, "Support", "Usage statistics", "Round scores and stars spent", -400);

    // The links, stacked: each opens one page of the build's configuration.
    const ServiceConfig& config = BuiltInServiceConfig();
    gdpr.adPrivacyPage = config.adPrivacyPage;
    gdpr.analyticsPolicyPage = config.analyticsPolicyPage;
    gdpr.privacyPolicyPage = config.privacyPolicyPage;
    struct Link {
        const char* name;
        const char* caption;
        void (GDPR::*op)();
        const char* binding;
    };
    const Link links[] = {
        {"AdPrivacy", "How ads use data", &GDPR::AdPrivacy, "GDPR.AdPrivacy"},
        {"AnalyticPrivacy", "Analytics policy", &GDPR::AnalyticPrivacy, "GDPR.AnalyticPrivacy"},
        {"KestriloPrivacy", "Privacy policy", &GDPR::KestriloPrivacy, "GDPR.KestriloPrivacy"},
    };
    float y = -530;
    for (const Link& l : links) {
        Button& b =
            PlateButton(scene, panel, l.name, ui_art::Plate::Neutral, kTop, {0, y}, {440, 76});
        Label(scene, b.GetEntity(), "Caption", l.caption, 32, palette::kInk, kCentre, {0, 2},
              {420, 60});
        Bind(b.OnClick(), l.binding, c.manager, l.op);
        y -= 96;
    }

    Paragraph(scene, panel, "Later", "You can change this at any time in the settings.",
              kSmallestText, palette::kInkDim, -846, {560, 40});

    // The accept control hands the back key back too (GDPR.Accept does that as well).
    Button& accept = TextButton(scene, panel, "Accept", ui_art::Plate::Primary, "ACCEPT", kBottom,
                                {0, 96}, {360, 120});
    Bind(accept.OnClick(), "GDPR.Accept", c.manager, &GDPR::Accept);
    Bind(accept.OnClick(), "UI.SouhlasPersonalizace", c.manager, &UI::SouhlasPersonalizace);

    // Reopened from the settings, the dialog can be left with the saved choices as they are;
    // at the first launch this control is hidden (GDPR shows it once the dialog is accepted).
    Button& close = IconButton(scene, panel, "Close", ui_art::Close(), kTopRight, {-60, -60}, 88);
    Bind(close.OnClick(), "GDPR.Zrusit", c.manager, &GDPR::Zrusit);
    gdpr.zavrit = &close.GetEntity();

    gdpr.dialog = panel.Parent();
    ui.personalizeAds = panel.Parent();
}

// Builds the question and the failure notice as two separate dialogs, since UI shows them at
// different moments and holds each through its own field.
void DeletionDialogs(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();

    Entity& ask = Dialog(scene, canvas, "RestartDat", {600, 440});
    Paragraph(scene, ask, "Question", "Delete the usage statistics kept for this device?", 46,
              palette::kInk, -110, {520, 120})
        .Bold(true);
    Paragraph(scene, ask, "Note", "Your progress stays as it is.", 28, palette::kInkDim, -210,
              {520, 44});
    // Cancel takes the left place and the destructive choice the right, in the Danger plate, at
    // mirrored offsets.
    Button& no = TextButton(scene, ask, "Cancel", ui_art::Plate::Neutral, "CANCEL", kBottom,
                            {-kButtonsX, 96}, kDialogButton);
    Bind(no.OnClick(), "UI.Nesmazat", c.manager, &UI::Nesmazat);
    Button& yes = TextButton(scene, ask, "Confirm", ui_art::Plate::Danger, "DELETE", kBottom,
                             {kButtonsX, 96}, kDialogButton);
    Bind(yes.OnClick(), "UI.Smazat", c.manager, &UI::Smazat);
    ui.dialogRestartDat = ask.Parent();

    // The notice has a single way out, so its button stands in the middle and only acknowledges.
    Entity& error = Dialog(scene, canvas, "RestartDatChyba", {600, 400});
    Paragraph(scene, error, "Message", "The statistics could not be deleted.", 46, palette::kInk,
              -100, {520, 120})
        .Bold(true);
    Paragraph(scene, error, "Note", "Nothing was changed. Please try again later.", 28,
              palette::kInkDim, -196, {520, 44});
    Button& ok = TextButton(scene, error, "OK", ui_art::Plate::Primary, "OK", kBottom, {0, 96},
                            kDialogButton);
    Bind(ok.OnClick(), "UI.ChybaDialogOK", c.manager, &UI::ChybaDialogOK);
    ui.dialogRestartDatChyba = error.Parent();
}

void StartTutorial(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    constexpr Vec2 kPanel{620, 860};
    Entity& panel = Dialog(scene, canvas, "TutorialStarGame", kPanel);
    Label(scene, panel, "Title", "HOW TO PLAY", 56, palette::kStar, kTop, {0, -76}, {560, 72},
          true);
    struct Step {
        const char* name;
        std::shared_ptr<Sprite> icon;
        const char* text;
    };
    // The array holds shared references to the sprites only while the dialog is being built.
    const Step steps[] = {
        {"Launch", ui_art::Hand(), "Tap to launch the rocket along the swinging aim line"},
        {"Stars", ui_art::Star(), "Fly through stars to collect them, and touch nothing else"},
        {"Fight", ui_art::Emp(), "Every fifth stage is a fight: each tap fires at the ships"},
    };
    // Rows 150 high at a step of 170 stand at -210, -380 and -550. The last ends at -625, clear of
    // the button, whose top is at -704 in this panel of 860.
    float y = -210;
    for (const Step& s : steps) {
        Entity& row = Box(scene, panel, s.name, kTop, {0, y}, {540, 150});
        Picture(scene, row, "Icon", s.icon, kLeft, {56, 0}, {104, 104});
        Text& text =
            Label(scene, row, "Text", s.text, 34, palette::kInk, kLeft, {320, 0}, {400, 140});
        text.Wrap(true);
        text.Alignment(TextAlign::Left);
        y -= 170;
    }
    Button& go = TextButton(scene, panel, "Close", ui_art::Plate::Primary, "LET'S GO", kBottom,
                            {0, 96}, {360, 120});
    Bind(go.OnClick(), "UI.TutorialButton", c.manager, &UI::TutorialButton);
    c.manager.GetComponent<UI>()->tutorialStarGame = panel.Parent();
}

// The seven ranks of the experience system with the levels that give each.
void RankList(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    constexpr Vec2 kPanel{600, 1120};
    Entity& panel = Dialog(scene, canvas, "RankList", kPanel);
    XPsystem& xp = *c.manager.GetComponent<XPsystem>();
    Label(scene, panel, "Title", "RANKS", 56, palette::kStar, kTop, {0, -72}, {400, 72}, true);
    const int perRank = Economy().experience.levelsPerRank;
    const std::string every = perRank == 1   ? "every level"
                              : perRank == 3 ? "every three levels"
                                             : "every " + std::to_string(perRank) + " levels";
    Label(scene, panel, "Subtitle", "A new rank " + every, kLabelSize, palette::kInkDim, kTop,
          {0, -126}, {520, 40});
    float y = -206;
    for (int i = 0; i < XPsystem::kRanks; ++i) {
        Entity& row = Box(scene, panel, "Rank" + std::to_string(i + 1), kTop, {0, y}, {480, 118});
        // The player's own rank: a gold frame round its row and a word at its right end.
        Entity& mark = FillBox(scene, row, "Vyznaceni");
        mark.AddComponent<Image>(ui_art::SelectedFrame(480, 118)).RaycastTarget(false);
        Label(scene, mark, "Word", "YOU", 30, palette::kStar, {1, 0.5f}, {-54, 0}, {92, 40}, true);
        mark.SetActive(false);
        xp.hodnostVyznaceni[static_cast<size_t>(i)] = &mark;
        Entity& plate = Box(scene, row, "Plate", kLeft, {52, 0}, {104, 104});
        plate.AddComponent<Image>(progress_art::RankPlate()).RaycastTarget(false);
        Picture(scene, plate, "Insignia", progress_art::Rank(i), kCentre, {0, 0}, {76, 76});
        Label(scene, row, "Name", "Rank " + std::to_string(i + 1), 40, palette::kInk, kLeft,
              {250, 16}, {260, 52}, true)
            .Alignment(TextAlign::Left);
        const int from = perRank * i;
        const std::string levels = i + 1 < XPsystem::kRanks
                                       ? (perRank == 1 ? "Level " + std::to_string(from)
                                                       : "Levels " + std::to_string(from) + " to " +
                                                             std::to_string(from + perRank - 1))
                                       : "Level " + std::to_string(from) + " and up";
        Label(scene, row, "Levels", levels, 28, palette::kInkDim, kLeft, {250, -24}, {260, 40})
            .Alignment(TextAlign::Left);
        y -= 128;
    }
    Button& close = IconButton(scene, panel, "Close", ui_art::Close(), kTopRight, {-60, -60}, 88);
    Bind(close.OnClick(), "UI.RankListButton", c.manager, &UI::RankListButton);
    c.manager.GetComponent<UI>()->rankList = panel.Parent();
}

// The hint breathes round the insignia while a hand points at it; it takes no touches, so the
// insignia under it stays pressable.
std::shared_ptr<const AnimatorController> HintController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto pulse = std::make_shared<AnimationClip>("RankHintPulse", 1.2f, true);
        pulse->AddScaleTrack("Ring", {{0, {1, 1, 1}}, {1.2f, {1.5f, 1.5f, 1}}});
        pulse->AddAlphaTrack("Ring", {{0, 0.9f}, {1.2f, 0}});
        // From the lower left, where the panel's texts are not.
        pulse->AddPositionTrack("Hand",
                                {{0, {-34, -46, 0}}, {0.6f, {-24, -34, 0}}, {1.2f, {-34, -46, 0}}});
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Pulse", pulse);
        return c;
    }();
    return controller;
}

// The rank insignia on the menu is the rank list's button: where the player already sees the
// rank, the list of all of them opens.
void RankButtonAndHint(const Context& c) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    Entity* plate = c.manager.GetComponent<XPsystem>()->pozadiHodnosti.Get();
    KES_ASSERT(plate, "the rank list's button is the menu's insignia, built before it");
    plate->GetComponent<Image>()->RaycastTarget(true);
    Bind(plate->AddComponent<Button>().OnClick(), "UI.RankListButton", c.manager,
         &UI::RankListButton);

    Entity& hint = Box(scene, *plate, "RankTutorial", kCentre, {0, 0}, {104, 104});
    Image& ring = Picture(scene, hint, "Ring", ui_art::TapRing(), kCentre, {0, 0}, {120, 120});
    ring.SetColor(palette::kStar);
    Picture(scene, hint, "Hand", ui_art::Hand(), kCentre, {-34, -46}, {84, 84});
    hint.AddComponent<Animator>(HintController());
    hint.SetActive(false);
    ui.rankTutorial = &hint;
}

}  // namespace

// Call it after the menu is built and with UI, GDPR and XPsystem on the manager. The order of the
// calls below is also the stacking order on the canvas.
void BuildConsent(const Context& c, Entity& canvas) {
    StartTutorial(c, canvas);
    RankList(c, canvas);
    RankButtonAndHint(c);
    DeletionDialogs(c, canvas);
    // Last of these: it is the one shown over the others at a first launch.
    ConsentDialog(c, canvas);
}

}  // namespace kes::screens
