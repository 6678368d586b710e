#include "course/prekazka.h"

#include "platform/entity.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace kes {

void Prekazka::Start() {
    // No draw for a stage without rewards, so it does not shift the random stream.
    if (odmena.empty()) return;
    Random* random = GetScene().GetServices().random;
    KES_ASSERT(random, "a stage with rewards needs the scene's random source");
    const int i = random->Range(0, static_cast<int>(odmena.size()));
    if (Entity* reward = odmena[static_cast<size_t>(i)].Get()) reward->SetActive(true);
}

}  // namespace kes
