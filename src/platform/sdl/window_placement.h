// Where the desktop window opens: the size and position it had when the game last closed,
// kept in the saved-settings store under dotted keys ("desktop.window.*"; the game's own keys
// have no dots, so the two never meet). A stored value that makes no sense (a size below the
// window's least or beyond any screen, half a position) is logged and the default used.
//
// The position kept is the one the next start must ask for. SDL reports where the window's
// inside is, but under X11 a new window is placed by the outer corner of its frame (the window
// manager puts the frame where the window was asked for), so there the frame's corner is kept:
// keeping the inside would move the window down by its title bar at every start.
#pragma once

#include <optional>

#include "platform/render/draw_list.h"
#include "platform/sdl/sdl_window.h"

namespace kes {

class Store;

struct WindowPlacement {
    static constexpr const char* kWidthKey = "desktop.window.width";
    static constexpr const char* kHeightKey = "desktop.window.height";
    static constexpr const char* kXKey = "desktop.window.x";
    static constexpr const char* kYKey = "desktop.window.y";
    static constexpr int kMinWidth = kReferenceWidth / 8;
    static constexpr int kMinHeight = kReferenceHeight / 8;
    static constexpr int kMaxSide = 16384;
    static constexpr int kMaxOffset = 65536;

    // Applies what store remembers to window: the size unless sizeGiven (the command line's
    // wins), and the position. Nothing stored leaves window as it is.
    static void Restore(const Store& store, WindowOptions& window, bool sizeGiven);
    // Remembers the window's last size and position outside fullscreen.
    static void Remember(Store& store, const SdlWindow& window);
    // True for the video drivers that place a new window by its frame's outer corner.
    static bool PlacedByFrame(const char* videoDriver);
    // What to ask for so that a window opens with its inside at inside, in a frame of these
    // borders.
    static SDL_Point AskFor(SDL_Point inside, const FrameBorders& frame, bool placedByFrame) {
        if (!placedByFrame) return inside;
        return {inside.x - frame.left, inside.y - frame.top};
    }
    // A window side the game accepts (from the command line or the store).
    static bool SizeOk(int width, int height) {
        return width >= kMinWidth && height >= kMinHeight && width <= kMaxSide &&
               height <= kMaxSide;
    }
};

}  // namespace kes
