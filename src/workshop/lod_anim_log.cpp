/*
 * Reads the saved part count once, at start, with the ship number clamped: ktera 0 shows ship 1, 5
 * ship 3.
 */
#include "workshop/lod_anim_log.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "workshop/stavba_lodi.h"

namespace kes {

void LodAnimLog::Start() {
    const int ship = std::clamp(ktera, 1, 3);
    const int pocet = Get(GetStore(), stavba::Lode(ship).klic);
    if (Text* t = text.Get()) t->String("1x Ship part \n" + stavba::Postup(pocet, ship));
}

}  // namespace kes
