// One full portrait frame at the reference resolution drawn on the CPU (screenshots, machines
// without a GPU): 200 sprites (a third of them turned), 50 texts and 500 tinted particle-sized
// quads. The argument is the sprites' pixels per unit: 128 draws the art 1:1 at the reference
// resolution (camera size 5), 100 scales it by 1.28.
//
// BM_SoftwareRenderer* is the game's own CPU renderer; BM_SdlSoftwareRenderer is SdlRenderer
// playing the same list into SDL's software renderer, for comparison.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/art.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/scene.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/software_renderer.h"

namespace kes {
namespace {

// Holds the drawing surface for one benchmark run and, on request, an SDL renderer bound to it.
// The accessors hand out plain pointers that stay valid only as long as this object lives.
class SoftwareTarget {
public:
    // With false no SDL renderer is made and Renderer() returns null, which suits
    // SoftwareRenderer, as it takes the surface itself.
    explicit SoftwareTarget(bool sdlRenderer = true)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kReferenceWidth, kReferenceHeight, 32,
                                                  SDL_PIXELFORMAT_ARGB8888)),
          renderer_(sdlRenderer ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
    ~SoftwareTarget() {
        // The renderer draws into the surface, so it has to go first.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Surface* Surface() const { return surface_; }

private:
    // Must stay declared before renderer_: members are initialised in declaration order, and the
    // initialiser of renderer_ reads surface_.
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

// Submits n small quads the way a particle system would.
class Sparks : public ComponentBase<Sparks>, public Drawable {
public:
    Sparks(std::shared_ptr<Picture> dot, int n) : dot_(std::move(dot)), n_(n) {}
    void Created() override { registration_.Register(*this, *this); }
    void Draw(DrawList& out) const override {
        for (int i = 0; i < n_; ++i) {
            DrawQuad q;
            // The quad carries a bare pointer, so dot_ has to keep the picture alive for as long
            // as a collected list is drawn.
            q.picture = dot_.get();
            // A grid of 25 columns, filled row by row: i = 0 lands at (-2.5, -4.5), and i = 499 is
            // column 24 of row 19, at about (2.3, 4.05).
            Vec2 c{-2.5f + 5.0f * static_cast<float>(i % 25) / 25,
                   -4.5f + 9.0f * static_cast<float>(i / 25) / 20};
            // Half the side, so each quad is 0.08 units wide, about 10 pixels at 128 pixels per
            // unit.
            float h = 0.04f;
            q.corners[0] = c + Vec2{-h, h}, q.corners[1] = c + Vec2{h, h};
            q.corners[2] = c + Vec2{h, -h}, q.corners[3] = c + Vec2{-h, -h};
            q.tint = Color{1, 0.8f, 0.3f, 0.8f};
            out.AddQuad(DrawSpace::World, 5, 0, q);
        }
    }

private:
    std::shared_ptr<Picture> dot_;
    int n_;
    DrawRegistration registration_;
};

// Only the ship sprites depend on ppu: the 64-pixel art covers 0.5 units at 128 and 0.64 at 100.
// Positions are fixed, so both arguments draw the same layout.
void BuildScene(Scene& scene, float ppu) {
    scene.CreateEntity("camera").AddComponent<Camera>();
    ArtDescription ship{"ship", 64, 64};
    ship.Add(Shape::Star({32, 32}, 5, 30, 14)
                 .Fill(Paint::Radial({32, 32}, 30, Color::White(), Color::Rgb8(40, 140, 255)))
                 .Glow(Color::Rgb8(80, 160, 255, 160), 4));
    // All 200 entities share this one sprite.
    auto sprite = MakeSprite(ship, ppu);
    for (int i = 0; i < 200; ++i) {
        Entity& e = scene.CreateEntity("s");
        // Ten columns by twenty rows; dividing by 9 and 19 puts the last sprite, i = 199, exactly
        // at (2.5, 4.5).
        e.Position({-2.5f + 5.0f * static_cast<float>(i % 10) / 9,
                    -4.5f + 9.0f * static_cast<float>(i / 10) / 19, 0});
        // A third turned, as the game's spinning pickups are.
        if (i % 3 == 0) e.Rotation(static_cast<float>(i * 7));
        e.AddComponent<SpriteRenderer>(sprite).OrderInLayer(i % 4);
    }
    for (int i = 0; i < 50; ++i) {
        Entity& e = scene.CreateEntity("t");
        e.Position({-2 + 4.0f * static_cast<float>(i % 5) / 4,
                    -4 + 8.0f * static_cast<float>(i / 5) / 9, 0});
        // Every label has its own text, from "+0" to "+490".
        e.AddComponent<TextLabel>("+" + std::to_string(10 * i)).SortingLayer(10);
    }
    ArtDescription dot{"dot", 8, 8};
    dot.Add(Shape::Circle({4, 4}, 3).Fill(Color::White()).Glow(Color::White(), 2));
    scene.CreateEntity("sparks").AddComponent<Sparks>(Rasterize(dot), 500);
}

// Times drawing alone: the list is collected once before the loop and replayed unchanged.
void BM_SoftwareRendererFrame(benchmark::State& state) {
    Scene scene;
    BuildScene(scene, static_cast<float>(state.range(0)));
    scene.Frame(1.0 / 60);
    SoftwareTarget target(false);
    SoftwareRenderer renderer(target.Surface());
    // A reference to the registry's own list, so the scene must not run another frame while the
    // loop draws from it.
    const DrawList& list = DrawRegistry::Of(scene).Frame();
    renderer.DrawFrame(list, Camera::Main(scene));  // warm the caches
    for (auto _ : state) renderer.DrawFrame(list, Camera::Main(scene));
    state.counters["items"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_SoftwareRendererFrame)
    ->Arg(128)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Gathers the list anew in each iteration, so the gap to BM_SoftwareRendererFrame at 128 shows
// roughly what collecting costs.
void BM_SoftwareRendererCollectAndFrame(benchmark::State& state) {
    Scene scene;
    BuildScene(scene, static_cast<float>(state.range(0)));
    SoftwareTarget target(false);
    SoftwareRenderer renderer(target.Surface());
    DrawList list;
    for (auto _ : state) {
        DrawRegistry::Of(scene).Collect(list);
        renderer.DrawFrame(list, Camera::Main(scene));
    }
}
BENCHMARK(BM_SoftwareRendererCollectAndFrame)
    ->Arg(128)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SdlSoftwareRendererFrame(benchmark::State& state) {
    Scene scene;
    BuildScene(scene, static_cast<float>(state.range(0)));
    scene.Frame(1.0 / 60);
    SoftwareTarget target;
    // Declared after target, so it is destroyed before the SDL renderer it draws with.
    SdlRenderer renderer(target.Renderer());
    const DrawList& list = DrawRegistry::Of(scene).Frame();
    renderer.DrawFrame(list, Camera::Main(scene));
    SDL_RenderFlush(target.Renderer());
    for (auto _ : state) {
        renderer.DrawFrame(list, Camera::Main(scene));
        // SDL may queue draw commands; the flush makes it carry them out inside the timed
        // iteration, otherwise part of the work could go unmeasured.
        SDL_RenderFlush(target.Renderer());
    }
    // Batches of the last frame drawn, not a sum over the iterations.
    state.counters["calls"] = renderer.LastStats().batches;
}
BENCHMARK(BM_SdlSoftwareRendererFrame)
    ->Arg(128)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kes
