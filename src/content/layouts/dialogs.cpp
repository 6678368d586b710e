// The dialogs over the other screens: quit, back to the menu, and the starter pack; and the
// game's short notice over everything.
#include "content/art/palette.h"
#include "content/layouts/screens.h"
#include "flight/hrac.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toast.h"
#include "progress/economy.h"
#include "screens/ui.h"

namespace kes::screens {
namespace {

// The two buttons are 272 apart between centres and 240 wide, which leaves a 32-unit gap. Widening
// kDialogButton without moving kButtonsX eats into that gap.
constexpr Vec2 kQuestionPanel{600, 360};
constexpr Vec2 kDialogButton{240, 104};
constexpr float kButtonsY = -84;
constexpr float kButtonsX = 136;

// A yes-or-no question: the panel, its question, and the cancel control on the left (the
// confirm control goes on the right, where the thumb rests).
Entity& Question(const Context& c, Entity& canvas, const char* name, const char* question,
                 void (UI::*cancel)(), const char* cancelBinding) {
    // Gives back the panel, so the caller can add its confirm button at the mirrored +kButtonsX.
    // The caller keeps panel.Parent(), the dialog as a whole, for showing and hiding.
    Scene& scene = c.scene;
    Entity& panel = Dialog(scene, canvas, name, kQuestionPanel);
    Text& text = Label(scene, panel, "Question", question, 52, palette::kInk, kCentre, {0, 64},
                       {520, 150}, true);
    text.Wrap(true);
    Button& no = TextButton(scene, panel, "Cancel", ui_art::Plate::Neutral, "CANCEL", kCentre,
                            {-kButtonsX, kButtonsY}, kDialogButton);
    // cancelBinding spells out the same handler that cancel points to, so the two arguments have
    // to be changed together.
    Bind(no.OnClick(), cancelBinding, c.manager, cancel);
    return panel;
}

struct Gift {
    std::shared_ptr<Sprite> icon;
    std::string amount;
    const char* what;
};

void StarterPack(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    constexpr Vec2 kPanel{600, 736};
    Entity& panel = Dialog(scene, canvas, "StarterPack", kPanel);
    c.manager.GetComponent<UI>()->starterPack = panel.Parent();

    // The gift sits on the panel's top edge, half out of it.
    Picture(scene, panel, "Gift", ui_art::Gift(), kTop, {0, 24}, {176, 176});
    Label(scene, panel, "Title", "STARTER PACK", 56, palette::kStar, kTop, {0, -140}, {560, 72},
          true);
    Label(scene, panel, "Subtitle", "A gift for your first flights", kLabelSize, palette::kInkDim,
          kTop, {0, -196}, {560, 44});

    // A table: the icon, what it is, and how many on the right.
    const EconomyTable::StarterPack& pack = Economy().starterPack;
    const Gift gifts[] = {
        {ui_art::Star(), std::to_string(pack.stars), "Stars"},
        {ui_art::Warp(), std::to_string(pack.warps), "Warp starts"},
        {ui_art::Robot(), std::to_string(pack.robots), "Robots"},
        {ui_art::Emp(), std::to_string(pack.emps), "EMP"},
    };
    float y = -296;
    for (const Gift& g : gifts) {
        Entity& row = Box(scene, panel, g.what, kTop, {0, y}, {472, 104});
        Picture(scene, row, "Icon", g.icon, {0, 0.5f}, {44, 0}, {84, 84});
        Label(scene, row, "What", g.what, 40, palette::kInk, {0, 0.5f}, {236, 0}, {248, 56})
            .Alignment(TextAlign::Left);
        Label(scene, row, "Amount", g.amount, 52, palette::kStar, {1, 0.5f}, {-60, 2}, {120, 64},
              true)
            .Alignment(TextAlign::Right);
        y -= 112;
    }

    Button& close = IconButton(scene, panel, "Close", ui_art::Close(), kTopRight, {-60, -60}, 88);
    Bind(close.OnClick(), "UI.StarterPackClose", c.manager, &UI::StarterPackClose);
}

}  // namespace

// Needs UI already on c.manager, since its fields receive the dialogs built here, and c.rocket,
// which one of the buttons calls.
void BuildDialogs(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();

    Entity& quit = Question(c, canvas, "ExitDialog", "Quit the game?", &UI::ZavritQuitDialog,
                            "UI.ZavritQuitDialog");
    Button& yes = TextButton(scene, quit, "Confirm", ui_art::Plate::Danger, "QUIT", kCentre,
                             {kButtonsX, kButtonsY}, kDialogButton);
    Bind(yes.OnClick(), "UI.Exit", c.manager, &UI::Exit);
    ui.exitDialog = quit.Parent();

    Entity& back = Question(c, canvas, "BackToMenu", "Back to the menu?",
                            &UI::ZavritBackToMenuDialog, "UI.ZavritBackToMenuDialog");
    Button& menu = TextButton(scene, back, "Confirm", ui_art::Plate::Primary, "MENU", kCentre,
                              {kButtonsX, kButtonsY}, kDialogButton);
    Bind(menu.OnClick(), "UI.RestartGame", c.manager, &UI::RestartGame);
    // One click calls two objects: UI on the manager and Hrac on the rocket. Both bindings are
    // needed for the restart to reach both.
    Bind(menu.OnClick(), "Hrac.RestartGame", c.rocket, &Hrac::RestartGame);
    ui.backToMenu = back.Parent();

    StarterPack(c, canvas);
}

void BuildGameNotice(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    // Under the top bar, where no screen keeps a control (the menu's title, the round's sky),
    // and through to what is under it.
    constexpr Vec2 kSize{680, 130};
    Entity& notice = Box(scene, canvas, "Oznameni", {0.5f, 1}, {0, -222}, kSize);
    notice
        .AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(kSize.x),
                                               static_cast<int>(kSize.y)))
        .RaycastTarget(false);
    Text& text = Label(scene, notice, "Text", "", kSmallestText, palette::kInk, kCentre, {0, 1},
                       {kSize.x - 48, kSize.y - 24}, true);
    text.Wrap(true);
    auto& toast = notice.AddComponent<Toast>();
    toast.text = &text;
    notice.SetActive(false);
    c.manager.GetComponent<UI>()->oznameni = &toast;
}

}  // namespace kes::screens
