#include "platform/sdl/browser.h"

#include <string>
#include <unordered_map>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

// Each is a few lines of the page's JavaScript, in platform/sdl/browser.js.
extern "C" {
void kes_sdl_audio_deps();
int kes_reduced_motion();
int kes_vibrate(int ms);
int kes_online();
int kes_open_tab(const char* url);
int kes_open_file_tab(const char* path);
void kes_share(const char* subject, const char* text, int id);
void kes_sync();
int kes_canvas_size(int* w, int* h);
void kes_next_frame(double ms);
void kes_put_pixels(const uint8_t* p, int width, int height, int x, int y, int w, int h);
}

namespace {

// Shares waiting for the browser's answer, by the number the page hands back.
std::unordered_map<int, std::function<void(bool)>>& PendingShares() {
    static std::unordered_map<int, std::function<void(bool)>> pending;
    return pending;
}

std::function<void(kes::browser::SyncOutcome)>& SyncHandler() {
    static std::function<void(kes::browser::SyncOutcome)> handler;
    return handler;
}

}  // namespace

// The browser's answer to a share (platform/sdl/browser.js): ok is 1 when it worked.
extern "C" EMSCRIPTEN_KEEPALIVE void kes_share_done(int id, int ok) {
    auto& pending = PendingShares();
    const auto it = pending.find(id);
    if (it == pending.end()) return;
    std::function<void(bool)> done = std::move(it->second);
    pending.erase(it);
    if (done) done(ok != 0);
}

// The outcome of a write of the data folder (web/shell.js): 0 written, 1 storage full, 2 refused.
extern "C" EMSCRIPTEN_KEEPALIVE void kes_sync_done(int outcome) {
    using kes::browser::SyncOutcome;
    const SyncOutcome o = outcome == 0   ? SyncOutcome::Written
                          : outcome == 1 ? SyncOutcome::Full
                                         : SyncOutcome::Refused;
    if (SyncHandler()) SyncHandler()(o);
}

// The page's back gesture (web/shell.js): the game hears its back key, as from Escape.
extern "C" EMSCRIPTEN_KEEPALIVE void kes_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        e.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&e);
    }
}
#endif

namespace kes::browser {

#ifdef __EMSCRIPTEN__

bool InBrowser() {
    kes_sdl_audio_deps();
    return true;
}
bool PrefersReducedMotion() {
    return kes_reduced_motion() != 0;
}
bool Vibrate(int milliseconds) {
    return kes_vibrate(milliseconds) != 0;
}
bool Online() {
    return kes_online() != 0;
}
bool OpenInNewTab(std::string_view url) {
    return kes_open_tab(std::string(url).c_str()) != 0;
}
bool OpenFileInNewTab(std::string_view path) {
    return kes_open_file_tab(std::string(path).c_str()) != 0;
}
void ShareText(std::string_view subject, std::string_view text,
               const std::function<void(bool)>& done) {
    static int lastId = 0;
    const int id = ++lastId;
    // Kept before the call: a browser without either way answers at once, inside it.
    PendingShares()[id] = done;
    kes_share(std::string(subject).c_str(), std::string(text).c_str(), id);
}
void SyncStorage() {
    kes_sync();
}
void OnStorageSynced(const std::function<void(SyncOutcome)>& handler) {
    SyncHandler() = handler;
}
bool CanvasSize(int& width, int& height) {
    return kes_canvas_size(&width, &height) != 0;
}
void NextFrameAfter(double seconds) {
    kes_next_frame(seconds > 0 ? seconds * 1000.0 : 0.0);
}
void StopFrames() {
    kes_next_frame(-1);
}
void PutPixels(const uint8_t* pixels, int width, int height, int x, int y, int w, int h) {
    kes_put_pixels(pixels, width, height, x, y, w, h);
}

#else

bool InBrowser() {
    return false;
}
bool PrefersReducedMotion() {
    return false;
}
bool Vibrate(int /*milliseconds*/) {
    return false;
}
bool Online() {
    return true;
}
bool OpenInNewTab(std::string_view /*url*/) {
    return false;
}
bool OpenFileInNewTab(std::string_view /*path*/) {
    return false;
}
void ShareText(std::string_view /*subject*/, std::string_view /*text*/,
               const std::function<void(bool)>& done) {
    if (done) done(false);
}
void SyncStorage() {}
void OnStorageSynced(const std::function<void(SyncOutcome)>& /*handler*/) {}
bool CanvasSize(int& /*width*/, int& /*height*/) {
    return false;
}
void NextFrameAfter(double /*seconds*/) {}
void StopFrames() {}
void PutPixels(const uint8_t* /*pixels*/, int /*width*/, int /*height*/, int /*x*/, int /*y*/,
               int /*w*/, int /*h*/) {}

#endif

}  // namespace kes::browser
