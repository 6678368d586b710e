#include "services/local_services.h"

#include "services/desktop_services.h"

namespace kes {

LocalServices::LocalServices(Scene& scene) {
    Services& s = scene.GetServices();
    if (!s.video) {
        video_ = std::make_unique<DesktopRewardedVideo>();
        s.video = video_.get();
    }
    if (!s.analytics) {
        analytics_ = std::make_unique<DesktopAnalytics>();
        s.analytics = analytics_.get();
    }
    if (!s.share) {
        share_ = std::make_unique<DesktopShare>();
        s.share = share_.get();
    }
}

LocalServices::~LocalServices() = default;

void LocalServices::BeforeUpdate() {
    if (analytics_) analytics_->DeliverPending();
}

void InstallLocalServices(Scene& scene) {
    if (scene.GetSystem<LocalServices>()) return;
    scene.AddSystem<LocalServices>(scene);
}

}  // namespace kes
