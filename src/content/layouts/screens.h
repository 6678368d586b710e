// The pieces the screens are built from: one builder per screen, each wiring its references
// into the manager's components, and the few widget shapes every screen repeats, so margins,
// sizes and button looks stay the same everywhere.
//
// Positions are reference units with y up (as RectTransform has them), measured from an anchor
// point of the parent: (0.5, 0.5) its centre, (0, 1) its top left corner.
#pragma once

#include <memory>
#include <string>

#include "content/art/ui_art.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/scene/entity.h"
#include "platform/ui/bindings.h"
#include "progress/saved_keys.h"

namespace kes {

class Button;
class Image;
class ParticleSystem;
class Scene;
class ScrollBar;
class ScrollRect;
class Slider;
class Sprite;
class Text;

namespace screens {

// The grid every screen keeps to.
inline constexpr float kMargin = 40;
inline constexpr float kTopBarY = -96;  // centre of the top bar, from the top edge
inline constexpr float kTitleSize = 96;
inline constexpr float kLabelSize = 32;  // captions such as "BEST" and "SCORE"
inline constexpr float kButtonTextSize = 44;
// The smallest line height a text may have: 12 CSS px of font size on a phone 360 CSS px wide.
inline constexpr float kSmallestText = 28;

inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};

// What every builder needs.
struct Context {
    Scene& scene;
    Entity& manager;
    Entity& rocket;
};

// An empty widget of the given size, its centre at `at` from the parent's anchor point.
Entity& Box(Scene& scene, Entity& parent, std::string name, Vec2 anchor, Vec2 at, Vec2 size);
// An empty widget stretched over its parent.
Entity& FillBox(Scene& scene, Entity& parent, std::string name);
// A label in a box; labels never take touches.
Text& Label(Scene& scene, Entity& parent, std::string name, std::string text, float size,
            Color color, Vec2 anchor, Vec2 at, Vec2 box, bool bold = false);
// A picture that lets touches through to what is below it.
Image& Picture(Scene& scene, Entity& parent, std::string name, std::shared_ptr<Sprite> sprite,
               Vec2 anchor, Vec2 at, Vec2 size);
// A push button showing a plate of its size, with the shared pressed and disabled looks.
Button& PlateButton(Scene& scene, Entity& parent, std::string name, ui_art::Plate look, Vec2 anchor,
                    Vec2 at, Vec2 size);
// A round button whose own image is the icon.
Button& IconButton(Scene& scene, Entity& parent, std::string name, std::shared_ptr<Sprite> icon,
                   Vec2 anchor, Vec2 at, float side);
// A plate button with a centred caption in the plate's ink.
Button& TextButton(Scene& scene, Entity& parent, std::string name, ui_art::Plate look,
                   std::string caption, Vec2 anchor, Vec2 at, Vec2 size);
// The star counter of the top bar's right end: a chip with a star and the number; returns the
// number's text.
Text& StarCounter(Scene& scene, Entity& parent);
// A dialog: a dimmed backdrop that swallows touches over the whole view, and a panel of the
// given size in the middle (returned; its root is the panel's parent). Inactive.
Entity& Dialog(Scene& scene, Entity& parent, std::string name, Vec2 panelSize);

// A side screen over the whole view: an opaque backdrop that takes every touch, so nothing of
// the screens beneath can be pressed, a top bar with the way back on its left (bound to
// `back`) and the title. Inactive. Returns the screen's root.
struct SideScreenParts {
    Entity* root = nullptr;
    Button* back = nullptr;
};
SideScreenParts SideScreen(const Context& c, Entity& canvas, std::string name, std::string title,
                           std::shared_ptr<Sprite> backdrop);
// The experience boost under the star counter: "XP", the multiplier the laboratory writes and
// the boost's medal, hidden with the text until the first step is bought; returns the text.
Text& XPMultiplier(Scene& scene, Entity& parent);
// A small label with an icon on its left, for a counter of a rare currency or a price: returns
// the number's text.
Text& IconCount(Scene& scene, Entity& parent, std::string name, std::shared_ptr<Sprite> icon,
                Vec2 anchor, Vec2 at, float height, Color ink);
// Makes `price` (a label that shows a price in its leading number) turn to the refused colour
// while the balance saved under `balance` cannot pay it; onLight for a label on a light plate.
void PriceTag(Text& price, IntKey balance, bool onLight);
// A control that spends: guarded against a second press of the same gesture (refused with the
// vibration of every refusal), and showing the refusals of its own operations.
void Spending(Button& button, Entity& manager);
// A control that takes a spending one's place under the finger: refused like it for the rest
// of the gesture that spent, holding nothing itself.
void InPlaceOfSpending(Button& button, Entity& manager);
// Makes `barEntity` (a widget sized as the track) the scroll bar of `scroll` along its one
// direction: a `track` coloured strip with a `handle` coloured handle, each moving the other.
ScrollBar& AttachScrollBar(Scene& scene, Entity& barEntity, ScrollRect& scroll, bool vertical,
                           Color track, Color handle);

// Binds owner's component T's operation; the component must be there.
template <class T>
void Bind(Bindings<>& bindings, std::string name, Entity& owner, void (T::*op)()) {
    T* target = owner.GetComponent<T>();
    KES_ASSERT(target, "a screen control is bound to a component its owner lacks");
    bindings.Bind(std::move(name), Ref<T>(target), op);
}

// Binds owner's component T's operation with one number, under the name "T.Operation(arg)".
template <class T>
void Bind(Bindings<>& bindings, const std::string& operation, Entity& owner, void (T::*op)(int),
          int arg) {
    T* target = owner.GetComponent<T>();
    KES_ASSERT(target, "a screen control is bound to a component its owner lacks");
    Ref<T> ref(target);
    bindings.Bind(operation + "(" + std::to_string(arg) + ")", [ref, op, arg] {
        if (T* t = ref.Get()) (t->*op)(arg);
    });
}

// The screens, in drawing order under the screens canvas.
Entity& BuildGamePlay(const Context& c, Entity& canvas);
Entity& BuildMainMenu(const Context& c, Entity& canvas);
Entity& BuildGameOver(const Context& c, Entity& canvas);
Entity& BuildSecondChance(const Context& c, Entity& canvas);
// The side screens, hidden, and the menu's buttons that open them (with their badges).
void BuildSideButtons(const Context& c, Entity& menu);
Entity& BuildPlanets(const Context& c, Entity& canvas);
Entity& BuildLaboratory(const Context& c, Entity& canvas);
// The laboratory's parts for the materializer: its page's machine, effects, outcome animations
// and log, and the rows of its list of rewards.
void BuildMaterializerPage(const Context& c, Entity& page);
void BuildRewardRows(const Context& c, Entity& panel);
Entity& BuildShop(const Context& c, Entity& canvas);
Entity& BuildDailyReward(const Context& c, Entity& canvas);
// The menu's daily button as the daily rewards drive it: `caption` becomes its countdown, and
// a ring breathes out of it while a reward is due.
void BuildDailyButton(const Context& c, Entity& button, Text& caption);
void BuildDialogs(const Context& c, Entity& canvas);
// The game's short notice (UI::Oznam), over every screen: built last.
void BuildGameNotice(const Context& c, Entity& canvas);
// The consent dialog, the analytics data's deletion and its error notice, the start tutorial,
// and the rank list with its button (the menu's insignia) and hint; under the quit dialogs.
void BuildConsent(const Context& c, Entity& canvas);
// The menu's experience display in the band under the start control, wired into XPsystem.
void BuildMenuExperience(const Context& c, Entity& menu);
// An experience display (rank insignia, level, bar, amount, level-up effect) in a panel of
// 392 x 130 centred at `at` from the anchor; the pieces for XPsystem to be wired to.
struct ExperienceDisplay {
    Entity* pozadiHodnosti = nullptr;
    Image* hodnost = nullptr;
    Text* level = nullptr;
    Text* nextLevel = nullptr;
    Text* xp = nullptr;
    Slider* bar = nullptr;
    ParticleSystem* sparks = nullptr;
    ParticleSystem* levelUpBurst = nullptr;
    Entity* levelUp = nullptr;
};
ExperienceDisplay BuildExperienceDisplay(const Context& c, Entity& parent, Vec2 anchor, Vec2 at);
// The planets screen's list of planets in `list` and the planet dialog over `screen`, wired
// into SpravaPlanet, with the screen's experience display wired into XPsystem.
void BuildPlanetList(const Context& c, Entity& screen, Entity& list);
// The menu's game-service controls: achievements and leaderboards buttons at the foot, the
// sign-in button and its prompt at the top, wired into GooglePlaySluzby and UI.
void BuildMenuServices(const Context& c, Entity& menu);
// The local game service's achievements and leaderboards screens, over everything (hidden).
Entity& BuildServiceScreens(const Context& c, Entity& canvas);
// The game screen's power-up offer (over its tap area, hidden) and the warp start's speed
// streaks (hidden, never taking touches), wired into the rocket's PowerUpSystem.
void BuildPowerUp(const Context& c, Entity& gamePlay);
// The notice of how saving stands, over everything (hidden), wired into its StoreNotice.
void BuildStoreNotice(const Context& c, Entity& canvas);
// The notice of a discovered planet, over the round.
void BuildNewPlanetNotice(const Context& c, Entity& gamePlay);

}  // namespace screens
}  // namespace kes
