#include "screens/round_hud.h"

#include <string>

#include "platform/scene/entity.h"
#include "platform/ui/text.h"
#include "progress/odmeny.h"
#include "progress/score.h"

namespace kes {

void RoundHud::Update() {
    Entity* m = manager.Get();
    if (!m) return;
    if (Text* t = score.Get()) t->String(std::to_string(m->GetComponent<Score>()->GetScore()));
    if (Text* t = stars.Get()) t->String(std::to_string(m->GetComponent<Odmeny>()->Star));
}

}  // namespace kes
