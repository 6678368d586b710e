#include "app/web_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/web_query.h"
#include "content/audio/game_sounds.h"
#include "content/world/game_scene.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/headless/headless_driver.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/sdl/browser.h"
#include "platform/sdl/page_bridge.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/vibration.h"
#include "platform/sdl/web_device.h"
#include "platform/sdl/web_runner.h"
#include "platform/sdl/web_share.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store.h"
#include "platform/store/store_committer.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#endif

namespace kes {

#ifdef __EMSCRIPTEN__

namespace {

// web/shell.js mounts the browser's persistent storage here before the game starts.
constexpr const char* kSavedFolder = "/kestrilo";
// A test's address plays here, in memory only.
constexpr const char* kTestFolder = "/kestrilo-test";

// Everything the page's game needs, made once and kept as long as the page.
struct Page {
    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<SeededRandom> random;
    DesktopVibration vibration{false};
    WebDevice device;
    WebShare share;
    SdlAudioDevice audio;
    Scene scene;
};

Page* thePage = nullptr;

}  // namespace

// What the browser tests read, as the scripted runner does: where a control bound to an
// operation is shown ("x y" in reference units, "" when none is), the texts shown in an
// entity, and the saved game as JSON. They only read.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kes_control_at(const char* name) {
    static std::string answer;
    answer.clear();
    if (!thePage) return answer.c_str();
    if (Button* control = FindBoundControl(thePage->scene, name)) {
        if (std::optional<Vec2> at = TouchPoint(*control))
            answer = std::to_string(at->x) + " " + std::to_string(at->y);
    }
    return answer.c_str();
}

namespace {

void AppendShownTexts(const Entity& entity, std::string& out) {
    if (!entity.ActiveInHierarchy()) return;
    if (const Text* text = entity.GetComponent<Text>()) out += text->String() + "\n";
    for (const Entity* child : entity.Children()) AppendShownTexts(*child, out);
}

}  // namespace

// Every text shown in the oldest active entity of that name and its shown children, a line
// each ("" when none is shown).
extern "C" EMSCRIPTEN_KEEPALIVE const char* kes_shown_text(const char* name) {
    static std::string answer;
    answer.clear();
    if (!thePage) return answer.c_str();
    if (const Entity* entity = thePage->scene.Find(name)) AppendShownTexts(*entity, answer);
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* kes_store_json() {
    static std::string answer;
    answer = thePage ? DumpJson(*thePage->store) : "{}";
    return answer.c_str();
}

int RunWebPage(const std::string& search) {
    const WebQuery query = ParseWebQuery(search);
    LogInfo("starting in the browser (", browser::InBrowser() ? "web" : "?", " build)");
    auto* page = new Page();  // never freed: the page ends with the tab
    thePage = page;
    const char* folder = query.ForTest() ? kTestFolder : kSavedFolder;
    page->store = SqliteStore::Open(ResolveStorePath(std::string(folder)));
    if (query.clock)
        page->clock = std::make_unique<ManualClock>(*query.clock);
    else
        page->clock = std::make_unique<SystemClock>();
    const uint64_t seed = query.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    page->random = std::make_unique<SeededRandom>(seed);
    page->device.SetVibrateHook([page] { page->vibration.Vibrate(); });

    Scene& scene = page->scene;
    scene.GetServices() =
        Services{page->random.get(), page->clock.get(), page->store.get(), &page->device};
    scene.GetServices().share = &page->share;
    scene.AddSystem<StoreCommitter>(*page->store);
    // The browser lets the sound start at the first touch; until then it waits silently.
    const bool sound = page->audio.Open();
    if (sound) AudioMixer::Of(scene).SetOutput(&page->audio.Ring());
    BuildGameScene(scene);
    // The page's tests hold the touches the game took beside the taps they made.
    CountTapsForPage(scene);

    WebRunOptions run;
    // A test's page writes nothing to the browser's storage.
    run.store = query.ForTest() ? nullptr : page->store.get();
    // The browser's storage is where the saved game outlives the page: when it is full or
    // refuses, the player hears that saving stopped, and that it works again, as on a desktop
    // whose disk is full.
    run.synced = [store = page->store.get()](browser::SyncOutcome outcome) {
        store->ReportCopy(outcome == browser::SyncOutcome::Written,
                          outcome == browser::SyncOutcome::Full ? StoreHealth::Cause::DiskFull
                                                                : StoreHealth::Cause::Unknown);
    };
    run.vibration = &page->vibration;
    run.fixedFrameTime = query.fixedFrames ? HeadlessDriver::kDefaultFrameTime : 0;
    run.maxFrames = query.frames.value_or(0);
    // The sounds are made once the first frame is on screen, not before it.
    if (sound) run.afterFirstFrame = [] { sounds::StartBuilding(); };
    RunInBrowser(scene, run);
    return 0;
}

#else

int RunWebPage(const std::string& /*search*/) {
    return 0;
}

#endif

}  // namespace kes
