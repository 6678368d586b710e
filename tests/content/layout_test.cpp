// Nothing on any screen or dialog overlaps or is cut off. The end-to-end scripts reach every
// screen and dialog (the layout tour adds the side screens with balances so large that every
// count takes its compact form); after each of their steps the checker walks every canvas of the
// live scene and looks at every shown text and control, at the reference window and at the
// smallest window, where texts are drawn a few pixels high and their sizes round differently.
// At the reference window every shown text must also be large enough for a phone and stand
// out from the picture drawn behind it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/world/game_scene.h"
#include "platform/scene/scene.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/window_placement.h"
#include "support/layout_check.h"
#include "support/runner_session.h"

namespace kes {
namespace {

struct Tour {
    const char* script;
    uint64_t seed;
    bool internet;
};

// Each script as its own end-to-end test plays it.
const Tour kTours[] = {
    {"layout_tour.txt", 1, false},
    {"layout_round.txt", 2, false},
    {"layout_round_mirrored.txt", 2, false},
    {"first_launch.txt", 1, false},
    {"daily.txt", 1, false},
    {"planets.txt", 1, false},
    {"planets_clock_back.txt", 1, false},
    {"services.txt", 2, false},
    {"video_continue.txt", 3, true},
    {"video_stars.txt", 3, true},
    {"layout_states.txt", 1, false},
};

// Deliberate overlaps, each with its reason (the names as LayoutException reads them).
const std::vector<test::LayoutException> kExceptions = {
    // A glow (behind the daily button, round the rank insignia at a level-up) is light that
    // shines over whatever is near and carries nothing to read.
    {"Glow", "*", "a glow is light, not a shape"},
    // The start screen's tap hint pops up at random spots all over the start screen, for 0.9 s
    // at a time, inviting a tap wherever the finger lands (over a caption too).
    {"HlavniTlacitka", "*", "the start screen's tap hint shows for a moment at random spots"},
    // The house clip's ship flies in from beyond the clip's edge, as in a film.
    {"HouseVideo/Scena/Lod", "", "the clip's ship enters from outside the picture"},
};

// Every collision seen on the tours at one window size (and with readable, every text hard to
// read), each pair once with the step that first showed it.
std::string Collisions(int width, int height, bool readable = false) {
    TextCache texts(nullptr);
    test::LayoutChecker checker(texts, width, height, kExceptions);
    std::map<std::pair<std::string, std::string>, std::string> seen;
    std::ostringstream failures;
    for (const Tour& tour : kTours) {
        test::Session run(tour.seed, tour.internet);
        run.options.afterCommand = [&](Scene& scene, const ScriptCommand& cmd) {
            if (cmd.kind == ScriptCommand::Kind::Set) return;
            std::vector<test::LayoutIssue> issues = checker.Check(scene);
            if (readable) issues = checker.CheckReadable(scene);
            for (const test::LayoutIssue& issue : issues) {
                auto key = std::make_pair(issue.first, issue.second);
                if (seen.count(key)) continue;
                seen[key] = std::string(tour.script) + " line " + std::to_string(cmd.line) + " \"" +
                            cmd.text + "\": " + issue.message;
            }
        };
        const RunResult result =
            run.Play(test::ScriptFile(tour.script), [](Scene& scene) { BuildGameScene(scene); });
        if (result.exitCode != 0) failures << tour.script << ": " << run.err.str() << "\n";
    }
    std::ostringstream out;
    out << failures.str();
    for (const auto& [key, where] : seen) out << "  " << where << "\n";
    return out.str();
}

TEST(Layout, NothingOverlapsOrIsCutOffAtTheReferenceWindow) {
    const std::string found = Collisions(720, 1280);
    EXPECT_TRUE(found.empty()) << "at 720x1280:\n" << found;
}

TEST(Layout, EveryTextIsLargeEnoughAndStandsOutFromWhatIsBehindIt) {
    const std::string found = Collisions(720, 1280, true);
    EXPECT_TRUE(found.empty()) << "hard to read at 720x1280:\n" << found;
}

TEST(Layout, NothingOverlapsOrIsCutOffAtTheSmallestWindow) {
    const std::string found = Collisions(WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
    EXPECT_TRUE(found.empty()) << "at the smallest window:\n" << found;
}

}  // namespace
}  // namespace kes
