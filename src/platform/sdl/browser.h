// The browser's own calls that SDL does not make, for the web build; on the desktop each
// answers as a desktop would (no motor, nothing to sync, the platform never prefers reduced
// motion), so callers need no #if of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace kes::browser {

// True in the web build.
bool InBrowser();
// The platform's preference (matchMedia('(prefers-reduced-motion: reduce)')); false on the
// desktop.
bool PrefersReducedMotion();
// One vibration through navigator.vibrate; false where the browser has none (or refused).
bool Vibrate(int milliseconds);
// navigator.onLine; true on the desktop, which asks its own interfaces instead.
bool Online();
// Opens url in a new tab; false when the browser refused (a blocked pop-up).
bool OpenInNewTab(std::string_view url);
// Opens a page the game wrote into its (in-memory) data folder in a new tab.
bool OpenFileInNewTab(std::string_view path);
// The share sheet (navigator.share) where there is one, otherwise the clipboard; done(true)
// once the text was shared or copied, done(false) when it was cancelled, refused or impossible
// (later, from the browser's event loop; on the desktop at once, with false).
void ShareText(std::string_view subject, std::string_view text,
               const std::function<void(bool)>& done);
// Writes the data folder to the browser's persistent storage (IndexedDB), once the last such
// write is done; writes asked for meanwhile are folded into one.
void SyncStorage();
// What became of one write of the data folder.
enum class SyncOutcome : uint8_t { Written, Full, Refused };
// Hears the outcome of every write SyncStorage started (from the browser's event loop); never
// called on the desktop.
void OnStorageSynced(const std::function<void(SyncOutcome)>& handler);
// The canvas's size in device pixels; false when it has none yet.
bool CanvasSize(int& width, int& height);
// Asks the browser to call kes_animation_frame() (platform/sdl/web_runner.cpp) in an animation
// frame: the next one (0), or the first after this many seconds on a timer. Input, a resize, a
// change of focus or of the page's visibility cut a timer short. Replaces the last request.
void NextFrameAfter(double seconds);
// Asks for no more frames, for good.
void StopFrames();
// Puts the rectangle (x, y, w, h) of an RGBA picture of width x height pixels at pixels onto
// the canvas, at the same place.
void PutPixels(const uint8_t* pixels, int width, int height, int x, int y, int w, int h);

}  // namespace kes::browser
