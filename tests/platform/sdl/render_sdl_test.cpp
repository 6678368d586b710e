/*
 * Checks the SDL side of drawing and input: letterbox arithmetic, the text and texture caches, the
 * SDL and software renderers, PNG screenshots, and how SDL events become input and pause state.
 * Drawing tests build a draw list by hand or take it from a scene's registry after a frame has
 * run, draw it into an in-memory surface and read pixels back. Several compare two renderers on
 * the same list, so a difference points at the drawing and not at the scene. Window tests skip the
 * event queue and hand each event straight to the window, then take the resulting input from the
 * scene.
 */
#include <SDL.h>
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/art.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/scene.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/software_renderer.h"
#include "platform/ui/input.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

// A software renderer drawing into a surface: what screenshots and the benchmark use.
class SoftwareTarget {
public:
    // The renderer is built from the surface, so surface_ has to stay declared before renderer_:
    // members are initialised in the order of declaration, not in the order written here.
    SoftwareTarget(int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
    ~SoftwareTarget() {
        // The renderer draws into the surface, so it is destroyed before the surface is freed.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Surface* Surface() const { return surface_; }
    // Pixel as 0xRRGGBB after the queued drawing ran.
    uint32_t At(int x, int y) {
        // SDL batches draw calls, so without the flush the surface could still hold the pixels
        // from before them.
        SDL_RenderFlush(renderer_);
        // The pitch is in bytes, so the row offset is added to a byte pointer before the cast to
        // 32-bit pixels. The mask then drops alpha, which means tests using this never see a
        // difference in alpha.
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
        return row[x] & 0xFFFFFFu;
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

fs::path TempPath(const std::string& name) {
    // The process id keeps test processes running at the same time from writing to each other's
    // files.
    return fs::temp_directory_path() / ("kes_render_" + std::to_string(::getpid()) + "_" + name);
}

TEST(RenderLetterboxTest, FitsThePortraitViewAndMapsBack) {
    // Each row is an output size, then the expected scale and offsets. At 1000x1280 the height
    // limits the scale to 1 and the spare 280 pixels split into bars of 140. The 0x0 row expects
    // the result for a 1x1 output, so the scale stays above zero and mapping back never divides by
    // zero.
    struct Case {
        int w, h;
        float scale, x, y;
    } cases[] = {{720, 1280, 1, 0, 0},
                 {450, 800, 0.625f, 0, 0},
                 {1000, 1280, 1, 140, 0},
                 {720, 2000, 1, 0, 360},
                 {0, 0, 1.0f / 1280, 0.5f - 720.0f / 1280 / 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Letterbox b = Letterbox::Fit(c.w, c.h);
        EXPECT_NEAR(b.scale, c.scale, 1e-5f);
        EXPECT_NEAR(b.x, c.x, 1e-4f);
        EXPECT_NEAR(b.y, c.y, 1e-4f);
        // The round trip must give the point back: at 450x800, (100, 1200) goes to (62.5, 750) and
        // returns.
        Vec2 p = b.ToReference(b.ToOutput({100, 1200}));
        EXPECT_NEAR(p.x, 100, 1e-3f);
        EXPECT_NEAR(p.y, 1200, 1e-3f);
    }
}

TEST(RenderTextCacheTest, SameLabelTwiceIsRasterisedOnce) {
    // A quarter of the 720x1280 view in each direction, so the aspect matches and there are no
    // bars.
    SoftwareTarget target(180, 320);
    Scene scene;
    Entity& e = scene.CreateEntity("label");
    auto& label = e.AddComponent<TextLabel>("Score 120");
    SdlRenderer renderer(target.Renderer());
    // The second frame draws the same string again, so it must find the cached entry and leave
    // both the size and the rasterisation count at 1.
    for (int frame = 0; frame < 2; ++frame) {
        scene.Frame(1.0 / 60);
        renderer.DrawFrame(DrawRegistry::Of(scene).Frame(), Camera::Main(scene));
    }
    EXPECT_EQ(renderer.Texts().Size(), 1u);
    EXPECT_EQ(renderer.Texts().Rasterizations(), 1u);
    EXPECT_EQ(renderer.LastStats().texts, 1);
    // A colour change reuses the white rasterisation; new text makes a new entry.
    label.SetColor(Color::Rgb8(255, 0, 0));
    scene.Frame(1.0 / 60);
    renderer.DrawFrame(DrawRegistry::Of(scene).Frame(), nullptr);
    EXPECT_EQ(renderer.Texts().Rasterizations(), 1u);
    label.Text("Score 130");
    scene.Frame(1.0 / 60);
    renderer.DrawFrame(DrawRegistry::Of(scene).Frame(), nullptr);
    // The entry for the old text stays in the cache beside the new one.
    EXPECT_EQ(renderer.Texts().Size(), 2u);
    EXPECT_EQ(renderer.Texts().Rasterizations(), 2u);
}

TEST(RenderTextCacheTest, MissingFontDrawsNothingAndEvictsLeastRecentlyUsed) {
    SoftwareTarget target(64, 64);
    // Neither path exists. Get must answer null for both styles, which leaves a caller with
    // nothing to draw instead of a crash.
    TextCache missing(target.Renderer(), "/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    EXPECT_EQ(missing.Get("hello", FontStyle::Regular, 20, 0, TextAlign::Left), nullptr);
    EXPECT_FALSE(missing.FontsAvailable());
    EXPECT_EQ(missing.Get("hello", FontStyle::Bold, 20, 0, TextAlign::Left), nullptr);

    // The last argument is the capacity: two entries, so a third distinct text pushes one out.
    TextCache small(target.Renderer(), TextCache::kRegularFontPath, TextCache::kBoldFontPath, 2);
    ASSERT_NE(small.Get("a", FontStyle::Regular, 20, 0, TextAlign::Left), nullptr);
    ASSERT_NE(small.Get("b", FontStyle::Regular, 20, 0, TextAlign::Left), nullptr);
    small.Get("a", FontStyle::Regular, 20, 0, TextAlign::Left);  // a is now the newest
    small.Get("c", FontStyle::Regular, 20, 0, TextAlign::Left);  // evicts b
    EXPECT_EQ(small.Size(), 2u);
    EXPECT_EQ(small.Rasterizations(), 3u);
    // The rasterisation count tells hits from misses: a is still cached and leaves it at 3, while
    // b was evicted and has to be made again, which takes it to 4.
    small.Get("a", FontStyle::Regular, 20, 0, TextAlign::Left);
    EXPECT_EQ(small.Rasterizations(), 3u);
    small.Get("b", FontStyle::Regular, 20, 0, TextAlign::Left);
    EXPECT_EQ(small.Rasterizations(), 4u);
    // Wrapping and line breaks make taller text.
    const auto* one = small.Get("one two three", FontStyle::Regular, 20, 0, TextAlign::Left);
    // The height is copied out now because the next Get may evict entries from a cache this small.
    int oneLine = one->height;
    const auto* wrapped = small.Get("one two three", FontStyle::Regular, 20, 60, TextAlign::Left);
    // The wrapped text must be at least two lines tall, with 2 pixels of slack, and no wider than
    // the 60 it was given as its limit.
    EXPECT_GE(wrapped->height, 2 * oneLine - 2);
    EXPECT_LE(wrapped->width, 60);
}

// Both renderers lay out the same way: run each case through SDL's and the software one.
class RenderBothTest : public ::testing::TestWithParam<bool> {
protected:
    // Draws list into a w x h surface with the renderer under test.
    void Draw(const DrawList& list, Color background, int w = 360, int h = 640) {
        // Each call starts on a new surface, so nothing from an earlier drawing shows through. At
        // can be used only after this has run, since target_ is null until then.
        target_ = std::make_unique<SoftwareTarget>(w, h);
        // True selects the software renderer, which writes to the surface directly; false goes
        // through SDL's renderer on the same kind of surface.
        if (GetParam()) {
            SoftwareRenderer r(target_->Surface());
            r.DrawFrame(list, CameraView{}, background);
        } else {
            SdlRenderer r(target_->Renderer());
            r.DrawFrame(list, CameraView{}, background);
            // Runs the queued drawing while r, with the textures it made, still exists.
            SDL_RenderFlush(target_->Renderer());
        }
    }
    uint32_t At(int x, int y) { return target_->At(x, y); }
    std::unique_ptr<SoftwareTarget> target_;
};

TEST_P(RenderBothTest, DrawsWorldThroughCameraAndCanvasInReferenceUnits) {
    // One white texel, so the quad shows its tint unchanged.
    auto white = std::make_shared<Picture>(1, 1);
    white->SetPixel(0, 0, Color::White());
    DrawList list;
    // A world quad of 1x1 unit at (1, 1): at size 5, 128 reference units per unit.
    DrawQuad w;
    w.picture = white.get();
    w.tint = Color::Rgb8(255, 0, 0);
    // Corners run top left, top right, bottom right, bottom left. World y points up, so the top
    // corners have the larger y; in the canvas quads below y points down and the top corners have
    // the smaller one.
    w.corners[0] = {1, 2}, w.corners[1] = {2, 2}, w.corners[2] = {2, 1}, w.corners[3] = {1, 1};
    list.AddQuad(DrawSpace::World, 0, 0, w);
    // A canvas quad over the top 100 units, clipped to its left half.
    DrawQuad c;
    c.tint = Color::Rgb8(0, 255, 0);
    c.corners[0] = {0, 0}, c.corners[1] = {720, 0}, c.corners[2] = {720, 100},
    c.corners[3] = {0, 100};
    // The clip ends at 360 of 720 reference units, which is output x 180: the pixel at x 10 stays
    // green and the one at x 300 shows the background.
    list.AddQuad(DrawSpace::Canvas, 0, 0, c, RectF{0, 0, 360, 100});
    // Half-transparent white over the background's blue, rotated 45 degrees about (360, 900).
    DrawQuad r;
    r.tint = Color{1, 1, 1, 0.5f};
    // The signs give (-50, -50), (50, -50), (50, 50) and (-50, 50) before the turn, the same
    // corner order as above.
    for (int i = 0; i < 4; ++i)
        r.corners[i] = Vec2{360, 900} +
                       Rotate(Vec2{i == 0 || i == 3 ? -50.0f : 50.0f, i < 2 ? -50.0f : 50.0f}, 45);
    list.AddQuad(DrawSpace::Canvas, 1, 0, r);
    list.Sort();
    Draw(list, Color::Rgb8(0, 0, 255));
    // World (1.5, 1.5) -> reference (360 + 192, 640 - 192) -> output half of that.
    EXPECT_EQ(At(276, 224), 0xFF0000u);
    EXPECT_EQ(At(10, 10), 0x00FF00u);
    EXPECT_EQ(At(300, 10), 0x0000FFu) << "clipped away";
    EXPECT_EQ(At(180, 320), 0x0000FFu) << "background";
    // The square's centre, (360, 900) halved. Half white over blue gives red 0.5 * 255, about 128,
    // and leaves blue at 255.
    uint32_t blend = At(180, 450);
    EXPECT_NEAR(static_cast<int>(blend >> 16), 128, 2);
    EXPECT_NEAR(static_cast<int>(blend & 0xFF), 255, 3);
    // Turned by 45 degrees, the square's tips lie 50 times the root of 2, about 70.7 units, from
    // the centre, or 35.4 output pixels. A point 33 across and 33 up is past the slanted edge,
    // while 33 straight across is just inside the tip.
    EXPECT_EQ(At(180 + 33, 450 - 33), 0x0000FFu) << "outside the turned square's corner";
    EXPECT_NE(At(180 + 33, 450), 0x0000FFu) << "inside its right tip";
}

TEST_P(RenderBothTest, LettersboxesAndTextLandsInItsBox) {
    DrawList list;
    DrawText t;
    t.text = "III";
    t.size = 100;
    t.box = {0, 0, 720, 200};
    t.align = TextAlign::Left;
    t.valign = TextVAlign::Top;
    list.AddText(DrawSpace::Canvas, 0, 0, t);
    list.Sort();
    // The scale is 256 / 1280 = 0.2, so the view is 144 pixels wide and spans x 128 to 272.
    Draw(list, Color::Rgb8(0, 0, 255), 400, 256);  // wide: scale 0.2, bars left and right
    // The bars stay black: the background colour fills the view only.
    EXPECT_EQ(At(2, 64), 0u) << "bar";
    EXPECT_EQ(At(200, 200), 0x0000FFu);
    // 20 px glyphs start at the left edge of the view (x 128) in the top rows, not elsewhere.
    auto whiteIn = [&](int x0, int x1, int y0, int y1) {
        // The upper bounds are exclusive. Red above 150 picks out the white glyphs, since both the
        // blue background and the black bars have no red.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if ((At(x, y) >> 16) > 150) return true;
        return false;
    };
    EXPECT_TRUE(whiteIn(128, 150, 0, 24));
    // These two areas catch text that is centred, aligned to the bottom or drawn at the wrong
    // scale: the first is the view below the text's rows, the second the top rows to the right of
    // it.
    EXPECT_FALSE(whiteIn(128, 272, 30, 256));
    EXPECT_FALSE(whiteIn(180, 272, 0, 30));
}

// Art at twice its drawn size, drawn upright at exactly half: every pixel is the mix of its
// 2x2 block of texels (the half-size copy's value), over an opaque backdrop.
TEST(RenderSoftwareTest, HalfSizeArtShowsEachBlocksMix) {
    // At the reference size the scale is 1, so canvas coordinates are output pixels.
    SoftwareTarget target(kReferenceWidth, kReferenceHeight);
    auto art = std::make_shared<Picture>(64, 64, "art");
    // Neighbouring texels differ by 37 in red across and 53 in green down, modulo 256, so sampling
    // a block one texel off changes the mix clearly.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            art->SetPixel(x, y,
                          Color::Rgb8(static_cast<uint8_t>((x * 37) % 256),
                                      static_cast<uint8_t>((y * 53) % 256), 90));
    DrawQuad q;
    q.picture = art.get();
    // 64 texels over 32 pixels, at whole pixel positions, so each pixel covers exactly one 2x2
    // block.
    q.corners[0] = {100, 200}, q.corners[1] = {132, 200}, q.corners[2] = {132, 232};
    q.corners[3] = {100, 232};
    DrawList list;
    list.AddQuad(DrawSpace::Canvas, 0, 0, q);
    list.Sort();
    SoftwareRenderer renderer(target.Surface());
    renderer.DrawFrame(list, CameraView{}, Color::Black());
    int off = 0;
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i) {
            int r = 0, g = 0;
            for (int k = 0; k < 4; ++k) {
                // k % 2 and k / 2 walk the block. Pixel (3, 5) mixes texels (6, 10), (7, 10), (6,
                // 11) and (7, 11).
                Color c = art->GetPixel(2 * i + k % 2, 2 * j + k / 2);
                r += static_cast<int>(std::lround(c.r * 255));
                g += static_cast<int>(std::lround(c.g * 255));
            }
            uint32_t px = target.At(100 + i, 200 + j);
            // One level of slack covers rounding, since r / 4 and g / 4 truncate. Bad pixels are
            // counted instead of asserted one by one, so a failure reports a single number and not
            // up to 1024 messages.
            off += std::abs(static_cast<int>(px >> 16) - r / 4) > 1 ||
                   std::abs(static_cast<int>((px >> 8) & 0xFF) - g / 4) > 1;
        }
    EXPECT_EQ(off, 0);
}

// Opaque pixels drawn untinted are stored rather than blended; that must change no pixel. Each
// case draws a picture (opaque in its middle, see-through at its rim and in a hole) or a solid
// quad over a busy background, with the copies on and off.
TEST(RenderSoftwareTest, OpaqueCopiesGiveExactlyTheBlendedPixels) {
    // plate and point get the same pixels and differ only in their filter, so cases can compare
    // filtered and point sampling of one image.
    auto plate = std::make_shared<Picture>(40, 30, "plate");
    auto point = std::make_shared<Picture>(40, 30, "point");
    point->Filter(FilterMode::Point);
    auto rows = std::make_shared<Picture>(4, 30, "rows");  // a gradient: each row one colour
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool rim = x < 3 || x >= 37 || y < 2 || y >= 28;
            const bool hole = x >= 18 && x < 22 && y >= 12 && y < 16;
            // The rim's alpha runs from 0 to 0.6 in steps of 0.1, so it holds fully clear pixels
            // as well as partly clear ones. A row through the hole changes from opaque to half
            // clear and back, so a renderer storing runs of opaque pixels has to stop and start
            // within the row.
            const float a = rim ? 0.1f * static_cast<float>(x % 7) : hole ? 0.5f : 1.0f;
            const Color c{static_cast<float>(x) / 40, static_cast<float>(y) / 30, 0.4f, a};
            plate->SetPixel(x, y, c);
            point->SetPixel(x, y, c);
            if (x < 4) rows->SetPixel(x, y, Color{0.2f, static_cast<float>(y) / 30, 0.7f, 1});
        }
    struct Case {
        const char* name;
        const Picture* picture;
        RectF at;  // top-left corner and size, output pixels
        Color tint;
        std::optional<RectF> clip;
    };
    const Color white = Color::White();
    // The cases vary what decides whether a pixel may be stored: whole or fractional position,
    // scale, filter, tint, alpha and clip. Drawing 40x30 at 54.8x41.1, for example, is a scale of
    // 1.37. A null picture means a solid quad in the tint alone.
    const Case cases[] = {
        {"1:1", plate.get(), {10, 12, 40, 30}, white, std::nullopt},
        {"1:1 half a pixel off", plate.get(), {10.5f, 12.3f, 40, 30}, white, std::nullopt},
        {"1:1 past the left and top edges", plate.get(), {-7, -5, 40, 30}, white, std::nullopt},
        {"1:1 past the right and bottom edges", plate.get(), {50, 80, 40, 30}, white, std::nullopt},
        {"1:1 clipped", plate.get(), {10, 12, 40, 30}, white, RectF{15, 20, 17, 9}},
        {"1:1 tinted", plate.get(), {10, 12, 40, 30}, Color{1, 0.5f, 1, 1}, std::nullopt},
        {"1:1 see-through", plate.get(), {10, 12, 40, 30}, Color{1, 1, 1, 0.6f}, std::nullopt},
        {"twice, point", point.get(), {4, 4, 80, 60}, white, std::nullopt},
        {"1.5 times, point", point.get(), {4, 4, 60, 45}, white, std::nullopt},
        {"1.37 times, filtered", plate.get(), {3.2f, 5.6f, 54.8f, 41.1f}, white, std::nullopt},
        {"gradient", rows.get(), {6, 9, 50, 30}, white, std::nullopt},
        {"gradient clipped", rows.get(), {6, 9, 50, 30}, white, RectF{0, 15, 30, 10}},
        {"solid", nullptr, {7.5f, 9, 31, 22}, Color{0.3f, 0.6f, 0.1f, 1}, std::nullopt},
        {"solid clipped",
         nullptr,
         {-3, 90, 60, 40},
         Color{0.3f, 0.6f, 0.1f, 1},
         RectF{0, 95, 20, 50}},
        {"solid see-through",
         nullptr,
         {7.5f, 9, 31, 22},
         Color{0.3f, 0.6f, 0.1f, 0.5f},
         std::nullopt},
    };
    // Stripes under everything, so that a blend and a copy would differ.
    DrawQuad under;
    under.picture = point.get();
    under.corners[0] = {0, 0}, under.corners[1] = {72, 0}, under.corners[2] = {72, 128};
    under.corners[3] = {0, 128};
    // The tint's 0.7 alpha makes even the opaque middle of this picture blend with what lies below
    // it.
    under.tint = Color{1, 1, 1, 0.7f};
    DrawQuad whole;
    // rows is opaque in every pixel, so stretched over the whole view it hides the background
    // colour completely.
    whole.picture = rows.get();
    whole.corners[0] = {0, 0}, whole.corners[1] = {kReferenceWidth, 0};
    whole.corners[2] = {kReferenceWidth, kReferenceHeight},
    whole.corners[3] = {0, kReferenceHeight};
    for (const Case& k : cases) {
        DrawQuad q;
        q.picture = k.picture;
        q.tint = k.tint;
        const RectF& r = k.at;
        q.corners[0] = {r.x, r.y}, q.corners[1] = {r.x + r.w, r.y};
        q.corners[2] = {r.x + r.w, r.y + r.h}, q.corners[3] = {r.x, r.y + r.h};
        // Also over a backdrop filling the view (left out where a quad stores over it), and
        // redrawn inside a damage rectangle.
        for (const bool backdrop : {false, true}) {
            DrawList list;
            // The orders -1, 0 and 1 put the backdrop at the bottom, the stripes over it and the
            // quad under test on top.
            if (backdrop) list.AddQuad(DrawSpace::Canvas, 0, -1, whole);
            list.AddQuad(DrawSpace::Canvas, 0, 0, under);
            list.AddQuad(DrawSpace::Canvas, 0, 1, q, k.clip);
            list.Sort();
            // The reference view drawn 1:1: the corners are output pixels.
            CameraView view;
            SoftwareTarget fast(kReferenceWidth, kReferenceHeight),
                blended(kReferenceWidth, kReferenceHeight);
            SoftwareRenderer copying(fast.Surface()), blending(blended.Surface());
            // The one setting in which the two renderers differ; everything else they are given is
            // the same.
            blending.CopyOpaque(false);
            // The empty list comes first and draws the whole view. The second pass then redraws a
            // rectangle over that finished frame, so the order matters: the pixels outside the
            // rectangle are those of the first pass.
            for (const std::vector<ClipRect>& damage :
                 {std::vector<ClipRect>{}, std::vector<ClipRect>{{12, 20, 25, 30}}}) {
                copying.DrawFrame(list, view, Color::Rgb8(20, 40, 60), damage);
                blending.DrawFrame(list, view, Color::Rgb8(20, 40, 60), damage);
                EXPECT_EQ(
                    std::memcmp(fast.Surface()->pixels, blended.Surface()->pixels,
                                static_cast<size_t>(fast.Surface()->pitch) * kReferenceHeight),
                    0)
                    << k.name << (backdrop ? ", over a backdrop" : "")
                    << (damage.empty() ? "" : ", damage");
            }
        }
    }
}

// A scaled picture that stands still replays the samples it was filtered to last frame; each
// frame of a sequence that keeps it, tints it, repaints it, moves it and clips it must give the
// pixels a renderer drawing it for the first time gives.
TEST(RenderSoftwareTest, HeldSamplesGiveTheFreshlyFilteredPixels) {
    auto card = std::make_shared<Picture>(60, 44, "card");
    auto paint = [&](float shade) {
        // The shade goes into red for every pixel, so a repaint changes the whole picture. The
        // left four columns stay see-through, so the held samples include some that must be
        // blended.
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 60; ++x)
                card->SetPixel(x, y,
                               Color{shade, static_cast<float>(y) / 44, static_cast<float>(x) / 60,
                                     x < 4 ? 0.3f : 1.0f});
        // Called once all the pixels are set. The repainted step relies on the renderer noticing
        // the change after this, or it would replay the old samples.
        card->Apply();
    };
    paint(0.2f);
    struct Step {
        const char* name;
        RectF at;
        Color tint;
        std::optional<RectF> clip;
        float repaint;  // > 0: the picture's pixels change first
    };
    const Color white = Color::White();
    // The order matters, as each step starts from what the one before left cached. The size of
    // 31.4x23.1 is a little over half of 60x44, so the picture really is filtered. The tinted step
    // keeps the geometry and pixels, the repaint changes only pixels, and the move shifts x by
    // half a pixel.
    const Step steps[] = {
        {"first", {10.3f, 7.6f, 31.4f, 23.1f}, white, std::nullopt, 0},
        {"still", {10.3f, 7.6f, 31.4f, 23.1f}, white, std::nullopt, 0},
        {"tinted", {10.3f, 7.6f, 31.4f, 23.1f}, Color{1, 0.4f, 0.8f, 0.7f}, std::nullopt, 0},
        {"repainted", {10.3f, 7.6f, 31.4f, 23.1f}, white, std::nullopt, 0.9f},
        {"moved", {10.8f, 7.6f, 31.4f, 23.1f}, white, std::nullopt, 0},
        {"clipped", {10.8f, 7.6f, 31.4f, 23.1f}, white, RectF{15, 10, 12, 9}, 0},
        {"unclipped again", {10.8f, 7.6f, 31.4f, 23.1f}, white, std::nullopt, 0},
    };
    SoftwareTarget kept(kReferenceWidth, kReferenceHeight);
    // This renderer lives through all the steps and can replay what it kept. The one called first
    // is made anew in each step, so it has nothing to replay and serves as the reference.
    SoftwareRenderer keeping(kept.Surface());
    const CameraView view;
    for (const Step& k : steps) {
        // Repainting comes before either renderer draws, so both work from the same pixels.
        if (k.repaint > 0) paint(k.repaint);
        DrawQuad q;
        q.picture = card.get();
        q.tint = k.tint;
        const RectF& r = k.at;
        q.corners[0] = {r.x, r.y}, q.corners[1] = {r.x + r.w, r.y};
        q.corners[2] = {r.x + r.w, r.y + r.h}, q.corners[3] = {r.x, r.y + r.h};
        DrawList list;
        list.AddQuad(DrawSpace::Canvas, 0, 0, q, k.clip);
        list.Sort();
        SoftwareTarget fresh(kReferenceWidth, kReferenceHeight);
        SoftwareRenderer first(fresh.Surface());
        keeping.DrawFrame(list, view, Color::Rgb8(20, 40, 60));
        first.DrawFrame(list, view, Color::Rgb8(20, 40, 60));
        // The count stays at one through the repaint, the move and the clip, so outdated samples
        // are replaced and do not pile up beside the new ones.
        EXPECT_EQ(keeping.CachedResamples(), 1u) << k.name;
        EXPECT_EQ(std::memcmp(kept.Surface()->pixels, fresh.Surface()->pixels,
                              static_cast<size_t>(kept.Surface()->pitch) * kReferenceHeight),
                  0)
            << k.name;
    }
}

TEST(RenderSoftwareTest, MatchesSdlOnASpriteScene) {
    // The software renderer must show what the window shows: the same scene through both,
    // compared pixel by pixel.
    Scene scene;
    scene.CreateEntity("camera").AddComponent<Camera>().Background(Color::Rgb8(30, 30, 30));
    ArtDescription d{"star", 64, 64};
    d.Add(Shape::Star({32, 32}, 5, 30, 12)
              .Fill(Paint::Radial({32, 32}, 30, Color::White(), Color::Rgb8(0, 120, 255))));
    auto sprite = MakeSprite(d, 100);
    // Each sprite is further turned, wider and fainter than the last. The sixth, at i = 5, sits at
    // (2, -1.5), turned by 125 degrees, twice as wide, with green and alpha at 0.5. Together they
    // cover rotation, uneven scaling, tinting and blending.
    for (int i = 0; i < 6; ++i) {
        Entity& e = scene.CreateEntity("s");
        e.Position({-2 + 0.8f * i, 1.0f - 0.5f * i, 0});
        e.Rotation(25.0f * i);
        e.LocalScale({1 + 0.2f * i, 1, 1});
        auto& r = e.AddComponent<SpriteRenderer>(sprite);
        r.SetColor(Color{1, 1 - 0.1f * i, 1, 1 - 0.1f * i});
    }
    // The frame has to run before the registry is read. Both renderers then draw the same list, so
    // the scene cannot add a difference of its own.
    scene.Frame(1.0 / 60);
    const DrawList& list = DrawRegistry::Of(scene).Frame();
    SoftwareTarget a(360, 640), b(360, 640);
    SdlRenderer sdl(a.Renderer());
    sdl.DrawFrame(list, Camera::Main(scene));
    SoftwareRenderer soft(b.Surface());
    soft.DrawFrame(list, Camera::Main(scene));
    long total = 0, off = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 360; ++x) {
            uint32_t p = a.At(x, y), q = b.At(x, y);
            int diff = 0;
            // Shifts of 0, 8 and 16 select blue, green and red; the pixel's difference is that of
            // its worst channel.
            for (int s = 0; s < 24; s += 8)
                diff = std::max(diff, std::abs(static_cast<int>((p >> s) & 0xFF) -
                                               static_cast<int>((q >> s) & 0xFF)));
            total += diff;
            off += diff > 40;
        }
    // Two limits work together: the mean catches a slight shift over large areas, and the count
    // catches strong errors in few places. At most 1151 of the 230400 pixels may be off by more
    // than 40 levels.
    EXPECT_LT(static_cast<double>(total) / (360 * 640), 1.5);
    EXPECT_LT(off, 360 * 640 / 200) << "edge pixels may differ, areas may not";
    // All six entities share one sprite, so its picture is cached once and not once per entity.
    EXPECT_EQ(soft.CachedPictures(), 1u);
}

// Runs each RenderBothTest case twice. The names follow the meaning of the flag in Draw, so a
// failing test's name tells which renderer it was.
INSTANTIATE_TEST_SUITE_P(Renderers, RenderBothTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Software" : "Sdl"; });

TEST(RenderSdlRendererTest, RepeatedPictureIsTiledAndClampedIsNot) {
    SoftwareTarget target(72, 128);
    SdlRenderer renderer(target.Renderer());
    auto pic = std::make_shared<Picture>(2, 2);
    DrawQuad q;
    q.picture = pic.get();
    // Texture coordinates of 3 by 2 cover the picture three times across and twice down, so
    // repeating takes 3 * 2 = 6 quads, while clamping needs just one.
    q.uv = {0, 0, 3, 2};
    q.corners[0] = {0, 0}, q.corners[1] = {600, 0}, q.corners[2] = {600, 400},
    q.corners[3] = {0, 400};
    DrawList list;
    list.AddQuad(DrawSpace::Canvas, 0, 0, q);
    // The list already holds the quad, which only points to the picture, so a change of wrap mode
    // shows at the next draw without building the list again.
    pic->Wrap(WrapMode::Repeat);
    renderer.DrawFrame(list, CameraView{}, Color::Black());
    EXPECT_EQ(renderer.LastStats().quads, 6);
    pic->Wrap(WrapMode::Clamp);
    renderer.DrawFrame(list, CameraView{}, Color::Black());
    EXPECT_EQ(renderer.LastStats().quads, 1);
    // The second upload takes the place of the first, so the cache still holds one texture for the
    // picture.
    EXPECT_EQ(renderer.Textures().Size(), 1u);
    EXPECT_EQ(renderer.Textures().Uploads(), 2u) << "the wrap change bumped the version";
}

// Reads a big-endian 32-bit number from the PNG header.
uint32_t BigEndian(const unsigned char* p) {
    // The bytes are widened before shifting because a plain unsigned char becomes a signed int,
    // which a first byte of 0x80 or more would overflow. Bytes 00 00 02 D0 give 2 * 256 + 208 =
    // 720.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

TEST(RenderScreenshotTest, SmallSceneIsWrittenAsAColourfulPng) {
    Scene scene;
    Entity& camEntity = scene.CreateEntity("camera");
    camEntity.AddComponent<Camera>().Background(Color::Rgb8(10, 20, 60));
    ArtDescription d{"ball", 64, 64};
    d.Add(Shape::Circle({32, 32}, 30).Fill(Color::Rgb8(230, 40, 40)));
    scene.CreateEntity("ball").AddComponent<SpriteRenderer>(MakeSprite(d, 32));
    Entity& text = scene.CreateEntity("text");
    text.Position({0, 3, 0});
    text.AddComponent<TextLabel>("Kestrilo").CharacterSize(0.8f);
    scene.Frame(1.0 / 60);

    fs::path path = TempPath("shot.png");
    ASSERT_TRUE(WriteScreenshot(scene, path.string()));
    std::ifstream in(path, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type.
    // The width follows at offset 16 and the height at 20, so 24 bytes are enough.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A file shorter than 24 bytes puts the stream in a failed state, so the header is not checked
    // on partly read bytes.
    ASSERT_TRUE(in);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::memcmp(head, signature, 8), 0);
    EXPECT_EQ(std::memcmp(head + 12, "IHDR", 4), 0);
    EXPECT_EQ(BigEndian(head + 16), 720u);
    EXPECT_EQ(BigEndian(head + 20), 1280u);

    cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(img);
    int stride = cairo_image_surface_get_stride(img);
    auto px = [&](int x, int y) {
        // Cairo's stride is in bytes and its pixels are 32-bit words in the machine's own byte
        // order, so the cast comes after the row offset. The mask drops the top byte.
        return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFFu;
    };
    std::set<uint32_t> colours;
    // Blue above 200 marks the text, since the ball has a blue of 40 and the background one of 60.
    bool textPixel = false;
    for (int y = 0; y < 1280; y += 2)
        for (int x = 0; x < 720; x += 2) {
            colours.insert(px(x, y));
            // White-ish text around world y 3 = reference y 640 - 384.
            if (y > 200 && y < 310 && (px(x, y) & 0xFF) > 200) textPixel = true;
        }
    // The background and the ball's flat red alone would make two colours.
    EXPECT_GT(colours.size(), 2u);
    // The hex values are the colours set above: 230, 40, 40 is E6 28 28, and 10, 20, 60 is 0A 14
    // 3C.
    EXPECT_EQ(px(360, 640), 0xE62828u) << "the ball in the centre";
    EXPECT_EQ(px(5, 5), 0x0A143Cu) << "the camera's background";
    EXPECT_TRUE(textPixel);
    cairo_surface_destroy(img);
    fs::remove(path);

    // Another aspect gets bars; an unwritable path fails cleanly.
    fs::path wide = TempPath("wide.png");
    // The scale is 400 / 1280 = 0.3125, so the view is 225 pixels wide with bars of 87.5 on each
    // side. Column 10 of the middle row is well inside the left one.
    ASSERT_TRUE(WriteScreenshot(scene, wide.string(), 400, 400));
    cairo_surface_t* w = cairo_image_surface_create_from_png(wide.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(w), 400);
    auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(w) +
                                                  200 * cairo_image_surface_get_stride(w));
    EXPECT_EQ(row[10] & 0xFFFFFFu, 0u) << "letterbox bar";
    cairo_surface_destroy(w);
    fs::remove(wide);
    EXPECT_FALSE(WriteScreenshot(scene, "/nonexistent-dir/x.png"));
}

TEST(RenderScreenshotTest, RequestIsReadFromTheCommandLine) {
    const char* args[] = {"kestrilo", "--screenshot", "out.png", "--screenshot-frame", "12"};
    auto r = ScreenshotRequest::FromArgs(5, args);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->path, "out.png");
    EXPECT_EQ(r->frame, 12u);
    const char* bad[] = {"kestrilo", "--screenshot-frame", "x", "--screenshot", "a.png"};
    // A frame that is not a number falls back to the default and the request still stands. The
    // options also come in the other order here, so neither depends on the other's place.
    r = ScreenshotRequest::FromArgs(5, bad);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->frame, ScreenshotRequest::kDefaultFrame);
    const char* none[] = {"kestrilo", "--screenshot"};
    // The option is the last argument and has no path after it, so there is no request.
    EXPECT_FALSE(ScreenshotRequest::FromArgs(2, none));
}

// The runner's `key NAME` and `pad BUTTON` queue exactly what the window makes of the key or
// button SDL calls by that name; a held arrow repeats, a held Return does not; the left stick
// steps once per lean.
TEST(RenderWindowTest, KeysAndPadButtonsBecomeTheEventsTheRunnerQueuesForTheirNames) {
    SdlWindow window(WindowOptions{"test", 450, 800});
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    Scene scene;
    Input& input = Input::Of(scene);
    // Throws away whatever is already queued, so the counts below include only this test's events.
    input.TakeEvents();
    for (std::string_view name :
         {"Return", "Space", "Tab", "Up", "Down", "Left", "Right", "Escape"}) {
        SCOPED_TRACE(name);
        // SDL's lookup needs a terminated string, which a string_view does not promise.
        const std::string text(name);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = SDL_GetScancodeFromName(text.c_str());
        key.key.keysym.sym = SDL_GetKeyFromName(text.c_str());
        window.HandleEvent(key, scene);
        // The same key again with Shift held, which has to match the true passed to PushKey below.
        key.key.keysym.mod = KMOD_LSHIFT;
        window.HandleEvent(key, scene);
        std::optional<NavKey> named = NavKeyNamed(name);
        ASSERT_TRUE(named);
        Input::Of(scene).PushKey(*named);
        Input::Of(scene).PushKey(*named, true);
        auto events = input.TakeEvents();
        ASSERT_EQ(events.size(), 4u);
        // Events 0 and 1 came through the window, plain and then with Shift; 2 and 3 were pushed
        // by name in the same order.
        EXPECT_EQ(events[0], events[2]);
        EXPECT_EQ(events[1], events[3]);
    }
    for (std::string_view name : {"a", "b", "dpup", "dpdown", "dpleft", "dpright"}) {
        SCOPED_TRACE(name);
        SDL_Event button{};
        button.type = SDL_CONTROLLERBUTTONDOWN;
        button.cbutton.button =
            static_cast<Uint8>(SDL_GameControllerGetButtonFromString(std::string(name).c_str()));
        window.HandleEvent(button, scene);
        std::optional<PadButton> named = PadButtonNamed(name);
        ASSERT_TRUE(named);
        Input::Of(scene).PushPad(*named);
        auto events = input.TakeEvents();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0], events[1]);
    }

    SDL_Event held{};
    held.type = SDL_KEYDOWN;
    // A nonzero repeat is how SDL marks a key press made by holding the key down.
    held.key.repeat = 1;
    held.key.keysym.scancode = SDL_SCANCODE_DOWN;
    window.HandleEvent(held, scene);
    held.key.keysym.scancode = SDL_SCANCODE_RETURN;
    window.HandleEvent(held, scene);
    auto events = input.TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, NavKey::Down);

    // Leaning the stick right steps once, however long or far; back near the middle and out
    // again steps again; up is the D-pad's up.
    auto lean = [&](SDL_GameControllerAxis axis, int value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = static_cast<Sint16>(value);
        window.HandleEvent(e, scene);
    };
    // 6000 is too small a lean and 17000 steps. 30000, 12000 and 20000 add nothing, because 12000
    // is not near enough to the middle to arm the next step. 2000 is, so 25000 steps again: two
    // steps from seven motions.
    for (int v : {6000, 17000, 30000, 12000, 20000, 2000, 25000})
        lean(SDL_CONTROLLER_AXIS_LEFTX, v);
    // SDL's stick axis is negative upwards. The trigger after it is an axis too, but must produce
    // no event, which leaves three in all.
    lean(SDL_CONTROLLER_AXIS_LEFTY, -32000);
    lean(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32000);
    events = input.TakeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].pad, PadButton::DpadRight);
    EXPECT_EQ(events[1].pad, PadButton::DpadRight);
    EXPECT_EQ(events[2].pad, PadButton::DpadUp);
}

TEST(RenderWindowTest, EventsBecomeInputAndPauseState) {
    SdlWindow window(WindowOptions{"test", 450, 800});
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    Scene scene;
    Input& input = Input::Of(scene);
    input.TakeEvents();
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        // SDL_Event is a union, so for a motion the position is also written through the member
        // that belongs to that event type.
        if (type == SDL_MOUSEMOTION) e.motion.x = x, e.motion.y = y;
        window.HandleEvent(e, scene);
    };
    // A 450x800 window has a scale of 0.625, so (225, 400) becomes (360, 640) in reference units
    // and (45, 80) becomes (72, 128).
    mouse(SDL_MOUSEBUTTONDOWN, 225, 400);
    mouse(SDL_MOUSEMOTION, 45, 80);
    mouse(SDL_MOUSEBUTTONUP, 45, 80);
    mouse(SDL_MOUSEMOTION, 0, 0);  // not pressed: no touch
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    window.HandleEvent(key, scene);
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    window.HandleEvent(key, scene);
    auto events = input.TakeEvents();
    // Three touch events and two keys; a motion passed on without a pressed button would make it
    // six.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].touch.phase, TouchPhase::Began);
    EXPECT_NEAR(events[0].touch.position.x, 360, 1);
    EXPECT_NEAR(events[0].touch.position.y, 640, 1);
    EXPECT_EQ(events[1].touch.phase, TouchPhase::Moved);
    EXPECT_NEAR(events[1].touch.position.x, 72, 1);
    EXPECT_EQ(events[2].touch.phase, TouchPhase::Ended);
    EXPECT_EQ(events[3].kind, InputEvent::Kind::Key);
    EXPECT_EQ(events[3].key, NavKey::Escape);
    EXPECT_EQ(events[4].kind, InputEvent::Kind::Key);
    EXPECT_EQ(events[4].key, NavKey::Space);

    // Focus loss pauses and cancels a held touch; regaining focus resumes.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    window.HandleEvent(focus, scene);
    EXPECT_TRUE(window.Paused());
    events = input.TakeEvents();
    // The first is the press itself and the second its cancellation. Without that, the game would
    // go on seeing a held touch if the release never reached the window.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].touch.phase, TouchPhase::Cancelled);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    window.HandleEvent(focus, scene);
    EXPECT_FALSE(window.Paused());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window.HandleEvent(quit, scene);
    EXPECT_TRUE(window.QuitRequested());
}

}  // namespace
}  // namespace kes
