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

// The planet dialog's corner mark, a small ringed planet `side` pixels square, in two layers.
// The template is its silhouette in opaque black, every pixel wholly on or off, for
// GeneratorPlanet to turn red; the shading goes over that red and gives it the finish of the
// looks above: the light and the shadow of a sphere, its bands, a soft rim, the ring's far half
// behind it and its near half in front.
std::shared_ptr<Picture> PlanetGlyphTemplate(int side);
std::shared_ptr<Sprite> PlanetGlyphShade(int side);

}  // namespace kes::art
