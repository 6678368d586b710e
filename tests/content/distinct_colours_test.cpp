// Every eye tells apart what the player must tell apart: the hazards (obstacles, enemy ships and
// their shots) and the stars against the course's backgrounds, an affordable price against a
// refused one, and a switch on against off, each at 3:1 at least for normal vision and for full
// protanopia, deuteranopia and tritanopia. Everything is measured on the pictures the game
// draws: a shape's outline as drawn against what is drawn behind it, two looks of one control
// pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fight/enemy_ship.h"
#include "fight/power_up_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "progress/cenovka.h"
#include "services/gdpr.h"
#include "support/colour_vision.h"
#include "support/drawn_frame.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"
#include "support/ghost_pilot.h"
#include "support/side_screen_fixture.h"
#include "workshop/vyzkum.h"

namespace kes {
namespace {

using test::Vision;

constexpr float kShapeContrast = 3.0f;
// The outline is the outer few pixels of what a shape draws opaque (its rim, as the eye meets
// it against the background); at least this share of them must stand out at 3:1, so a pixel
// where two shapes cross or a spark passes behind does not decide.
constexpr int kOutlineBand = 3;
constexpr float kOutlineShare = 0.9f;
// A shape showing less outline than this is mostly out of the view; it is met again later.
constexpr size_t kFewestPixels = 40;

// The share of the outline's pixels at 3:1 or more against what is drawn behind them.
float OutlineShare(const test::Layer& shape, const test::DrawnFrame& behind,
                   const std::vector<std::pair<int, int>>& outline, Vision v) {
    size_t apart = 0;
    for (auto [x, y] : outline)
        apart += test::ContrastRatio(shape.At(x, y), behind.At(x, y), v) >= kShapeContrast;
    return static_cast<float>(apart) / static_cast<float>(outline.size());
}

class DistinctColoursTest : public test::GameFixture {
protected:
    struct Worst {
        float share = 1;
        std::string where;
    };
    // For every kind of shape and vision, the worst outline seen.
    std::map<std::string, std::map<Vision, Worst>> worst;

    // Measures each shape on its own against what is drawn behind it (what comes earlier in
    // the frame, the other shapes left out), where nothing drawn in front of it covers it.
    void Measure(const std::vector<std::pair<std::string, const Entity*>>& shapes) {
        const DrawList all = test::SceneItems(scene);
        const CameraView view = test::ViewOf(scene);
        const Color clear = test::BackgroundOf(scene);
        const test::DrawnFrame seen(all, view, clear);
        DrawList removed;
        std::vector<DrawList> items;
        for (const auto& shape : shapes) {
            items.push_back(test::ItemsOf(*shape.second));
            for (const DrawItem& i : items.back().Items()) test::Append(removed, i);
        }
        std::map<std::string, test::DrawnFrame> behind;
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (items[i].Size() == 0) continue;
            const std::string& kind = shapes[i].first;
            if (!behind.count(kind))
                behind.emplace(kind,
                               test::DrawnFrame(test::Without(test::Before(all, items[i]), removed),
                                                view, clear));
            const test::DrawnFrame& back = behind.at(kind);
            const test::Layer shape(items[i], view);
            std::vector<std::pair<int, int>> outline;
            for (auto p : shape.Outline(kOutlineBand))
                if (test::Near(seen.At(p.first, p.second), shape.At(p.first, p.second)))
                    outline.push_back(p);
            if (outline.size() < kFewestPixels) continue;
            const auto [x, y] = outline[outline.size() / 2];
            for (Vision v : test::kVisions) {
                const float share = OutlineShare(shape, back, outline, v);
                Worst& w = worst[kind][v];
                if (share >= w.share) continue;
                char where[160];
                const Color bg = back.At(x, y);
                std::snprintf(where, sizeof where, "at score %d, over (%d, %d, %d) near (%d, %d)",
                              score().GetScore(), static_cast<int>(bg.r * 255),
                              static_cast<int>(bg.g * 255), static_cast<int>(bg.b * 255), x, y);
                w = {share, where};
            }
        }
    }
};

TEST_F(DistinctColoursTest, HazardsAndStarsStandOutOnEveryBackgroundOfTheCourse) {
    test::PastFirstLaunch(store);
    store.SetInt("PocetEMP", 1000);
    BuildAndStart();
    test::DefuseCourse(generator());
    auto& power = *rocket().GetComponent<PowerUpSystem>();
    Entity* shotTemplate = nullptr;
    if (Entity* ship = generator().enemyShip.Get())
        for (EnemyShip* s : ship->GetComponentsInChildren<EnemyShip>(true))
            shotTemplate = s->projektil.Get();
    ASSERT_NE(shotTemplate, nullptr);
    std::set<int> colours;
    int frames = 0, fighting = 0;
    constexpr int kStages = 60, kMaxFrames = 60 * 60 * 10;
    while (score().GetScore() < kStages && frames < kMaxFrames) {
        // The ships are looked at a second into each fight, before the EMP ends it.
        fighting = Count("EnemyShip") > 0 ? fighting + 1 : 0;
        if (fighting == 0 || fighting > 60) test::GhostTap(udalosti(), power);
        driver.Step();
        ++frames;
        if (frames % 40 != 0 && fighting != 50) continue;
        colours.insert(bg().indexBarvy);
        std::vector<std::pair<std::string, const Entity*>> shapes;
        for (Entity* e : scene.FindAllWithTag("Defused")) shapes.emplace_back("obstacle", e);
        for (Entity* e : scene.FindAllWithTag("Star")) shapes.emplace_back("star", e);
        std::vector<Entity*> shots;
        for (Entity* e : scene.FindAllWithTag("EnemyShip")) {
            shapes.emplace_back("enemy ship", e);
            // The ships' shot, placed between the ship and the rocket as it would fly.
            const Vec3 at = (e->Position() + rocket().Position()) * 0.5f;
            shots.push_back(&scene.Instantiate(*shotTemplate, at));
            shapes.emplace_back("enemy shot", shots.back());
        }
        Measure(shapes);
        for (Entity* s : shots) scene.Destroy(*s);
    }
    ASSERT_GE(score().GetScore(), kStages) << "the run got stuck";
    EXPECT_EQ(colours.size(), bg().barvy.size()) << "every background colour was met";
    for (const char* kind : {"obstacle", "star", "enemy ship", "enemy shot"}) {
        ASSERT_TRUE(worst.count(kind)) << kind << " never seen";
        for (Vision v : test::kVisions) {
            const Worst& w = worst[kind][v];
            EXPECT_GE(w.share, kOutlineShare)
                << kind << " for " << test::VisionName(v) << ": only " << w.share * 100
                << " % of its outline at 3:1, " << w.where;
        }
    }
}

// Two looks of one control are told apart when what changes between them is a shape at 3:1, not
// only a tint. A switch (a picture): at least this share of the pixels that change at all
// change by 3:1 or more. A price (a text): the pixels that change by 3:1 or more reach across
// it, two or more in nearly every column its ink spans, as a line through it or its digits
// recoloured whole would.
constexpr float kNoticed = 1.1f;
constexpr float kApartShare = 0.25f;
constexpr float kAcrossShare = 0.8f;

struct Apart {
    float share = 0;  // of the pixels (or columns) looked at, those that pass
    size_t looked = 0;
};

Apart Compare(const test::DrawnFrame& a, const test::DrawnFrame& b,
              const std::vector<std::pair<int, int>>& pixels, Vision v) {
    size_t looked = 0, apart = 0;
    for (auto [x, y] : pixels) {
        const float ratio = test::ContrastRatio(a.At(x, y), b.At(x, y), v);
        if (ratio < kNoticed) continue;
        ++looked;
        apart += ratio >= kShapeContrast;
    }
    return {looked ? static_cast<float>(apart) / static_cast<float>(looked) : 0, looked};
}

// The share of the ink's columns (its left to right extent) with two or more of its pixels
// changed by 3:1.
Apart CompareAcross(const test::DrawnFrame& a, const test::DrawnFrame& b,
                    const std::vector<std::pair<int, int>>& ink, Vision v) {
    std::map<int, int> changed;
    int left = kReferenceWidth, right = -1;
    for (auto [x, y] : ink) {
        left = std::min(left, x), right = std::max(right, x);
        if (test::ContrastRatio(a.At(x, y), b.At(x, y), v) >= kShapeContrast) ++changed[x];
    }
    if (right < left) return {};
    int columns = 0;
    for (int x = left; x <= right; ++x) columns += changed[x] >= 2;
    const int span = right - left + 1;
    return {static_cast<float>(columns) / static_cast<float>(span), static_cast<size_t>(span)};
}

std::vector<std::pair<int, int>> PixelsOf(RectF r) {
    std::vector<std::pair<int, int>> out;
    for (int y = std::max(0, static_cast<int>(r.y));
         y < std::min(kReferenceHeight, static_cast<int>(r.y + r.h)); ++y)
        for (int x = std::max(0, static_cast<int>(r.x));
             x < std::min(kReferenceWidth, static_cast<int>(r.x + r.w)); ++x)
            out.emplace_back(x, y);
    return out;
}

// The texts drawn with their box's centre in r (reference units, y down); a canvas in camera
// mode draws its texts in the world.
DrawList TextsIn(const DrawList& all, RectF r, const CameraView& view) {
    DrawList out;
    for (const DrawItem& i : all.Items()) {
        if (!i.isText) continue;
        const RectF b = i.text.box;
        Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
        if (i.space == DrawSpace::World)
            c = view.WorldToScreen(
                c, {static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)});
        if (c.x >= r.x && c.x <= r.x + r.w && c.y >= r.y && c.y <= r.y + r.h) test::Append(out, i);
    }
    out.Sort();
    return out;
}

class TwoLooksTest : public test::SideScreenFixture {
protected:
    void SetUp() override { Build(); }
    test::DrawnFrame Frame() {
        return test::DrawnFrame(test::SceneItems(scene), test::ViewOf(scene),
                                test::BackgroundOf(scene));
    }
    // The rectangle the entity is shown in (reference units, y down); empty when not shown.
    RectF ShownRect(const Entity& target) {
        RectF found{0, 0, 0, 0};
        CanvasWalker walker;
        for (Canvas* canvas : UiSystem::Of(scene).CanvasesTopFirst())
            walker.Walk(canvas->GetEntity(), [&](const UiNode& node) {
                if (node.entity == &target) found = CanvasToScreen(node.frame.Rect());
            });
        return found;
    }
    // Every vision tells the two looks apart at those pixels: a text's ink (across it) or a
    // picture's rectangle.
    void ExpectApart(const test::DrawnFrame& a, const test::DrawnFrame& b,
                     const std::vector<std::pair<int, int>>& pixels, bool text,
                     const std::string& what) {
        ASSERT_FALSE(pixels.empty()) << what << " is not shown";
        for (Vision v : test::kVisions) {
            const Apart d = text ? CompareAcross(a, b, pixels, v) : Compare(a, b, pixels, v);
            const float least = text ? kAcrossShare : kApartShare;
            EXPECT_GE(d.share, least)
                << what << " for " << test::VisionName(v) << ": " << d.share * 100 << " % of "
                << d.looked << (text ? " columns" : " changed pixels") << " change by 3:1";
        }
    }
    // Each switch as the finger turns it over.
    void ExpectSwitchesApart(
        const std::vector<std::pair<std::string, const Component*>>& switches) {
        for (const auto& [name, c] : switches) {
            ASSERT_NE(c, nullptr) << name;
            const RectF r = ShownRect(c->GetEntity());
            const test::DrawnFrame before = Frame();
            const std::optional<Vec2> at = TouchPoint(*c);
            ASSERT_TRUE(at) << name;
            test::TouchAt(scene, *at);
            driver.RunFor(0.5);
            ExpectApart(before, Frame(), PixelsOf(r), false, name);
        }
    }
};

TEST_F(TwoLooksTest, ARefusedPriceIsToldFromAnAffordableOneOnEveryPlate) {
    // The laboratory's dark cards, the materializer's chip, the gold plates of the shop.
    for (const char* screen : {"UI.Laboratory", "Vyzkum.Materializer", "UI.ShopButton"}) {
        SCOPED_TRACE(screen);
        if (std::string(screen) == "UI.ShopButton") {
            Open("Vyzkum.Lab");
            Open("UI.CloseLaboratory");
        }
        Open(screen);
        if (Shows(game.manager->GetComponent<Vyzkum>()->materializerList)) Back();
        std::vector<std::pair<Cenovka*, RectF>> prices;
        CanvasWalker walker;
        for (Canvas* canvas : UiSystem::Of(scene).CanvasesTopFirst())
            walker.Walk(canvas->GetEntity(), [&](const UiNode& node) {
                auto* tag = node.entity->GetComponent<Cenovka>();
                const RectF r = CanvasToScreen(node.frame.Rect());
                if (tag && r.x >= 0 && r.x + r.w <= kReferenceWidth) prices.emplace_back(tag, r);
            });
        int measured = 0;
        for (const auto& price : prices) {
            Cenovka* tag = price.first;
            const RectF r = price.second;
            // The text's ink in either look.
            std::set<std::pair<int, int>> ink;
            auto look = [&](int balance) {
                Set(store, tag->zustatek, balance);
                driver.Step(2);
                const DrawList all = test::SceneItems(scene);
                for (auto p : test::Layer(TextsIn(all, r, test::ViewOf(scene)), test::ViewOf(scene))
                                  .Opaque(0.5f))
                    ink.insert(p);
                return test::DrawnFrame(all, test::ViewOf(scene), test::BackgroundOf(scene));
            };
            const test::DrawnFrame affordable = look(1000000), refused = look(0);
            if (ink.empty()) continue;  // on a page of the shop scrolled away
            ++measured;
            ExpectApart(affordable, refused, {ink.begin(), ink.end()}, true,
                        std::string(screen) + " " + UiPath(tag->GetEntity()));
        }
        EXPECT_GT(measured, 0) << "no price shown";
    }
}

TEST_F(TwoLooksTest, ASwitchOnIsToldFromOff) {
    Open("Nastaveni.Otevrit");
    std::vector<std::pair<std::string, const Component*>> drawer;
    for (const char* name : {"Nastaveni.Zvuk", "Nastaveni.Vibrace", "Nastaveni.Hudba"})
        drawer.emplace_back(name, FindBoundControl(scene, name));
    ExpectSwitchesApart(drawer);
    Open("UI.OtevritDialogPerzonalizace");
    const GDPR& gdpr = *game.manager->GetComponent<GDPR>();
    ExpectSwitchesApart(
        {{"consent: ads", gdpr.ads.Get()}, {"consent: statistics", gdpr.support.Get()}});
    Back();
    driver.RunFor(0.5);
    if (!Reachable("UI.Laboratory")) Back();
    driver.RunFor(0.5);
    Open("UI.Laboratory");
    Open("Vyzkum.Materializer");
    const Vyzkum& lab = *game.manager->GetComponent<Vyzkum>();
    if (!Shows(lab.materializerList)) Open("UI.MaterializatorList");
    ExpectSwitchesApart({{"materializer list: by itself", lab.zobrazitZnovu.Get()}});
}

}  // namespace
}  // namespace kes
