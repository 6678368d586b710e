// Touches, keys and bindings through a real scene: Input queues, the
// EventSystem delivers in the next frame, controls react.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/headless/headless_driver.h"
#include "platform/scene/entity.h"
#include "platform/scene/reduced_motion.h"
#include "platform/scene/scene.h"
#include "platform/ui/back_key_listener.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/press_guard.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "support/recorder.h"

namespace kes {
namespace {

using test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A game component with operations the interface binds to.
class Counter : public ComponentBase<Counter> {
public:
    void Hit() { ++hits; }
    void Flag(bool on) { last = on ? 1 : 0; }
    int hits = 0;
    // Starts at -1 so that a reported false, which stores 0, can be told from no report at all.
    int last = -1;
};

struct UiScene {
    Scene scene;
    HeadlessDriver driver{scene};
    Recorder rec;
    Entity& root;
    Canvas& canvas;

    // Members are built in declaration order: the scene must exist before root is created in it,
    // and root before the canvas is added to it.
    UiScene() : root(scene.CreateEntity("Canvas")), canvas(root.AddComponent<Canvas>()) {}

    // A widget placed by its top-left corner inside its parent, in y-down units.
    Entity& Widget(RectF r, Entity* parent = nullptr, const char* name = "w") {
        Entity& e = scene.CreateEntity(name, parent ? parent : &root);
        auto& rt =
            e.AddComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{r.w, r.h}, Vec2{0, 1});
        // Anchor and pivot are the parent's and the widget's top-left corners, and anchored
        // positions run y up, so a y-down 500 is passed as -500.
        rt.AnchoredPosition({r.x, -r.y});
        return e;
    }
    // A button with an image that records "<name>" when clicked.
    Button& MakeButton(const std::string& name, RectF r, Entity* parent = nullptr) {
        Entity& e = Widget(r, parent, name.c_str());
        // The image is what a touch can hit: with its alpha at 0 or its raycast flag off, touches
        // pass the button by.
        e.AddComponent<Image>();
        auto& b = e.AddComponent<Button>();
        // The name is captured by value because the binding outlives this call. It also holds
        // this, so a UiScene must stay where it was built. The binding of button "row" is found as
        // "Test.row".
        b.OnClick().Bind("Test." + name, [this, name] { rec.Add(name); });
        return b;
    }
    // Gets neither an image nor an explicit rect, yet takes touches anywhere in the view that
    // nothing else covers, and records "tap".
    TapArea& MakeTapArea(Entity* parent = nullptr) {
        Entity& e = scene.CreateEntity("tap", parent ? parent : &root);
        auto& t = e.AddComponent<TapArea>();
        t.OnTap().Bind("Udalosti.Tap", [this] { rec.Add("tap"); });
        return t;
    }

    // Only queues the touch. Nothing reacts until driver.Step(), so a test can put several events
    // into one frame or look at the state between them.
    void Push(TouchPhase phase, Vec2 p, int finger = 0) {
        Input::Of(scene).PushTouch({phase, p, finger});
    }
    // A whole touch at one point, delivered.
    void Tap(Vec2 p) {
        Push(TouchPhase::Began, p);
        Push(TouchPhase::Ended, p);
        driver.Step();
    }
};

TEST(UiHitTest, TopMostTargetTakesTheTouchAndTheRestFallsToTheTapArea) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture; whatever a case changes comes
        // in through the arguments.
        void (*arrange)(UiScene&, Button& low, Button& high);
        Vec2 at;
        const char* expected;  // what fired, "" for nothing
    };
    const Case cases[] = {
        {"later sibling is on top", [](UiScene&, Button&, Button&) {}, {50, 50}, "high"},
        {"outside both goes to the tap area", [](UiScene&, Button&, Button&) {}, {500, 900}, "tap"},
        {"inactive control is skipped",
         [](UiScene&, Button&, Button& high) { high.GetEntity().SetActive(false); },
         {50, 50},
         "low"},
        {"transparent graphic is skipped",
         [](UiScene&, Button&, Button& high) { high.GetEntity().GetComponent<Image>()->Alpha(0); },
         {50, 50},
         "low"},
        {"non-raycast graphic is skipped",
         [](UiScene&, Button&, Button& high) {
             high.GetEntity().GetComponent<Image>()->RaycastTarget(false);
         },
         {50, 50},
         "low"},
        {"a group that does not block lets touches through",
         [](UiScene&, Button&, Button& high) {
             high.GetEntity().AddComponent<CanvasGroup>().BlocksRaycasts(false);
         },
         {50, 50},
         "low"},
        {"a plain panel swallows the touch",
         [](UiScene& s, Button&, Button&) {
             // Created last, so it lies over both buttons and the whole 720x1280 view. It has a
             // graphic but no handler, and must still keep the touch from the tap area.
             s.Widget({0, 0, 720, 1280}, nullptr, "panel").AddComponent<Image>();
         },
         {50, 50},
         ""},
        {"a label over a button does not take the touch",
         [](UiScene& s, Button&, Button& high) {
             // The label is a child covering its button completely, so it is on top at the touched
             // point, but the click must still reach the button.
             s.Widget({0, 0, 100, 100}, &high.GetEntity(), "label").AddComponent<Text>("Go");
         },
         {50, 50},
         "high"},
        {"a higher sorting order canvas wins over a newer one",
         [](UiScene& s, Button&, Button&) {
             // The other canvas is newer and its button fills the view, so it would win on age;
             // the sorting order of 5 has to outweigh that.
             s.canvas.SortingOrder(5);
             Entity& other = s.scene.CreateEntity("other canvas");
             other.AddComponent<Canvas>();
             s.MakeButton("other", {0, 0, 720, 1280}, &other);
         },
         {50, 50},
         "high"},
        {"an inactive canvas takes nothing",
         [](UiScene& s, Button&, Button&) {
             Entity& other = s.scene.CreateEntity("other canvas");
             // Order 9 would put this canvas on top if it were active, so being inactive must
             // count before the sorting order does.
             other.AddComponent<Canvas>(Canvas::RenderMode::Overlay, 9);
             s.MakeButton("other", {0, 0, 720, 1280}, &other);
             other.SetActive(false);
         },
         {50, 50},
         "high"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        // With a tap area present, a touch that missed everything would record "tap". An empty
        // result therefore means the touch was swallowed.
        s.MakeTapArea();
        // The buttons overlap: low spans 0 to 100 and high 25 to 125 on both axes, so a touch at
        // (50, 50) is inside both, and creation order decides.
        Button& low = s.MakeButton("low", {0, 0, 100, 100});
        Button& high = s.MakeButton("high", {25, 25, 100, 100});
        c.arrange(s, low, high);
        s.Tap(c.at);
        // Empty needs its own branch, since ElementsAre("") would ask for one event with an empty
        // name.
        if (*c.expected)
            EXPECT_THAT(s.rec.events, ElementsAre(c.expected));
        else
            EXPECT_THAT(s.rec.events, IsEmpty());
    }
}

TEST(UiButton, ClicksOnReleaseInsideAndLooksPressedWhileHeld) {
    UiScene s;
    Button& b = s.MakeButton("b", {0, 0, 100, 100});
    // Press, slide and release go in separate frames so that the pressed look can be checked after
    // each.
    s.Push(TouchPhase::Began, {50, 50});
    s.driver.Step();
    EXPECT_TRUE(b.IsPressed());
    EXPECT_THAT(s.rec.events, IsEmpty());
    s.Push(TouchPhase::Moved, {300, 300});  // slid off: normal look, no click on release
    s.driver.Step();
    EXPECT_FALSE(b.IsPressed());
    s.Push(TouchPhase::Ended, {300, 300});
    s.driver.Step();
    EXPECT_THAT(s.rec.events, IsEmpty());

    s.Tap({10, 90});
    EXPECT_THAT(s.rec.events, ElementsAre("b"));
    EXPECT_FALSE(b.IsPressed());
}

TEST(UiButton, NotInteractableIgnoresTouchesAndClicks) {
    UiScene s;
    s.MakeTapArea();
    Button& own = s.MakeButton("own", {0, 0, 100, 100});
    own.Interactable(false);
    Entity& panel = s.Widget({200, 0, 200, 200});
    // The flag is set on the parent panel, not on the button, so this checks that a group disables
    // the controls below it. The button's own corner is the panel's, which puts it at x 200 to
    // 300.
    panel.AddComponent<CanvasGroup>().Interactable(false);
    Button& grouped = s.MakeButton("grouped", {0, 0, 100, 100}, &panel);

    s.Tap({50, 50});
    s.Tap({250, 50});
    // Click() from code obeys the same rule as a touch and returns false when it is refused.
    EXPECT_FALSE(own.Click());
    EXPECT_FALSE(grouped.Click());
    // The disabled buttons still cover what is behind them.
    EXPECT_THAT(s.rec.events, IsEmpty());
    EXPECT_EQ(own.StateTint(true), own.Colors().disabled);

    // Switched off while held: the release clicks nothing.
    own.Interactable(true);
    s.Push(TouchPhase::Began, {50, 50});
    s.driver.Step();
    own.Interactable(false);
    // The press is dropped as soon as the flag changes, with no Step in between.
    EXPECT_FALSE(own.IsPressed());
    s.Push(TouchPhase::Ended, {50, 50});
    s.driver.Step();
    EXPECT_THAT(s.rec.events, IsEmpty());
}

TEST(UiPressGuard, ASpendingClickHoldsTheGuardedButtonsAndTheTapAreasForOneGesture) {
    UiScene s;
    s.MakeTapArea();
    Button& buy = s.MakeButton("buy", {0, 0, 100, 100});
    Button& use = s.MakeButton("use", {200, 0, 100, 100});
    s.MakeButton("free", {400, 0, 100, 100});
    buy.GuardRole(PressGuard::Role::Holding);
    use.GuardRole(PressGuard::Role::Held);
    for (Button* b : {&buy, &use})
        b->OnRefused().Bind("Test.Refused", [&s] { s.rec.Add("refused"); });

    // A double click within one frame: one purchase, one refusal.
    s.Push(TouchPhase::Began, {50, 50});
    s.Push(TouchPhase::Ended, {50, 50});
    s.Tap({50, 50});
    EXPECT_THAT(s.rec.events, ElementsAre("buy", "refused"));
    s.rec.events.clear();
    // Within the gesture: the control in its place is refused too, the game screen takes
    // nothing, a control that spends nothing works.
    s.driver.RunFor(0.1);
    s.Tap({250, 50});
    s.Tap({360, 640});
    s.Tap({450, 50});
    EXPECT_THAT(s.rec.events, ElementsAre("refused", "free"));
    s.rec.events.clear();
    // A press held through the guard and released after it was still begun within it.
    s.Push(TouchPhase::Began, {50, 50});
    s.driver.RunFor(PressGuard::kSeconds);
    s.Push(TouchPhase::Ended, {50, 50});
    s.driver.Step();
    EXPECT_THAT(s.rec.events, ElementsAre("refused"));
    s.rec.events.clear();
    // A deliberate second press, and a held button (it holds nothing) twice.
    s.driver.RunFor(PressGuard::kSeconds);
    s.Tap({50, 50});
    s.driver.RunFor(PressGuard::kSeconds);
    s.Tap({250, 50});
    s.Tap({250, 50});
    s.Tap({360, 640});  // the click of any button holds the game screen's taps
    s.driver.RunFor(PressGuard::kSeconds);
    s.Tap({360, 640});
    EXPECT_THAT(s.rec.events, ElementsAre("buy", "use", "use", "tap"));
}

TEST(UiPressGuard, AClickItsOperationRefusesShakesAndFlushesTheControlAndHoldsNothing) {
    UiScene s;
    Button& buy = s.MakeButton("buy", {0, 0, 100, 100});
    buy.GuardRole(PressGuard::Role::Holding);
    buy.OnClick().Bind("Test.Refuse", [&s] { PressGuard::Of(s.scene).RefuseClick(); });
    EXPECT_EQ(buy.StateTint(true), buy.Colors().normal);
    EXPECT_EQ(buy.RefusalOffset(), Vec2(0, 0));

    s.Tap({50, 50});
    s.Tap({50, 50});  // refused by the operation again, not by the guard
    EXPECT_THAT(s.rec.events, ElementsAre("buy", "buy"));
    const Color flushed = buy.StateTint(true);
    EXPECT_GT(flushed.r, flushed.g + 0.3f);
    float reach = 0;
    for (int f = 0; f < 10; ++f) {
        s.driver.Step();
        reach = std::max(reach, std::abs(buy.RefusalOffset().x));
        EXPECT_EQ(buy.RefusalOffset().y, 0);
    }
    EXPECT_GT(reach, 2);
    s.driver.RunFor(PressGuard::kRefusalSeconds);
    EXPECT_EQ(buy.StateTint(true), buy.Colors().normal);
    EXPECT_EQ(buy.RefusalOffset(), Vec2(0, 0));

    // With reduced motion the flush alone shows the refusal.
    ReducedMotion::Of(s.scene).On(true);
    s.Tap({50, 50});
    s.driver.Step();
    EXPECT_GT(buy.StateTint(true).r, buy.StateTint(true).g + 0.3f);
    EXPECT_EQ(buy.RefusalOffset(), Vec2(0, 0));
}

TEST(UiEventSystem, FollowsOneTouchAtATime) {
    UiScene s;
    s.MakeButton("a", {0, 0, 100, 100});
    s.MakeButton("b", {200, 0, 100, 100});
    s.Push(TouchPhase::Began, {50, 50}, 0);
    s.Push(TouchPhase::Began, {250, 50}, 1);  // ignored: finger 0 is down
    s.Push(TouchPhase::Ended, {250, 50}, 1);
    s.Push(TouchPhase::Ended, {50, 50}, 0);
    s.Push(TouchPhase::Began, {250, 50}, 1);  // free again
    s.Push(TouchPhase::Ended, {250, 50}, 1);
    // All six events arrive in one frame, so lifting finger 0 must free the EventSystem for finger
    // 1 within that frame. Had finger 1's first touch counted, "b" would appear twice.
    s.driver.Step();
    EXPECT_THAT(s.rec.events, ElementsAre("a", "b"));
}

TEST(UiTapArea, FiresOnTouchBeganOnSpaceAndFromScripts) {
    UiScene s;
    // With no tap area in the scene there is nothing to fire, and the call says so by returning
    // false.
    EXPECT_FALSE(TapGameScreen(s.scene));
    TapArea& area = s.MakeTapArea();
    s.Push(TouchPhase::Began, {360, 640});
    s.driver.Step();
    EXPECT_THAT(s.rec.events, ElementsAre("tap"));  // no release needed
    s.Push(TouchPhase::Ended, {360, 640});
    Input::Of(s.scene).PushTap();
    s.driver.Step();
    EXPECT_TRUE(TapGameScreen(s.scene));
    // The release added nothing. The three taps are the first touch, the queued PushTap and the
    // direct TapGameScreen call, which fires without a Step.
    EXPECT_THAT(s.rec.events, ElementsAre("tap", "tap", "tap"));

    area.GetEntity().SetActive(false);
    EXPECT_FALSE(TapGameScreen(s.scene));
    // A tap queued while the area is inactive is lost, so the count stays at three.
    Input::Of(s.scene).PushTap();
    s.driver.Step();
    EXPECT_EQ(s.rec.events.size(), 3u);
}

TEST(UiTapArea, SpaceIsATouchAtItsCentreAndACoverThereTakesIt) {
    struct Case {
        const char* name;
        RectF panel;  // y-down; empty for none
        bool blocksTouches;
        int taps;
    };
    // The view's centre is (360, 640). A panel at (260, 540), 200 on each side, spans 260 to 460
    // and 540 to 740 and so covers it; the one at the origin ends at 200 and does not.
    const Case cases[] = {
        {"nothing over it", {}, true, 1},
        {"a panel over the centre", {260, 540, 200, 200}, true, 0},
        {"a panel elsewhere", {0, 0, 200, 200}, true, 1},
        {"a picture over the centre that lets touches through", {260, 540, 200, 200}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        s.MakeTapArea();
        // A default RectF has no width, which here means that the case has no panel.
        if (c.panel.w > 0)
            s.Widget(c.panel, nullptr, "panel")
                .AddComponent<Image>()
                .RaycastTarget(c.blocksTouches);
        Input::Of(s.scene).PushTap();
        s.driver.Step();
        EXPECT_EQ(s.rec.events.size(), static_cast<size_t>(c.taps));
    }
}

TEST(UiEventSystem, TellsObserversWhatItDidWithEachEvent) {
    UiScene s;
    s.MakeTapArea();
    s.MakeButton("a", {0, 0, 100, 100});
    std::vector<std::string> heard;
    Input::Of(s.scene).OnRouted([&](const RoutedInput& r) {
        // Indexed by the number of RoutedInput::Kind, so these names must stay in the order of
        // that enum; a kind inserted in the middle would shift the later ones.
        const char* kinds[] = {"began", "ended", "cancelled", "drag", "back", "wheel"};
        // press is null for an event that belongs to no control, such as the back key, and is then
        // written as "-".
        std::string what = r.press ? r.press->GetEntity().Name() : "-";
        heard.push_back(std::string(kinds[static_cast<int>(r.kind)]) + " " + what +
                        (r.kind == RoutedInput::Kind::TouchEnded && r.clicked ? " clicked" : ""));
    });
    s.Tap({50, 50});                      // clicks the button
    s.Push(TouchPhase::Began, {50, 50});  // held, then let go off it
    // The ended event still names the button that took the press, not what lies under the finger
    // at release, and carries no click.
    s.Push(TouchPhase::Ended, {300, 300});
    s.Push(TouchPhase::Began, {300, 300}, 1);  // the tap area
    s.Push(TouchPhase::Began, {50, 50}, 2);    // ignored: finger 1 is down
    s.Push(TouchPhase::Cancelled, {300, 300}, 1);
    Input::Of(s.scene).PushBack();
    s.driver.Step();
    // Eight events were pushed but seven are heard, because the ignored touch of finger 2 is not
    // reported at all.
    EXPECT_THAT(heard, ElementsAre("began a", "ended a clicked", "began a", "ended a", "began tap",
                                   "cancelled tap", "back -"));
}

TEST(UiBackKey, NewestListenerTakesItElseInputListeners) {
    UiScene s;
    int fallback = 0;
    // The last resort: it runs when no active BackKeyListener is there to take the key, which here
    // is the third press.
    Input::Of(s.scene).OnBack([&] { ++fallback; });
    Entity& screen = s.scene.CreateEntity("screen");
    screen.AddComponent<BackKeyListener>().OnBack().Bind("Screen.Back",
                                                         [&] { s.rec.Add("screen"); });
    // Created after the screen, so it is the newest listener and takes the first press alone.
    Entity& popup = s.scene.CreateEntity("popup");
    popup.AddComponent<BackKeyListener>().OnBack().Bind("Popup.Close", [&] { s.rec.Add("popup"); });

    Input::Of(s.scene).PushBack();
    s.driver.Step();
    // An inactive listener drops out, and the next newest gets the key.
    popup.SetActive(false);
    Input::Of(s.scene).PushBack();
    s.driver.Step();
    screen.SetActive(false);
    Input::Of(s.scene).PushBack();
    s.driver.Step();
    EXPECT_THAT(s.rec.events, ElementsAre("popup", "screen"));
    EXPECT_EQ(fallback, 1);
}

TEST(UiToggle, ClickFlipsAndReportsTheNewValue) {
    UiScene s;
    Entity& e = s.Widget({0, 0, 100, 100});
    e.AddComponent<Image>();
    auto& counter = s.scene.CreateEntity("game").AddComponent<Counter>();
    auto& toggle = e.AddComponent<Toggle>(false);
    // The binding passes the toggle's new value on to Flag, on a component outside the canvas: on
    // stores 1 and off stores 0.
    toggle.OnValueChanged().Bind("Counter.Flag", Ref<Counter>(&counter), &Counter::Flag);

    s.Tap({50, 50});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(counter.last, 1);
    s.Tap({50, 50});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(counter.last, 0);

    // Back to -1, so that any report below would show, even one of false.
    counter.last = -1;
    toggle.IsOn(false);  // no change, no report
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(counter.last, -1);
    toggle.Interactable(false);
    EXPECT_FALSE(toggle.Click());
    // Still on from SetIsOnWithoutNotify: the refused click changed nothing.
    EXPECT_TRUE(toggle.IsOn());
}

TEST(UiSlider, ValueIsClampedAndOptionallyWhole) {
    struct Case {
        float min, max;
        bool whole;
        float in, expected;
    };
    // Whole numbers round to the nearest, so 4.4 gives 4 and 4.6 gives 5. NaN falls to the lower
    // end, as clamping by comparison alone might let it through.
    const Case cases[] = {
        {0, 10, false, 4.5f, 4.5f}, {0, 10, false, -3, 0},  {0, 10, false, 12, 10},
        {0, 10, true, 4.4f, 4},     {0, 10, true, 4.6f, 5}, {0, 10, false, NAN, 0},
        {10, 0, false, 3, 3},  // reversed range is swapped
        {-5, 5, true, -7, -5},
    };
    for (const Case& c : cases) {
        // No entity or scene is needed: the value rules work on a bare Slider.
        Slider slider;
        // Range and rounding are set first, so each case tests how Value treats a new input, not
        // how a changed range treats an old one.
        slider.Range(c.min, c.max);
        slider.WholeNumbers(c.whole);
        slider.Value(c.in);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected) << c.min << ".." << c.max << " " << c.in;
    }
}

TEST(UiSlider, TouchSetsTheValueAndTheFillFollows) {
    UiScene s;
    Entity& e = s.Widget({100, 0, 400, 40});
    e.AddComponent<Image>();
    auto& slider = e.AddComponent<Slider>(0, 100, 0);
    slider.WholeNumbers(true);
    Entity& fill = s.scene.CreateEntity("fill", &e);
    fill.AddComponent<RectTransform>().FillParent();
    slider.FillRect(&fill);
    std::vector<float> reported;
    slider.OnValueChanged().Bind("Test.Value", [&](float v) { reported.push_back(v); });

    // The slider spans x 100 to 500, so x 200 is (200 - 100) / 400 = 0.25 of the range, or 25. In
    // the same way 400 gives 75, and 900 is held at 100.
    s.Push(TouchPhase::Began, {200, 20});  // a quarter along
    s.Push(TouchPhase::Moved, {400, 20});  // dragged to three quarters
    s.Push(TouchPhase::Moved, {900, 20});  // past the end: clamped
    s.Push(TouchPhase::Ended, {900, 20});
    s.driver.Step();
    // One report for each change of value; the release at the last point adds none.
    EXPECT_THAT(reported, ElementsAre(25, 75, 100));
    slider.Value(30);
    // The fill's right anchor sits at the value's share of the range: 30 of 100 is 0.3, and 0.3 of
    // the 400 wide slider is 120. It follows a value set from code without a Step.
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->AnchorMax().x, 0.3f);
    EXPECT_NEAR(fill.GetComponent<RectTransform>()->WorldRect().w, 120, 1e-3f);
}

// A vertical list: a 200x200 viewport at (100, 100) with 600 units of content and a button row.
struct ListScene : UiScene {
    // The UiScene base is complete before these initialisers run, so they can call its helpers.
    // Their order matters: content needs view, and both buttons need content.
    Entity& view = Widget({100, 100, 200, 200}, nullptr, "view");
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    Entity& content = Widget({0, 0, 200, 600}, &view, "content");
    Button& row = MakeButton("row", {0, 0, 200, 50}, &content);
    // Starts at y 600 in the view, well below the viewport's end at 300, so it can be reached only
    // by scrolling.
    Button& far = MakeButton("far", {0, 500, 200, 50}, &content);
    ListScene() {
        scroll.Content(&content);
        scroll.Horizontal(false);
    }
    // The content's top edge in y-down units. It is 100 at the start and -300 at the end, since
    // 600 units of content in a viewport of 200 leave 400 to scroll.
    float ContentTop() const { return content.GetComponent<RectTransform>()->ScreenRect().y; }
};

TEST(UiScrollRect, NormalisedPositionIsClampedAndMovesTheContent) {
    // Position 1 is the top and 0 the bottom, so the content's top is 100 - (1 - n) * 400: 0.5
    // gives -100. Values outside 0 to 1 are clamped, and NaN counts as 1.
    const std::pair<float, float> cases[] = {{1, 100},   {0, -300}, {0.5f, -100},
                                             {-2, -300}, {3, 100},  {NAN, 100}};
    for (auto [n, top] : cases) {
        SCOPED_TRACE(n);
        ListScene s;
        s.scroll.VerticalNormalizedPosition(n);
        EXPECT_NEAR(s.ContentTop(), top, 1e-3f);
        float expected = std::isnan(n) ? 1.0f : Clamp01(n);
        EXPECT_NEAR(s.scroll.VerticalNormalizedPosition(), expected, 1e-5f);
    }
}

TEST(UiScrollRect, DragScrollsWithinBoundsAndCancelsTheButtonPress) {
    ListScene s;
    s.Push(TouchPhase::Began, {150, 120});  // on the first row
    s.driver.Step();
    EXPECT_TRUE(s.row.IsPressed());
    s.Push(TouchPhase::Moved, {150, 115});  // under the threshold: still a press
    s.driver.Step();
    EXPECT_TRUE(s.row.IsPressed());
    s.Push(TouchPhase::Moved, {150, 20});  // 100 up: a drag
    s.driver.Step();
    EXPECT_FALSE(s.row.IsPressed());
    EXPECT_TRUE(s.scroll.IsDragging());
    // The finger went from 120 to 20, so the top moves from 100 to 0; the distance covered before
    // the drag began is not lost.
    EXPECT_NEAR(s.ContentTop(), 0, 1e-3f);   // the content follows the finger all the way
    s.Push(TouchPhase::Moved, {150, -900});  // far past the end: clamped
    s.Push(TouchPhase::Ended, {150, -900});
    s.driver.Step();
    EXPECT_NEAR(s.ContentTop(), -300, 1e-3f);
    EXPECT_NEAR(s.scroll.VerticalNormalizedPosition(), 0, 1e-5f);
    // The release ended a drag, so the row that was pressed first must not click.
    EXPECT_THAT(s.rec.events, IsEmpty());

    // Scrolled to the end, the far row is under the viewport and clickable; the first is not.
    s.Tap({150, 225});
    // With the content's top at -300, the far row spans y 200 to 250, which holds the tap at 225.
    EXPECT_THAT(s.rec.events, ElementsAre("far"));
    // The first row now lies at -300 to -250, outside the viewport, so it cannot be found although
    // it is still active.
    EXPECT_EQ(FindBoundControl(s.scene, "Test.row"), nullptr);
    EXPECT_EQ(FindBoundControl(s.scene, "Test.far"), &s.far);
}

TEST(UiScrollRect, WheelScrollsTheViewUnderItAndBarsFollow) {
    ListScene s;
    Entity& barEntity = s.Widget({300, 100, 20, 200}, nullptr, "bar");
    barEntity.AddComponent<Image>();
    auto& bar = barEntity.AddComponent<ScrollBar>();
    Entity& handle = s.scene.CreateEntity("handle", &barEntity);
    handle.AddComponent<RectTransform>().FillParent();
    bar.HandleRect(&handle);
    s.scroll.VerticalScrollBar(&barEntity);
    s.scroll.ScrollSensitivity(50);

    // Two wheel steps at a sensitivity of 50 move the content by 100, from 100 to 0.
    Input::Of(s.scene).PushWheel({150, 150}, 2);  // content up by 100
    Input::Of(s.scene).PushWheel({600, 600}, 2);  // not over the view: nothing
    s.driver.Step();
    EXPECT_NEAR(s.ContentTop(), 0, 1e-3f);
    // The bar counts like the normalised position, with 1 at the top: 1 - 100 / 400 = 0.75.
    EXPECT_NEAR(bar.Value(), 0.75f, 1e-5f);  // 100 of the 400 hidden units
    // The handle's size is the visible share of the content, 200 of 600.
    EXPECT_NEAR(bar.Size(), 1.0f / 3, 1e-5f);

    // Dragging the bar's handle to the bottom scrolls the view to the end.
    s.Push(TouchPhase::Began, {310, 200});
    // The bar ends at y 300, so this goes past it and the value stops at 0. The view must follow,
    // which shows that the link works in both directions.
    s.Push(TouchPhase::Moved, {310, 400});
    s.driver.Step();
    EXPECT_NEAR(bar.Value(), 0, 1e-5f);
    EXPECT_NEAR(s.ContentTop(), -300, 1e-3f);
}

// Three pages of 200 side by side in a 200-wide view, with a bar under them: let go, the bar
// leaves the pages on the nearest page, and each step of the wheel turns one page.
TEST(UiScrollRect, PagedViewRestsOnAPageAfterItsBarAndTheWheel) {
    UiScene s;
    Entity& view = s.Widget({100, 100, 200, 100}, nullptr, "view");
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    Entity& content = s.Widget({0, 0, 600, 100}, &view, "content");
    scroll.Content(&content);
    scroll.Vertical(false);
    scroll.Pages(3);
    Entity& barEntity = s.Widget({100, 220, 200, 20}, nullptr, "bar");
    barEntity.AddComponent<Image>();
    auto& bar = barEntity.AddComponent<ScrollBar>(ScrollBar::Direction::LeftToRight);
    Entity& handle = s.scene.CreateEntity("handle", &barEntity);
    handle.AddComponent<RectTransform>().FillParent();
    bar.HandleRect(&handle);
    scroll.HorizontalScrollBar(&barEntity);
    bar.OnValueChanged().Bind("Test.Bar", Ref<ScrollRect>(&scroll),
                              &ScrollRect::HorizontalNormalizedPosition);
    s.driver.Step();

    s.Push(TouchPhase::Began, {120, 230});  // the bar's left end: the handle jumps there
    s.Push(TouchPhase::Moved, {170, 230});  // to 0.3 of the way
    s.driver.Step();
    EXPECT_FALSE(scroll.IsSettling());
    const float held = scroll.HorizontalNormalizedPosition();
    EXPECT_GT(held, 0.2f);
    EXPECT_LT(held, 0.4f);
    s.Push(TouchPhase::Ended, {170, 230});
    s.driver.Step();
    EXPECT_TRUE(scroll.IsSettling());
    s.driver.RunFor(ScrollRect::kSettleSeconds + 0.05);
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0.5f);  // the middle page
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);

    Input::Of(s.scene).PushWheel({200, 150}, 1);  // one step toward the last page
    s.driver.RunFor(ScrollRect::kSettleSeconds + 0.05);
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 1);
    Input::Of(s.scene).PushWheel({200, 150}, -1);
    Input::Of(s.scene).PushWheel({200, 150}, -1);  // two steps back: the first page
    s.driver.RunFor(ScrollRect::kSettleSeconds + 0.05);
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0);

    // A position set from outside (a page marker) stands where it is set.
    scroll.HorizontalNormalizedPosition(0.3f);
    s.driver.RunFor(0.5);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.3f, 1e-5f);
}

TEST(UiBindings, SurviveInstantiateAndCallTheCopy) {
    UiScene s;
    Entity& tpl = s.scene.CreateTemplate("row");
    auto& counter = tpl.AddComponent<Counter>();
    auto& rt = tpl.AddComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{100, 100}, Vec2{0, 1});
    rt.AnchoredPosition({0, 0});
    tpl.AddComponent<Image>();
    auto& button = tpl.AddComponent<Button>();
    // Bound to a component of the template itself. Instantiate has to point the binding of each
    // copy at that copy's own Counter.
    button.OnClick().Bind("Counter.Hit", Ref<Counter>(&counter), &Counter::Hit);
    int free = 0;
    button.OnClick().Bind("Test.Free", [&] { ++free; });

    Entity& copy = s.scene.Instantiate(tpl, &s.root);
    Entity& other = s.scene.Instantiate(tpl, &s.root);
    // Both copies start at the same place, and the newer one would take the tap; moving it to x
    // 200 leaves the first copy alone at (50, 50).
    other.GetComponent<RectTransform>()->AnchoredPosition({200, 0});

    s.Tap({50, 50});
    EXPECT_EQ(copy.GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(other.GetComponent<Counter>()->hits, 0);
    // The template's own counter stays at 0: a tap on a copy must not reach back to it.
    EXPECT_EQ(counter.hits, 0);
    EXPECT_EQ(free, 1);  // a free function is shared by every copy
    EXPECT_THAT(copy.GetComponent<Button>()->OnClick().Names(),
                ElementsAre("Counter.Hit", "Test.Free"));
}

TEST(UiControls, FindBoundControlSkipsWhatCannotBePressed) {
    struct Case {
        const char* name;
        void (*arrange)(UiScene&, Button&);
        bool found;
    };
    const Case cases[] = {
        {"shown", [](UiScene&, Button&) {}, true},
        {"inactive", [](UiScene&, Button& b) { b.GetEntity().SetActive(false); }, false},
        {"not interactable", [](UiScene&, Button& b) { b.Interactable(false); }, false},
        {"component disabled", [](UiScene&, Button& b) { b.Enabled(false); }, false},
        {"transparent graphic",
         [](UiScene&, Button& b) { b.GetEntity().GetComponent<Image>()->Alpha(0); }, false},
        {"faded group",
         [](UiScene&, Button& b) { b.GetEntity().AddComponent<CanvasGroup>().Alpha(0); }, false},
        {"canvas disabled", [](UiScene& s, Button&) { s.canvas.Enabled(false); }, false},
        {"outside any canvas", [](UiScene&, Button& b) { b.GetEntity().SetParent(nullptr); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        Button& b = s.MakeButton("start", {0, 0, 100, 100});
        // A second binding beside the "Test.start" that MakeButton added, so one click records
        // "start" twice.
        b.OnClick().Bind("UI.StartGame", [&] { s.rec.Add("start"); });
        c.arrange(s, b);
        EXPECT_EQ(FindBoundControl(s.scene, "UI.StartGame"), c.found ? &b : nullptr);
        // PressBound must agree with FindBoundControl: it presses what can be found and returns
        // false otherwise. A press runs the whole click event, not just the binding it was looked
        // up by.
        EXPECT_EQ(PressBound(s.scene, "UI.StartGame"), c.found);
        EXPECT_EQ(s.rec.events.size(), c.found ? 2u : 0u);  // both bindings ran
    }
    // A button that can be pressed is still not found under a name it was never bound to.
    UiScene s;
    s.MakeButton("start", {0, 0, 100, 100});
    EXPECT_EQ(FindBoundControl(s.scene, "UI.Other"), nullptr);
}

TEST(UiControls, TopMostOfSeveralBoundControlsWins) {
    UiScene s;
    s.MakeButton("under", {0, 0, 100, 100}).OnClick().Bind("UI.Play", [] {});
    // Same rectangle and same binding, but created later, so it is on top; the lookup picks the
    // one a touch would hit.
    Button& over = s.MakeButton("over", {0, 0, 100, 100});
    over.OnClick().Bind("UI.Play", [] {});
    EXPECT_EQ(FindBoundControl(s.scene, "UI.Play"), &over);
}

TEST(UiInput, MakesOneEventSystemAndDropsBadEvents) {
    Scene scene;
    Input& input = Input::Of(scene);
    // The event system is there before the scene has any canvas, because Input makes it.
    Entity* es = input.EventSystemEntity().Get();
    ASSERT_NE(es, nullptr);
    EXPECT_NE(es->GetComponent<EventSystem>(), nullptr);
    // Neither asking for Input again nor adding a canvas may replace the event system or make a
    // second one.
    Input::Of(scene);
    scene.CreateEntity("canvas").AddComponent<Canvas>();
    EXPECT_EQ(input.EventSystemEntity().Get(), es);
    size_t count = 0;
    // Counts over the whole scene, since a duplicate would not show through EventSystemEntity().
    for (Entity* e : scene.AllEntities()) count += e->GetComponent<EventSystem>() ? 1 : 0;
    EXPECT_EQ(count, 1u);

    // A touch at NaN or an infinite wheel step is refused when pushed, so it never enters the
    // queue.
    input.PushTouch({TouchPhase::Began, {NAN, 3}, 0});
    input.PushWheel({1, 1}, INFINITY);
    EXPECT_EQ(input.PendingCount(), 0u);
    input.PushBack();
    // With no listener for it, the back key is still taken off the queue and does not wait for a
    // later frame.
    HeadlessDriver(scene).Step();
    EXPECT_EQ(input.PendingCount(), 0u);
}

}  // namespace
}  // namespace kes

namespace kes {
namespace {

// The keyboard's focus: a screen with a 3 x 2 grid of buttons (a, b, c above d, e, f), the
// middle one below marked as its main control.
struct FocusScene : UiScene {
    Entity& screen = Widget({0, 0, 720, 1280}, nullptr, "screen");
    Button& a = MakeButton("a", {40, 100, 160, 80}, &screen);
    Button& b = MakeButton("b", {280, 100, 160, 80}, &screen);
    Button& c = MakeButton("c", {520, 100, 160, 80}, &screen);
    Button& d = MakeButton("d", {40, 400, 160, 80}, &screen);
    Button& e = MakeButton("e", {280, 400, 160, 80}, &screen);
    Button& f = MakeButton("f", {520, 400, 160, 80}, &screen);
    FocusScene() { e.MainControl(true); }

    void Key(NavKey key, bool shift = false) {
        Input::Of(scene).PushKey(key, shift);
        driver.Step();
    }
    std::string Focused() {
        const Component* c = Focus::Of(scene).Focused();
        return c ? c->GetEntity().Name() : "";
    }
};

TEST(UiFocus, StartsOnTheMainControlAndArrowsAndTabMoveIt) {
    FocusScene s;
    // The first key shows where the focus is before it moves it.
    s.Key(NavKey::Left);
    EXPECT_EQ(s.Focused(), "e");
    struct Step {
        NavKey key;
        bool shift;
        const char* then;
    };
    const Step steps[] = {
        {NavKey::Left, false, "d"},  {NavKey::Left, false, "d"},  // nothing further left
        {NavKey::Up, false, "a"},    {NavKey::Right, false, "b"}, {NavKey::Down, false, "e"},
        {NavKey::Right, false, "f"}, {NavKey::Tab, false, "a"},  // Tab goes round
        {NavKey::Tab, false, "b"},   {NavKey::Tab, true, "a"},    {NavKey::Tab, true, "f"},
    };
    for (const Step& step : steps) {
        s.Key(step.key, step.shift);
        EXPECT_EQ(s.Focused(), step.then) << NameOf(step.key) << (step.shift ? " with Shift" : "");
    }
    // Return and Space press the focused control; nothing else is pressed.
    s.Key(NavKey::Return);
    s.Key(NavKey::Space);
    EXPECT_THAT(s.rec.events, ElementsAre("f", "f"));
}

TEST(UiFocus, HiddenAndCoveredControlsCannotTakeItAndADialogTakesItToItsMain) {
    FocusScene s;
    s.d.GetEntity().SetActive(false);
    s.b.Interactable(false);
    s.Key(NavKey::Left);
    EXPECT_EQ(s.Focused(), "e");
    s.Key(NavKey::Up);
    EXPECT_EQ(s.Focused(), "a") << "b cannot be pressed";

    // A dialog over the lower row with its own main control: the focus goes there, and the
    // covered row cannot be reached.
    Entity& dialog = s.Widget({0, 300, 720, 980}, nullptr, "dialog");
    dialog.AddComponent<Image>();
    Button& ok = s.MakeButton("ok", {280, 800, 160, 80}, &dialog);
    ok.MainControl(true);
    s.driver.Step();
    EXPECT_EQ(s.Focused(), "ok");
    std::vector<std::string> reachable;
    for (Component* c : Focus::Of(s.scene).Reachable()) reachable.push_back(c->GetEntity().Name());
    EXPECT_THAT(reachable, ElementsAre("a", "c", "ok"));
    // Closed: back to the screen's main control.
    dialog.SetActive(false);
    s.driver.Step();
    EXPECT_EQ(s.Focused(), "e");
    // The focused control pressed and gone: what stands in its place takes it (the shop's USE
    // where BUY was), not the next one marked main.
    s.Key(NavKey::Return);
    Button& instead = s.MakeButton("instead", {300, 410, 120, 60}, &s.screen);
    instead.GetEntity().SetActive(false);
    s.driver.Step();
    s.c.MainControl(true);
    instead.GetEntity().SetActive(true);
    s.e.GetEntity().SetActive(false);
    s.driver.Step();
    EXPECT_EQ(s.Focused(), "instead");
}

TEST(UiFocus, ADialogWithoutAMainControlStartsOnItsFirstInReadingOrder) {
    // The quit dialog's shape: a full backdrop covering the screen's controls (the highest of
    // them above the dialog's buttons), two buttons in one row, the right one a little higher;
    // the row's leftmost comes first, as in the order Tab walks.
    FocusScene s;
    Entity& dialog = s.Widget({0, 0, 720, 1280}, nullptr, "dialog");
    dialog.AddComponent<Image>();
    s.MakeButton("cancel", {100, 700, 200, 80}, &dialog);
    s.MakeButton("quit", {420, 690, 200, 80}, &dialog);
    s.Key(NavKey::Left);
    EXPECT_EQ(s.Focused(), "cancel");
    ASSERT_FALSE(Focus::Of(s.scene).Reachable().empty());
    EXPECT_EQ(Focus::Of(s.scene).Reachable().front()->GetEntity().Name(), "cancel");
    // Tab goes on from there in the same order.
    s.Key(NavKey::Tab);
    EXPECT_EQ(s.Focused(), "quit");
}

TEST(UiFocus, ReachesEntriesScrolledAwayAndScrollsThemIntoView) {
    ListScene s;
    Input::Of(s.scene).PushKey(NavKey::Down);
    s.driver.Step();
    EXPECT_EQ(Focus::Of(s.scene).Focused(), &s.row);
    Input::Of(s.scene).PushKey(NavKey::Down);
    s.driver.Step();
    EXPECT_EQ(Focus::Of(s.scene).Focused(), &s.far);
    // The far row's bottom now meets the viewport's bottom.
    EXPECT_NEAR(s.far.GetEntity().GetComponent<RectTransform>()->ScreenRect().y, 250, 1e-3f);
}

TEST(UiFocus, ARoundsPressTapsAndAPointerHidesTheRing) {
    UiScene s;
    s.MakeTapArea();
    Button& use = s.MakeButton("use", {520, 1100, 160, 80});
    use.MainControl(true);
    constexpr Color kRing{0, 1, 1, 1};
    Focus::Of(s.scene).RingColors(Color::Black(), kRing);
    auto ringQuads = [&] {
        DrawList list;
        s.canvas.Draw(list);
        size_t n = 0;
        for (const DrawItem& item : list.Items()) n += !item.isText && item.quad.tint == kRing;
        return n;
    };
    const size_t plain = ringQuads();
    // The game screen is the main control of a round: a press taps, and nothing is ringed.
    Input::Of(s.scene).PushKey(NavKey::Space);
    s.driver.Step();
    EXPECT_THAT(s.rec.events, ElementsAre("tap"));
    EXPECT_EQ(Focus::Of(s.scene).Focused(), nullptr);
    EXPECT_EQ(ringQuads(), plain);
    // The round's own control is reached by moving, and then pressed; the ring shows on it.
    Input::Of(s.scene).PushPad(PadButton::DpadDown);
    Input::Of(s.scene).PushPad(PadButton::A);
    s.driver.Step();
    EXPECT_THAT(s.rec.events, ElementsAre("tap", "use"));
    EXPECT_GT(ringQuads(), plain);
    // Taps, then a screen comes up by itself (the game over): a press at once is one more tap
    // and presses nothing; a moment later it presses.
    use.GetEntity().SetActive(false);  // the offer closes once used: the game screen again
    s.driver.RunFor(PressGuard::kSeconds);
    Input::Of(s.scene).PushKey(NavKey::Space);
    s.driver.Step();
    Entity& over = s.Widget({0, 0, 720, 1280}, nullptr, "over");
    over.AddComponent<Image>();
    s.MakeButton("again", {280, 600, 160, 80}, &over).MainControl(true);
    s.driver.Step();
    Input::Of(s.scene).PushKey(NavKey::Return);
    s.driver.Step();
    EXPECT_THAT(s.rec.events, ElementsAre("tap", "use", "tap"));
    s.driver.RunFor(PressGuard::kSeconds);
    Input::Of(s.scene).PushKey(NavKey::Return);
    s.driver.Step();
    EXPECT_THAT(s.rec.events, ElementsAre("tap", "use", "tap", "again"));
    over.SetActive(false);
    use.GetEntity().SetActive(true);
    s.driver.Step();
    // A touch hides the ring and changes nothing else; the next key shows it again.
    s.Tap({100, 100});
    EXPECT_EQ(ringQuads(), plain);
    Input::Of(s.scene).PushKey(NavKey::Tab);
    s.driver.Step();
    EXPECT_GT(ringQuads(), plain);
    EXPECT_EQ(Focus::Of(s.scene).Focused(), &use);
}

}  // namespace
}  // namespace kes
