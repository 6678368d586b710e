// The rewarded video's screens and controls, and the share control.
#pragma once

#include "content/layouts/screens.h"

namespace kes::screens {

// The free-stars buttons of the menu, the planets screen and the laboratory (all hidden: the
// video loop shows them), the bonus-stars notice and the house video's clip over every screen,
// wired into Reklama and the house video. After the other screens.
void BuildVideo(const Context& c, Entity& canvas);
// The game-over screen's share control and its "Copied" notice, with the ShareScript.
void BuildShare(const Context& c, Entity& gameOver);

}  // namespace kes::screens
