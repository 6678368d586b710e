// The interface's pictures, drawn by code in the world's flat space style: icons on round
// discs with a light rim, and rounded plates for panels, buttons and counters.
//
// Icons are square and meant for widgets of about 48 to 160 reference units; they are
// rasterised at twice that so they stay sharp on tall phones. Every look is made once per
// process and shared; calls from any thread get the same object.
#pragma once

#include <memory>

#include "platform/render/picture.h"

namespace kes::ui_art {

// Settings button: a light gear on a dark disc.
std::shared_ptr<Sprite> Gear();
// The settings switches on their discs; off shows the symbol dimmed and struck through.
std::shared_ptr<Sprite> Sound(bool on);
std::shared_ptr<Sprite> Vibration(bool on);
std::shared_ptr<Sprite> Music(bool on);
// The reduced-motion switch (a calm wave) and the mirrored layout's (a corner moved across).
std::shared_ptr<Sprite> CalmMotion(bool on);
std::shared_ptr<Sprite> Mirror(bool on);
// A warm five-pointed star, for the star counters and the starter pack.
std::shared_ptr<Sprite> Star();
// The helper robot that pays for a continue.
std::shared_ptr<Sprite> Robot();
// A video camera (the video continue).
std::shared_ptr<Sprite> Video();
// A rounded play triangle in dark ink, for light buttons.
std::shared_ptr<Sprite> Play();
// A light cross on a dark disc (closing a panel).
std::shared_ptr<Sprite> Close();
// The tap hints: a pointing hand and a ring.
std::shared_ptr<Sprite> Hand();
std::shared_ptr<Sprite> TapRing();
// The starter pack's gift, warp start and EMP.
std::shared_ptr<Sprite> Gift();
std::shared_ptr<Sprite> Warp();
std::shared_ptr<Sprite> Emp();

enum class Plate {
    Panel,      // dark glass with a cool rim: dialogs, the settings drawer, the score card
    Primary,    // warm gold pill: the one main action of a screen
    Secondary,  // cool blue pill: a second way forward
    Neutral,    // light glass pill: going back
    Danger,     // hot red pill: leaving the game
    Chip,       // dark pill behind a counter
    Banner,     // violet strip with bright edges: the second-chance banner
};

// A rounded plate drawn at exactly width x height reference units (pills have round ends), so
// stretching never bends its corners. Sizes are clamped to [8, 1280] (logged).
std::shared_ptr<Sprite> MakePlate(Plate look, int width, int height);
// A tall picture for the menu's backdrop: night at the top and bottom, clear in the middle,
// where the rocket waits. Stretch it over the view.
std::shared_ptr<Sprite> MenuShade();
// Its two parts that are not clear, cut from the same picture: the top one covers the top
// kMenuShadeTopShare of its height, the bottom one the bottom kMenuShadeBottomShare. Laid over
// those shares of the same rectangle they look exactly like MenuShade without drawing the
// clear band between them.
std::shared_ptr<Sprite> MenuShadeTop();
std::shared_ptr<Sprite> MenuShadeBottom();
inline constexpr float kMenuShadeTopShare = 118.0f / 256;
inline constexpr float kMenuShadeBottomShare = 88.0f / 256;

}  // namespace kes::ui_art
