// A first launch played with the keyboard alone by tests/runner/scripts/keys.txt (also playable
// with `kestrilo --headless --script ...` on an empty data folder): the consent, the tutorial
// round, a second round, a laboratory upgrade and a ship bought, all through the keys' events,
// with the focus ring drawn where the picture shows it.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/world/game_scene.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/sdl/software_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/focus.h"
#include "platform/ui/rect_transform.h"
#include "progress/saved_keys.h"
#include "support/runner_session.h"

namespace kes {
namespace {

using test::ScriptFile;

// Pixels of the focus ring's cyan within `margin` of a control's rect, in the frame drawn now.
int RingPixelsAround(Scene& scene, const Button& control, float margin) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kReferenceWidth, kReferenceHeight, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return -1;
    {
        DrawList list;
        DrawRegistry::Of(scene).Collect(list);
        SoftwareRenderer renderer(surface);
        renderer.DrawFrame(list, Camera::Main(scene));
    }
    const RectF r = control.GetEntity().GetComponent<RectTransform>()->ScreenRect();
    int found = 0;
    for (int y = static_cast<int>(r.y - margin); y < static_cast<int>(r.y + r.h + margin); ++y) {
        for (int x = static_cast<int>(r.x - margin); x < static_cast<int>(r.x + r.w + margin);
             ++x) {
            if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) continue;
            const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            Uint8 red = 0, green = 0, blue = 0;
            SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &red, &green,
                       &blue);
            found += red > 90 && red < 130 && green > 215 && blue > 240;
        }
    }
    SDL_FreeSurface(surface);
    return found;
}

TEST(EndToEnd, AFirstLaunchPlayedWithKeysAloneBuysInTheLaboratoryAndTheShop) {
    const std::string script = ScriptFile("keys.txt");
    // Keys alone: nothing by touch or by a control's name, and not the runner's own back key.
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);)
        for (const char* pointer : {"tap", "press", "back"})
            EXPECT_NE(line.rfind(pointer, 0), 0u) << line;

    test::Session run;
    // The menu once the laboratory's button was stepped to (the first `key Up` and its wait):
    // the ring is around it, and not around PLAY, where the focus started.
    int ringAtLab = -1, ringAtPlay = -1;
    bool stepped = false;
    run.options.afterCommand = [&](Scene& scene, const ScriptCommand& cmd) {
        if (cmd.kind == ScriptCommand::Kind::Key && cmd.key == NavKey::Up && ringAtLab < 0) {
            stepped = true;
        } else if (stepped && cmd.kind == ScriptCommand::Kind::Wait) {
            stepped = false;
            const Button* lab = FindBoundControl(scene, "UI.Laboratory");
            const Button* play = FindBoundControl(scene, "UI.StartGame");
            ASSERT_TRUE(lab && play);
            ringAtLab = RingPixelsAround(scene, *lab, 24);
            ringAtPlay = RingPixelsAround(scene, *play, 24);
        }
    };
    const RunResult result = run.Play(script, [](Scene& scene) { BuildGameScene(scene); });
    ASSERT_EQ(result.exitCode, 0) << run.err.str();

    EXPECT_EQ(Get(run.store, keys::PersonalizaceDialog), 1);
    EXPECT_EQ(Get(run.store, keys::StarterPack), 1);
    EXPECT_EQ(Get(run.store, keys::bestScore), 4);
    // Two rounds ended on the menu: nothing was continued or spent in them.
    EXPECT_EQ(Get(run.store, keys::PocetRobotu), 3);
    EXPECT_EQ(Get(run.store, keys::PocetWarpu), 2);
    // The star boost's first step (stars, aurus and antimon) and the first ship for sale.
    EXPECT_EQ(Get(run.store, keys::LevelCoinUpgradu), 1);
    EXPECT_EQ(Get(run.store, keys::AurusPocet), 15);
    EXPECT_EQ(Get(run.store, keys::AntimonPocet), 15);
    EXPECT_EQ(run.store.GetInt("shop1"), 1);
    EXPECT_EQ(run.store.GetInt("shop2"), 0);
    EXPECT_EQ(Get(run.store, keys::stars), 1000 + 1 + 100 - 150 - 250);

    EXPECT_GT(ringAtLab, 200) << "the ring around LAB";
    EXPECT_EQ(ringAtPlay, 0) << "no ring left around PLAY";
}

// The settings drawer's controls are reached by the toolkit's walk of what is shown, whatever
// switches it holds: opened from the gear with Return, every button in it can take the focus,
// Down steps into it, and Return flips the first switch.
TEST(EndToEnd, EveryControlOfTheSettingsDrawerTakesTheFocus) {
    test::Session run;
    std::vector<std::string> drawer, reachable;
    run.options.finish = [&](Scene& scene) {
        for (Component* c : Focus::Of(scene).Reachable())
            reachable.push_back(UiPath(c->GetEntity()));
        if (Entity* panel = scene.Find("SettingsPanel"))
            for (const Entity* e : panel->Children())
                if (e->GetComponent<Button>()) drawer.push_back(UiPath(*e));
        return true;
    };
    const RunResult result = run.Play(
        "set PersonalizaceDialog int 1\nset tutorialek int 1\nset TutorialRank int 1\n"
        "set Tu int 1\nwait 0.5\n"
        // PLAY, LAB, PLANETS, the gear; open the drawer, step into it and press.
        "key Up\nkey Up\nkey Up\nkey Up\nwait 0.1\nkey Return\nwait 0.6\nkey Down\n"
        "wait 0.1\nkey Return\nwait 0.1\n",
        [](Scene& scene) { BuildGameScene(scene); });
    ASSERT_EQ(result.exitCode, 0) << run.err.str();
    EXPECT_EQ(Get(run.store, keys::Zvuk), 1) << "the sound switch, flipped off";
    ASSERT_GE(drawer.size(), 5u);
    for (const std::string& control : drawer) EXPECT_THAT(reachable, ::testing::Contains(control));
}

}  // namespace
}  // namespace kes
