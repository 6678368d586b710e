// The pictures of the privacy controls, in the flat style of ui_art.h: the settings drawer's
// privacy and data-deletion buttons on the switches' discs. Made once per process and shared.
#pragma once

#include <memory>

#include "platform/render/picture.h"

namespace kes::ui_art {

// A shield with a tick: the privacy choices.
std::shared_ptr<Sprite> Privacy();
// A waste bin: deleting the analytics data.
std::shared_ptr<Sprite> DeleteData();

}  // namespace kes::ui_art
