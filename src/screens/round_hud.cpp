/*
 * Reads two numbers from the manager into their labels; a live manager must carry both Score and
 * Odmeny.
 */
#include "screens/round_hud.h"

#include "platform/scene/entity.h"
#include "platform/ui/text.h"
#include "progress/odmeny.h"
#include "progress/score.h"

namespace kes {

void RoundHud::Update() {
    Entity* m = manager.Get();
    if (!m) return;
    ShowNumber(score, m->GetComponent<Score>()->GetScore());
    ShowNumber(stars, m->GetComponent<Odmeny>()->Star);
}

}  // namespace kes
