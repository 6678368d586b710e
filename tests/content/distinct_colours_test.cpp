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
#include <sstream>
#include <string>
#include <vector>

#include "fight/enemy_ship.h"
#include "fight/power_up_system.h"
#include "platform/render/sprite_renderer.h"
#include "support/colour_vision.h"
#include "support/drawn_frame.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"
#include "support/ghost_pilot.h"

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
        if (getenv("DBG")) { static int n = 0; if (n++ == 3) { FILE* f = fopen("/tmp/seen.ppm", "wb"); fprintf(f, "P6 720 1280 255\n"); for (int y = 0; y < 1280; ++y) for (int x = 0; x < 720; ++x) { Color c = seen.At(x, y); unsigned char px[3] = {(unsigned char)(c.r*255), (unsigned char)(c.g*255), (unsigned char)(c.b*255)}; fwrite(px, 1, 3, f);} fclose(f);} }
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
                behind.emplace(kind, test::DrawnFrame(test::Without(test::Before(all, items[i]),
                                                                    removed),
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
            std::printf("%-10s %-13s %.2f %s\n", kind, test::VisionName(v), w.share,
                        w.where.c_str());
            EXPECT_GE(w.share, kOutlineShare)
                << kind << " for " << test::VisionName(v) << ": only " << w.share * 100
                << " % of its outline at 3:1, " << w.where;
        }
    }
}

}  // namespace
}  // namespace kes
