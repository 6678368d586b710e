// The game's icon for a home screen or an app list: the rocket as it rests on the course
// (nose to the upper right), on a night sky with a warm glow under it. Made at any size from the
// same shapes as the rocket the player flies, so the icon never drifts from the game's look.
#pragma once

#include <string>
#include <vector>

#include "platform/render/art.h"

namespace kes::art {

// A square icon size pixels wide. A plain icon is a rounded square (the corners clear); a
// maskable one fills the whole square and keeps the rocket inside the middle 80 % circle,
// which is all a launcher's mask may leave. size below 16 or above 1024 is logged and clamped.
ArtDescription AppIcon(int size, bool maskable);

// One icon file of the set a web page or launcher wants.
struct AppIconFile {
    std::string name;  // e.g. "icon-192.png"
    int size = 0;
    bool maskable = false;
};

// The usual set: 192 and 512 plain and maskable (what an install prompt asks for), and the
// 180 and 32 pixel ones a phone's home screen and a browser tab use.
const std::vector<AppIconFile>& AppIconSet();

// Writes the whole set as PNGs into folder (made if missing); false (logged) when any file
// could not be written.
bool WriteAppIcons(const std::string& folder);

}  // namespace kes::art
