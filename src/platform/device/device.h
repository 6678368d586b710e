// What the game asks of the device it runs on, beyond drawing and sound. Game code only sees
// this interface; each platform supplies its own, and tests use a recording fake.
#pragma once

#include <string>
#include <string_view>

namespace kes {

class Device {
public:
    virtual ~Device();
    // One short vibration.
    virtual void Vibrate() = 0;
    // Asks the application to quit; the frame loop reads QuitRequested() and stops.
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    // Opens a web page outside the game; false when the URL is refused or nothing could open it.
    virtual bool OpenUrl(std::string_view url) = 0;
    // Opens a page the game wrote itself, a file on this device given by its absolute path,
    // outside the game; false when it is refused (not an absolute path to a file) or nothing
    // could open it.
    virtual bool OpenLocalPage(std::string_view path) = 0;
    // A page either of them started that did not open after all (the opener gave up: no
    // browser), its URL or path, each once; empty while there is none.
    virtual std::string TakeUnopened() = 0;
    // A cheap guess whether the internet may be reachable; never blocks and sends nothing.
    virtual bool InternetReachable() const = 0;
    // The game's debug log.
    virtual void DebugLog(std::string_view message) = 0;
    // Whether the player has told the platform itself to keep motion on screen down (a
    // browser's prefers-reduced-motion); false where the platform has no such setting.
    virtual bool PrefersReducedMotion() const = 0;
    // The game's own reduced-motion switch: while on, whatever the device shows in place of a
    // vibration it cannot make keeps still (the desktop's view shake).
    virtual void ReduceMotion(bool on) = 0;
    // Keeps the screen from dimming (on) or lets it dim again (off); the game says so only when
    // it changes. By default nothing: a desktop holds its screen saver off while the game runs.
    virtual void KeepScreenOn(bool on);
};

// True for an absolute http:// or https:// URL with a host, at most 2048 bytes, made only of URL
// characters other than ' and $ (so no spaces, control bytes, quotes or raw non-ASCII; those
// must be percent-encoded): the only kind the game hands to another program.
bool IsOpenableUrl(std::string_view url);

// The file:// address of an absolute path, each byte other than letters, digits, '-', '.', '_',
// '~' and '/' percent-encoded, so it passes on as one plain argument.
std::string FileUrl(std::string_view absolutePath);

}  // namespace kes
