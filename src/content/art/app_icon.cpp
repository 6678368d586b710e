#include "content/art/app_icon.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "content/art/game_art.h"
#include "content/art/palette.h"
#include "platform/core/log.h"

namespace kes::art {
namespace {

// The icon is described on a 100 x 100 canvas and rasterised at size / 100.
constexpr float kCanvas = 100;
// The rocket's own canvas (RocketArt) and how much of the icon its diagonal may span.
constexpr float kRocketCanvas = 80;
constexpr float kPlainSpan = 0.8f;
constexpr float kMaskableSpan = 0.6f;
// The glow's colour: the rocket's flame.
constexpr Color kFlameGlow = Color::Rgb8(255, 150, 60, 150);
// The lower sky: the deep teal of one of the course's backdrops.
constexpr Color kSkyLow = Color::Rgb8(42, 103, 116);

Vec2 Mapped(Vec2 p, float scale, Vec2 offset) {
    return {p.x * scale + offset.x, p.y * scale + offset.y};
}

void MapPaint(Paint& paint, float scale, Vec2 offset) {
    paint.from = Mapped(paint.from, scale, offset);
    paint.to = Mapped(paint.to, scale, offset);
    paint.center = Mapped(paint.center, scale, offset);
    paint.radius *= scale;
}

// The shape moved from the rocket's canvas onto the icon's: every point, length and gradient.
Shape Mapped(Shape s, float scale, Vec2 offset) {
    s.center = Mapped(s.center, scale, offset);
    s.size = {s.size.x * scale, s.size.y * scale};
    s.radius *= scale;
    s.innerRadius *= scale;
    for (Vec2& v : s.vertices) v = Mapped(v, scale, offset);
    if (s.fill) MapPaint(*s.fill, scale, offset);
    if (s.stroke) MapPaint(*s.stroke, scale, offset);
    s.strokeWidth *= scale;
    s.glowRadius *= scale;
    return s;
}

}  // namespace

ArtDescription AppIcon(int size, bool maskable) {
    const int safe = std::clamp(size, 16, 1024);
    if (safe != size) LogWarning("app icon: size ", size, " is outside [16, 1024]; using ", safe);
    ArtDescription d;
    d.name = maskable ? "app icon (maskable)" : "app icon";
    d.width = static_cast<int>(kCanvas);
    d.height = static_cast<int>(kCanvas);
    d.scale = static_cast<float>(safe) / kCanvas;

    const Vec2 mid{kCanvas / 2, kCanvas / 2};
    const float corner = maskable ? 0 : kCanvas * 0.22f;
    d.Add(Shape::RoundedRect(mid, {kCanvas, kCanvas}, corner)
              .Fill(Paint::Linear({0, 0}, {0, kCanvas}, palette::kNight, kSkyLow)));
    d.Add(Shape::Circle({mid.x - 10, mid.y + 12}, 34)
              .Fill(Paint::Radial({mid.x - 10, mid.y + 12}, 34, kFlameGlow, Color::Clear())));
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{18.0f + 31.0f * static_cast<float>(i),
                      16.0f + 11.0f * static_cast<float>(i % 2)};
        d.Add(Shape::Star(at, 4, 2.6f, 0.9f).Fill(palette::kDust));
    }

    // The rocket's canvas is square with the rocket along its diagonal, so it is centred as is.
    const float span = maskable ? kMaskableSpan : kPlainSpan;
    const float scale = span * kCanvas / kRocketCanvas;
    const Vec2 offset{mid.x - scale * kRocketCanvas / 2, mid.y - scale * kRocketCanvas / 2};
    for (const Shape& s : RocketArt().shapes) d.Add(Mapped(s, scale, offset));
    return d;
}

const std::vector<AppIconFile>& AppIconSet() {
    static const std::vector<AppIconFile> set = {
        {"icon-192.png", 192, false},         {"icon-512.png", 512, false},
        {"icon-maskable-192.png", 192, true}, {"icon-maskable-512.png", 512, true},
        {"apple-touch-icon.png", 180, true},  {"favicon-32.png", 32, false},
    };
    return set;
}

bool WriteAppIcons(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        LogError("app icons: cannot make the folder ", folder, ": ", ec.message());
        return false;
    }
    bool ok = true;
    for (const AppIconFile& f : AppIconSet()) {
        const auto picture = Rasterize(AppIcon(f.size, f.maskable));
        const std::string path = (std::filesystem::path(folder) / f.name).string();
        ok = WritePicturePng(*picture, path) && ok;
    }
    return ok;
}

}  // namespace kes::art
