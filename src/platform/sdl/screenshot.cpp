/*
 * Turns a scene into a PNG without a window. WriteScreenshot gathers the scene's draw list, has
 * the software renderer play it into a surface in memory and passes that surface to
 * WriteSurfacePng, which copies it into a Cairo image for encoding. ScreenshotRequest::FromArgs
 * and UniqueScreenshotPath only supply a path; neither draws anything or creates the picture file.
 * The functions share no state, and each failure is logged where it happens and handed back
 * through the return value.
 */
#include "platform/sdl/screenshot.h"

#include <SDL.h>
#include <cairo/cairo.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/scene.h"
#include "platform/sdl/software_renderer.h"

namespace kes {

namespace {
// Keeps the 32-bit surface within 8192 * 8192 * 4 bytes, which is 256 MiB.
constexpr int kMaxScreenshotSide = 8192;
}

std::optional<ScreenshotRequest> ScreenshotRequest::FromArgs(int argc, const char* const* argv) {
    std::optional<ScreenshotRequest> request;
    // Kept apart from the request because the frame option may come before the path, and because
    // each --screenshot builds a new request holding the default frame.
    std::optional<uint64_t> frame;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        bool hasValue = i + 1 < argc && argv[i + 1];
        if (arg == "--screenshot") {
            if (!hasValue) {
                LogWarning("--screenshot needs a path");
                continue;
            }
            // The increment consumes the path, so the loop does not read it again as an option. A
            // later --screenshot replaces an earlier one.
            request = ScreenshotRequest{argv[++i]};
        } else if (arg == "--screenshot-frame") {
            if (!hasValue) {
                LogWarning("--screenshot-frame needs a number");
                continue;
            }
            std::string_view v = argv[++i];
            uint64_t n = 0;
            auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), n);
            // from_chars stops at the first character that is no digit, so "12x" parses as 12 but
            // fails the end test. An empty value, "-3", "0" and a number too large for 64 bits are
            // refused too.
            if (err != std::errc() || end != v.data() + v.size() || n < 1)
                LogWarning("--screenshot-frame '", v, "' is not a frame number; using ",
                           kDefaultFrame);
            else
                frame = n;
        }
    }
    if (request && frame) request->frame = *frame;
    if (request && request->path.empty()) {
        LogWarning("--screenshot was given an empty path");
        return std::nullopt;
    }
    return request;
}

bool WriteSurfacePng(SDL_Surface* surface, const std::string& pngPath) {
    // The copy below reads each pixel as one Uint32, which is only right at four bytes per pixel.
    if (!surface || surface->format->BytesPerPixel != 4) {
        LogError("screenshot: not a 32-bit surface");
        return false;
    }
    int w = surface->w, h = surface->h;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        LogError("screenshot: cairo could not make a ", w, "x", h, " image");
        // Cairo hands back an error object and not null, so it is destroyed even on failure.
        cairo_surface_destroy(image);
        return false;
    }
    // Cairo must finish its own drawing before the pixels are touched directly, and be told
    // afterwards (cairo_surface_mark_dirty) that they changed.
    cairo_surface_flush(image);
    unsigned char* out = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    // Cairo's RGB24 is native-endian 0x00RRGGBB, whatever the surface's own layout is.
    const SDL_PixelFormat* f = surface->format;
    // Some SDL surfaces, RLE-encoded ones for instance, have usable pixels only while locked.
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch and stride, not by width * 4, since either side may pad its
        // rows.
        const auto* src = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(out + y * stride);
        for (int x = 0; x < w; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(src[x], f, &r, &g, &b);
            // The surface's alpha is dropped. Red 0x12, green 0x34 and blue 0x56 become
            // 0xFF123456.
            dst[x] = 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    cairo_surface_mark_dirty(image);
#if CAIRO_HAS_PNG_FUNCTIONS
    cairo_status_t status = cairo_surface_write_to_png(image, pngPath.c_str());
#else
    // The web build's Cairo has no PNG writer: the browser takes its own pictures.
    cairo_status_t status = CAIRO_STATUS_WRITE_ERROR;
#endif
    cairo_surface_destroy(image);
    if (status != CAIRO_STATUS_SUCCESS) {
        LogError("screenshot ", pngPath, " could not be written: ", cairo_status_to_string(status));
        return false;
    }
    return true;
}

bool WriteScreenshot(Scene& scene, const std::string& pngPath, int width, int height) {
    // One bad side replaces both, so 9000x100 becomes the full reference size and not a clipped or
    // distorted mix.
    if (width < 1 || height < 1 || width > kMaxScreenshotSide || height > kMaxScreenshotSide) {
        LogWarning("screenshot size ", width, "x", height, " replaced by the reference size");
        width = kReferenceWidth;
        height = kReferenceHeight;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        LogError("screenshot surface failed: ", SDL_GetError());
        return false;
    }
    bool ok;
    {
        // The inner block ends the renderer's life before the surface it was given is freed.
        DrawList list;
        DrawRegistry::Of(scene).Collect(list);
        SoftwareRenderer renderer(surface);
        renderer.DrawFrame(list, Camera::Main(scene));
        ok = WriteSurfacePng(surface, pngPath);
    }
    SDL_FreeSurface(surface);
    if (ok) LogInfo("screenshot written to ", pngPath);
    return ok;
}

std::string UniqueScreenshotPath(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    // create_directories also returns false when the folder is already there, so the error code
    // decides and not the result.
    if (!ec) fs::create_directories(dir, ec);
    if (ec) {
        LogError("screenshot folder ", folder, " could not be made: ", ec.message());
        return {};
    }
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Only the part below a second is kept. It comes from the same clock reading as the seconds,
    // so the two parts of the name belong together.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "kestrilo-%Y%m%d-%H%M%S", &local);
    char base[80];
    std::snprintf(base, sizeof base, "%s-%03d", stamp, static_cast<int>(ms.count()));
    // The first try has no suffix, the second ends in "-2". Nothing reserves the name: it is free
    // only at the moment of the test. An error from exists reads as "not there" and ends the
    // search.
    for (int n = 1;; ++n) {
        std::string name = n == 1 ? std::string(base) + ".png"
                                  : std::string(base) + "-" + std::to_string(n) + ".png";
        fs::path path = (dir / name).lexically_normal();
        if (!fs::exists(path, ec)) return path.string();
    }
}

}  // namespace kes
