#include "content/art/app_icon.h"

#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/art/game_art.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kes {
namespace {

// The icon as drawn, and the same icon with the rocket's shapes left out: what differs between
// them is where the rocket went.
struct IconAndSky {
    std::shared_ptr<Picture> icon, sky;
};

IconAndSky Paint(int size, bool maskable) {
    ArtDescription d = art::AppIcon(size, maskable);
    ArtDescription sky = d;
    sky.shapes.resize(sky.shapes.size() - art::RocketArt().shapes.size());
    return {Rasterize(d), Rasterize(sky)};
}

bool Logged(const test::LogCapture& log, const std::string& part) {
    for (const std::string& line : log.lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

bool Differs(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) +
               std::fabs(a.a - b.a) >
           0.02f;
}

// Every icon of the set: its size, its corners (cut on a plain icon, filled on a maskable one
// so a launcher's mask never shows through), and the rocket drawn large and inside the part a
// launcher keeps: the 80 % circle of a maskable icon, the rounded square of a plain one.
TEST(AppIcon, EachIconOfTheSetShowsTheRocketWhereALauncherKeepsIt) {
    for (const art::AppIconFile& f : art::AppIconSet()) {
        SCOPED_TRACE(f.name);
        const IconAndSky p = Paint(f.size, f.maskable);
        ASSERT_EQ(p.icon->Width(), f.size);
        ASSERT_EQ(p.icon->Height(), f.size);
        const int last = f.size - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(p.icon->GetPixel(x, y).a >= 0.99f, f.maskable) << x << "," << y;
        EXPECT_GE(p.icon->GetPixel(f.size / 2, f.size / 2).a, 0.99f);

        const float half = f.size / 2.0f;
        int rocket = 0, outside = 0;
        for (int y = 0; y < f.size; ++y)
            for (int x = 0; x < f.size; ++x) {
                if (!Differs(p.icon->GetPixel(x, y), p.sky->GetPixel(x, y))) continue;
                ++rocket;
                const float dx = x + 0.5f - half, dy = y + 0.5f - half;
                const bool kept = f.maskable ? std::sqrt(dx * dx + dy * dy) <= 0.4f * f.size
                                             : p.sky->GetPixel(x, y).a >= 0.99f;
                if (!kept) ++outside;
            }
        // The rocket's body covers well over a tenth of the icon at any size.
        EXPECT_GT(rocket, f.size * f.size / 10);
        EXPECT_EQ(outside, 0);
    }
}

TEST(AppIcon, AnOutlandishSizeIsLoggedAndClamped) {
    test::LogCapture log;
    EXPECT_EQ(Rasterize(art::AppIcon(0, false))->Width(), 16);
    EXPECT_EQ(Rasterize(art::AppIcon(100000, true))->Width(), 1024);
    EXPECT_TRUE(Logged(log, "outside [16, 1024]"));
}

// The files a web page links: each a PNG of its size, read back as one; a folder that cannot
// be made is a failure, not a quiet success.
TEST(AppIcon, WritesTheSetAsPngsAndReportsAFolderItCannotMake) {
    test::TempDir dir;
    const std::string folder = (dir.path() / "icons").string();
    ASSERT_TRUE(art::WriteAppIcons(folder));
    for (const art::AppIconFile& f : art::AppIconSet()) {
        SCOPED_TRACE(f.name);
        const std::string path = (std::filesystem::path(folder) / f.name).string();
        cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(png), f.size);
        EXPECT_EQ(cairo_image_surface_get_height(png), f.size);
        cairo_surface_destroy(png);
    }

    test::LogCapture log;
    const std::filesystem::path blocker = dir.path() / "a-file";
    std::ofstream(blocker) << "not a folder";
    EXPECT_FALSE(art::WriteAppIcons((blocker / "icons").string()));
    EXPECT_TRUE(Logged(log, "cannot make the folder"));
}

}  // namespace
}  // namespace kes
