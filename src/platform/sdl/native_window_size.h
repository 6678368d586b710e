// The size the window system itself gives a window, asked of it directly rather than of
// SDL's own record. They differ where a request SDL counted as done was never carried out:
// fullscreen asked for with no window manager running, for one, leaves SDL believing the
// window covers the display while it keeps its old size.
#pragma once

struct SDL_Window;

namespace kes {

// The window's size in screen coordinates as the window system has it (X11: the X window's
// geometry); elsewhere SDL's own record. False when it cannot be told.
bool NativeWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace kes
