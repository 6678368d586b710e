// The seven planet looks a discovered planet may have, drawn by code in the world's style:
// rocky, ringed gas giant, ice, ocean, lava, storm and toxic moon, each with its own colours so
// that no two read alike in the list or on the course. Each sprite is 1.6 x 1.6 world units at
// art::kPixelsPerUnit and carries its picture name ("planeta", "planeta2" .. "planeta7"), which
// is what the planet list stores as the look.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace kes::art {

inline constexpr int kPlanetArtCount = 7;

// Look 0..6; any other index wraps onto them.
std::shared_ptr<Sprite> PlanetArt(int look);
// The picture name of look 0..6 (wrapping as PlanetArt does).
std::string_view PlanetArtName(int look);
// The colour of the sparks that burst when the look shows up on the course.
Color PlanetArtColor(int look);

}  // namespace kes::art
