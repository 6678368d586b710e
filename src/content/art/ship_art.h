// The rocket's looks: the twelve ships of the shop (0 the rocket every player starts with, 1 to
// 8 sold for stars, 9 to 11 built from the materializer's parts) and the three ships of the
// daily rewards (12 to 14). Each has its own outline and colours, so no two read alike at
// phone size.
#pragma once

#include <memory>

#include "platform/render/picture.h"

namespace kes::art {

inline constexpr int kShopShipCount = 12;
inline constexpr int kShipLookCount = kShopShipCount + 3;

// The look in the world, drawn as Rocket() is (0.625 x 0.625, nose at the upper right, so a
// turn of +45 degrees points it straight up); look 0 is Rocket() itself. Any index wraps onto
// the looks.
std::shared_ptr<Sprite> ShipLook(int index);
// The same look standing upright, for the interface: about 64 x 104 units, rasterised at three
// times that.
std::shared_ptr<Sprite> ShipPreview(int index);

}  // namespace kes::art
