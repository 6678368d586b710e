/*
 * Asks the X server for the window's geometry when SDL runs on X11, and otherwise reports the size
 * SDL has recorded.
 */
#include "platform/sdl/native_window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace kes {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// XGetGeometry from the X library SDL has already loaded, so the game links no X library of
// its own (SDL_syswm.h brings the declarations).
using XGetGeometryFn = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*,
                                  unsigned*, unsigned*);

XGetGeometryFn LoadXGetGeometry() {
    // The static runs the lookup once and keeps its result, a null included, so a failed load is
    // not retried. The library is never unloaded, which keeps the pointer valid.
    static XGetGeometryFn fn = [] {
        void* lib = SDL_LoadObject("libX11.so.6");
        return lib ? reinterpret_cast<XGetGeometryFn>(SDL_LoadFunction(lib, "XGetGeometry"))
                   : nullptr;
    }();
    return fn;
}
#endif

}  // namespace

bool NativeWindowSize(SDL_Window* window, int& width, int& height) {
    if (!window) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version before filling info, so it must be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XGetGeometryFn geometry = LoadXGetGeometry();
        // Fails rather than falling back to SDL's record, which may differ from the real size on
        // X11.
        if (!geometry) return false;
        Window root = 0;
        int x = 0, y = 0;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        // XGetGeometry returns 0 on failure; width and height are then left as the caller had
        // them.
        if (geometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border,
                     &depth) == 0)
            return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
#endif
    SDL_GetWindowSize(window, &width, &height);
    return true;
}

}  // namespace kes
