// Screenshots: the current frame of a scene drawn by the software renderer
// into an SDL surface in memory and written as a PNG. Needs no window and no display
// (works with SDL_VIDEODRIVER=dummy), so scripted runs and tests can look at
// what the game shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/draw_list.h"

struct SDL_Surface;

namespace kes {

class Scene;

// A screenshot asked for on the command line: write path after frame frames.
struct ScreenshotRequest {
    static constexpr uint64_t kDefaultFrame = 60;

    std::string path;
    uint64_t frame = kDefaultFrame;

    // Reads "--screenshot PATH" and the optional "--screenshot-frame N" (N >= 1) from the command
    // line; nullopt when there is no --screenshot. A bad N is logged and the default kept.
    static std::optional<ScreenshotRequest> FromArgs(int argc, const char* const* argv);
};

// Collects the scene's drawables now and draws them through its main camera at width x height
// (the reference view letterboxed into it), then writes a PNG to pngPath. False (logged) when
// the picture could not be made or written.
bool WriteScreenshot(Scene& scene, const std::string& pngPath, int width = kReferenceWidth,
                     int height = kReferenceHeight);

// Writes a 32-bit surface as an opaque PNG; false (logged) on failure.
bool WriteSurfacePng(SDL_Surface* surface, const std::string& pngPath);

// For the screenshot key: an absolute path "<folder>/kestrilo-YYYYMMDD-HHMMSS-mmm.png" (local
// time to the millisecond, then "-2", "-3"... should that file exist) that no file has yet. The
// folder (empty: the current one) is made if missing; empty when it cannot be (logged).
std::string UniqueScreenshotPath(const std::string& folder);

}  // namespace kes
