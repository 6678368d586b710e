#include "screens/round_awake.h"

#include "platform/device/device.h"
#include "platform/scene/entity.h"
#include "screens/ui.h"

namespace kes {

void RoundAwake::Update() {
    const UI* ui = GetEntity().GetComponent<UI>();
    const Entity* hud = ui ? ui->gamePlay.Get() : nullptr;
    const bool running = hud && hud->ActiveInHierarchy() && !ui->GameOver();
    if (running == on_) return;
    on_ = running;
    GetDevice().KeepScreenOn(running);
}

}  // namespace kes
