// What the frame loop redraws: nothing when nothing visible changed, only around what moved,
// came or went, and everything when the output itself changed.
#include "platform/sdl/frame_diff.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/picture.h"

namespace kes {
namespace {

// Canvas quads are in reference units; at 720x1280 output they land 1:1 in pixels.
DrawQuad Box(const Picture* picture, float x, float y, float size, float alpha = 1) {
    DrawQuad q;
    q.picture = picture;
    q.tint = Color{1, 1, 1, alpha};
    q.corners[0] = {x, y}, q.corners[1] = {x + size, y}, q.corners[2] = {x + size, y + size};
    q.corners[3] = {x, y + size};
    return q;
}

struct Rig {
    Picture dot{4, 4, "dot"};
    FrameDiff diff;
    FrameProjector projector{kReferenceWidth, kReferenceHeight, CameraView{}};

    // Twenty dots in a row, 30 units apart, the one at `moved` shifted by dx, and one extra
    // inserted after index `extra` when it is not negative.
    DrawList Dots(int moved = -1, float dx = 0, int extra = -1, float alpha = 1) {
        DrawList list;
        for (int i = 0; i < 20; ++i) {
            list.AddQuad(DrawSpace::Canvas, 0, 0,
                         Box(&dot, 10.0f + 30 * i + (i == moved ? dx : 0), 100, 8, alpha));
            if (i == extra)
                list.AddQuad(DrawSpace::Canvas, 0, 0, Box(&dot, 15.0f + 30 * i, 600, 8));
        }
        list.Sort();
        return list;
    }
    FrameChange Compare(const DrawList& list) { return diff.Compare(list, projector); }
};

bool Inside(const FrameChange& c, int x, int y) {
    for (const ClipRect& r : c.damage)
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
}

TEST(FrameDiffTest, SameFrameDrawsNothingAndAMovedItemOnlyItsWay) {
    Rig rig;
    EXPECT_TRUE(rig.Compare(rig.Dots()).full) << "nothing on screen yet";
    EXPECT_TRUE(rig.Compare(rig.Dots()).Unchanged());
    FrameChange moved = rig.Compare(rig.Dots(3, 5));
    ASSERT_FALSE(moved.full);
    ASSERT_EQ(moved.damage.size(), 1u);
    EXPECT_TRUE(Inside(moved, 100 + 1, 104)) << "where it was";
    EXPECT_TRUE(Inside(moved, 105 + 7, 104)) << "where it is";
    EXPECT_FALSE(Inside(moved, 10, 104)) << "a dot that stayed";
    EXPECT_NEAR(moved.motion, 5, 1e-3);
    EXPECT_TRUE(rig.Compare(rig.Dots(3, 5)).Unchanged());
}

// Motion counts where it can be seen: an item sweeping beyond the bottom of the view does not
// keep the loop at the full rate, one that crosses the edge does.
TEST(FrameDiffTest, MotionWhollyOutsideTheOutputDoesNotCount) {
    Rig rig;
    auto at = [&](float x, float y) {
        DrawList list;
        list.AddQuad(DrawSpace::Canvas, 0, 0, Box(&rig.dot, 10, 100, 8));
        list.AddQuad(DrawSpace::Canvas, 0, 0, Box(&rig.dot, x, y, 40));
        list.Sort();
        return list;
    };
    rig.Compare(at(100, 1400));
    FrameChange below = rig.Compare(at(110, 1400));
    EXPECT_TRUE(below.Unchanged());
    EXPECT_EQ(below.motion, 0);
    FrameChange crossing = rig.Compare(at(120, 1260));
    EXPECT_NEAR(crossing.motion, 140.4f, 1);
    EXPECT_TRUE(Inside(crossing, 130, 1270));
}

TEST(FrameDiffTest, ChangesTooSmallToSeeWaitUntilTheyAddUp) {
    Rig rig;
    rig.Compare(rig.Dots());
    // A fade of 1/255 a frame, or a drift of a tenth of a pixel, shows nothing at first.
    EXPECT_TRUE(rig.Compare(rig.Dots(-1, 0, -1, 254.0f / 255)).Unchanged());
    EXPECT_TRUE(rig.Compare(rig.Dots(4, 0.1f)).Unchanged());
    FrameChange faded = rig.Compare(rig.Dots(-1, 0, -1, 252.0f / 255));
    EXPECT_FALSE(faded.Unchanged()) << "three steps from what was drawn";
    FrameChange drifted = rig.Compare(rig.Dots(4, 0.6f, -1, 252.0f / 255));
    EXPECT_TRUE(Inside(drifted, 130, 104));
}

TEST(FrameDiffTest, AnItemThatComesOrGoesDamagesOnlyItsPlace) {
    Rig rig;
    rig.Compare(rig.Dots());
    FrameChange came = rig.Compare(rig.Dots(-1, 0, 7));
    ASSERT_FALSE(came.full);
    EXPECT_TRUE(Inside(came, 15 + 30 * 7 + 4, 604));
    EXPECT_FALSE(Inside(came, 10 + 30 * 12 + 4, 104)) << "the dots after it are the same";
    FrameChange went = rig.Compare(rig.Dots());
    EXPECT_TRUE(Inside(went, 15 + 30 * 7 + 4, 604));
    EXPECT_FALSE(Inside(went, 10 + 30 * 12 + 4, 104));
}

// What moves partly under an opaque plate drawn after it is damaged only outside the plate;
// what is drawn over the plate, or under a see-through one, is damaged whole.
TEST(FrameDiffTest, DamageUnderAnOpaquePlateIsCutAroundIt) {
    Rig rig;
    Picture plate(2, 2, "plate");
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) plate.SetPixel(x, y, Color{0.2f, 0.3f, 0.6f, 1});
    auto scene = [&](float haloSize, int haloLayer, float plateAlpha) {
        DrawList list;
        // A halo centred at (600, 700) at the plate's lower right corner (plate: 100..620 x
        // 200..700).
        list.AddQuad(DrawSpace::Canvas, haloLayer, 0,
                     Box(&rig.dot, 600 - haloSize / 2, 700 - haloSize / 2, haloSize));
        list.AddQuad(DrawSpace::Canvas, 1, 0, [&] {
            DrawQuad q = Box(&plate, 100, 200, 520, plateAlpha);
            q.corners[2] = {620, 700}, q.corners[3] = {100, 700};
            return q;
        }());
        list.Sort();
        return list;
    };
    struct Case {
        const char* what;
        int haloLayer;
        float plateAlpha;
        bool insideDamaged;
    };
    for (const Case& c : {Case{"under the plate", 0, 1, false}, Case{"over the plate", 2, 1, true},
                          Case{"under a see-through plate", 0, 0.9f, true}}) {
        rig.diff.Reset();
        rig.Compare(scene(100, c.haloLayer, c.plateAlpha));
        FrameChange grown = rig.Compare(scene(120, c.haloLayer, c.plateAlpha));
        ASSERT_FALSE(grown.full) << c.what;
        EXPECT_TRUE(Inside(grown, 655, 755)) << c.what << ": outside the plate";
        EXPECT_TRUE(Inside(grown, 600, 755)) << c.what << ": below the plate";
        EXPECT_TRUE(Inside(grown, 655, 690)) << c.what << ": beside the plate";
        EXPECT_EQ(Inside(grown, 560, 660), c.insideDamaged) << c.what << ": inside the plate";
    }
}

TEST(FrameDiffTest, AnotherOutputOrMostOfItChangingIsDrawnWhole) {
    Rig rig;
    rig.Compare(rig.Dots());
    FrameProjector wide(1280, 720, CameraView{});
    EXPECT_TRUE(rig.diff.Compare(rig.Dots(), wide).full);
    EXPECT_TRUE(rig.diff.Compare(rig.Dots(), wide).Unchanged());
    rig.diff.Reset();
    EXPECT_TRUE(rig.diff.Compare(rig.Dots(), wide).full) << "after Reset";

    Picture backdrop(2, 2, "backdrop");
    auto scene = [&](float y) {
        DrawList list;
        list.AddQuad(DrawSpace::Canvas, 0, 0, Box(&backdrop, 0, y, 1280));
        list.Sort();
        return list;
    };
    rig.Compare(scene(0));
    EXPECT_TRUE(rig.Compare(scene(3)).full) << "a backdrop moved";
    // Many small changes all over become a few grid cells, not hundreds of rectangles.
    DrawList before, after;
    for (int i = 0; i < 200; ++i) {
        float x = static_cast<float>((i * 97) % 700), y = static_cast<float>((i * 61) % 1260);
        before.AddQuad(DrawSpace::Canvas, 0, 0, Box(&rig.dot, x, y, 4, 0.5f));
        after.AddQuad(DrawSpace::Canvas, 0, 0, Box(&rig.dot, x, y, 4, 0.2f));
    }
    before.Sort(), after.Sort();
    rig.Compare(before);
    FrameChange spread = rig.Compare(after);
    EXPECT_LE(spread.damage.size(), FrameDiff::kMaxRects);
    EXPECT_TRUE(spread.full || !spread.damage.empty());
}

}  // namespace
}  // namespace kes
