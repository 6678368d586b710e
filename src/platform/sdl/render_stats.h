// What the last frame cost a renderer, for tests and the benchmark.
#pragma once

namespace kes {

struct RenderStats {
    int batches = 0;  // SDL_RenderGeometry calls (SdlRenderer) or primitives drawn (software)
    int quads = 0;    // quads drawn (a repeated picture's repeats count each)
    int texts = 0;    // texts drawn
};

}  // namespace kes
