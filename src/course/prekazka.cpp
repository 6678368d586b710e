#include "course/prekazka.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

void Prekazka::Start() {
    // No draw for a stage without rewards, so it does not shift the random stream.
    if (odmena.empty()) return;
    Random& random = GetRandom();
    const int i = random.Range(0, static_cast<int>(odmena.size()));
    if (Entity* reward = odmena[static_cast<size_t>(i)].Get()) reward->SetActive(true);
}

}  // namespace kes
