// A long planets list keeps the cards far out of view asleep: dragged through by a finger, every
// card shows what a list that never slept shows the first frame it is in view, and a woken card
// collects and upgrades like any other.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "planets/planet_fixture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace kes::test {
namespace {

constexpr int kPlanets = 60;  // a card a row: about 28 views' length

class LongListTest : public PlanetFixture {
public:
    // A second list, the one that never sleeps, is played beside the fixture's own.
    using PlanetFixture::Entry;
    void TestBody() override {}

    // Planets of every level, their periods at every stage (over ones ring with the halo).
    void OwnMany() {
        for (int n = 1; n <= kPlanets; ++n) {
            // A period not over ends hours ahead: none ends while the list is dragged.
            const int64_t ago = n % 3 == 2 ? 2 * kDay : (n * 1543) % (kDay - 3 * kHour);
            Own(n, "U" + std::to_string(100 + n) + "F-" + std::to_string(n), n % 7, n % 4,
                n % 4 ? StartedAgo(ago) : "");
        }
    }
    ScrollRect& scroll() { return *sprava().cil->Parent()->GetComponent<ScrollRect>(); }
    RectF ViewRect() { return RectTransform::FrameOf(*sprava().cil->Parent()).Rect(); }
    static bool Meet(const RectF& a, const RectF& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // What each card in view shows: its amount, its bar and the halo's ring.
    std::string InView() {
        const RectF view = ViewRect();
        std::string out;
        for (int n = 1; n <= kPlanets; ++n) {
            Planeta* p = Entry(n);
            if (!p || !Meet(RectTransform::FrameOf(p->GetEntity()).Rect(), view)) continue;
            if (!p->GetEntity().ActiveInHierarchy()) {
                out += std::to_string(n) + " asleep in view\n";
                continue;
            }
            const Entity& halo = p->upozornit->GetEntity();
            char ring[64];
            std::snprintf(ring, sizeof ring, "%.4f %.4f %.4f", Fill(n),
                          halo.GetComponent<Image>()->GetColor().a, halo.LocalScale().x);
            out += std::to_string(n) + " '" + Shown(n) + "' " + ring + "\n";
        }
        return out;
    }
    // A finger drags the list by `rise` view units a frame for `frames` frames, then lets go;
    // what was in view each frame.
    void Drag(float rise, int frames, std::vector<std::string>& seen) {
        const RectF view = CanvasToScreen(ViewRect());
        Vec2 at{view.x + view.w / 2, rise > 0 ? view.y + view.h - 10 : view.y + 10};
        Input& input = Input::Of(scene);
        input.PushTouch({TouchPhase::Began, at, 0});
        driver.Step();
        for (int f = 0; f < frames; ++f) {
            at.y -= rise;
            input.PushTouch({TouchPhase::Moved, at, 0});
            clock.Advance(7);  // what has accrued moves on while a card sleeps
            driver.Step();
            seen.push_back(InView());
        }
        input.PushTouch({TouchPhase::Ended, at, 0});
        driver.Step();
        seen.push_back(InView());
    }
    // Down to the end of the list in short strokes, slow and quick, and flicks longer than a
    // view in a frame; back up in a fling a frame.
    std::vector<std::string> DragThrough(bool sleep) {
        OwnMany();
        Build();
        scroll().SleepFarContent(sleep);
        OpenPlanets();
        std::vector<std::string> seen{InView()};
        for (int stroke = 0; stroke < 60 && scroll().VerticalNormalizedPosition() > 0; ++stroke) {
            if (stroke % 5 == 4)
                Drag(1100, 1, seen);  // further in a frame than the cards kept awake reach
            else
                Drag(stroke % 3 ? 170 : 40, 4, seen);
        }
        EXPECT_EQ(scroll().VerticalNormalizedPosition(), 0) << "the list's end is reached";
        for (int stroke = 0; stroke < 14; ++stroke) Drag(-700, 1, seen);
        return seen;
    }
};

TEST_F(LongListTest, EveryCardShowsRightTheFirstFrameADraggingFingerBringsItIntoView) {
    LongListTest awake;
    const std::vector<std::string> asleep = DragThrough(true);
    const std::vector<std::string> never = awake.DragThrough(false);
    ASSERT_EQ(asleep.size(), never.size());
    for (size_t f = 0; f < asleep.size(); ++f) EXPECT_EQ(asleep[f], never[f]) << "frame " << f;
    // Half way back up, both ends of the list sleep.
    EXPECT_FALSE(Entry(1)->GetEntity().ActiveSelf());
    EXPECT_FALSE(Entry(kPlanets)->GetEntity().ActiveSelf());
}

// A card asleep at the end of the list is woken by the finger, then collects its period and,
// at level 0, opens the dialog whose upgrade starts its first period.
TEST_F(LongListTest, AWokenCardCollectsAndUpgrades) {
    store.SetInt("stars", 50);
    OwnMany();
    Build();
    OpenPlanets();
    const int full = kPlanets - 1;  // level 3, its period over: 216 to collect
    const int fresh = kPlanets;     // level 0
    ASSERT_FALSE(TapPlanet(full)) << "asleep, out of view";
    std::vector<std::string> seen;
    while (scroll().VerticalNormalizedPosition() > 0) Drag(300, 2, seen);
    const float xp = store.GetFloat("XPcka");
    ASSERT_EQ(Shown(full), "216 / 216");
    const std::string restarted = FormatDateTime(clock.Now().AddSeconds(kDay));
    ASSERT_TRUE(TapPlanet(full));
    driver.RunFor(1);
    EXPECT_FLOAT_EQ(store.GetFloat("XPcka"), xp + 216);
    EXPECT_EQ(Shown(full), "0 / 216");
    EXPECT_EQ(store.GetString("dobaVyrobyU159F-59"), restarted);

    ASSERT_TRUE(TapPlanet(fresh));
    ASSERT_TRUE(DialogShows());
    driver.RunFor(0.5);  // past the guard against the second half of a double tap
    ASSERT_TRUE(Touch("SpravaPlanet.Upgrade"));
    EXPECT_EQ(store.GetInt("U160F-60l"), 1);
    ASSERT_TRUE(Touch("SpravaPlanet.Close"));
    clock.Advance(12 * 3600);
    driver.Step();
    EXPECT_EQ(Shown(fresh), "36 / 72");
}

}  // namespace
}  // namespace kes::test
