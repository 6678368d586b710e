#include "services/local_services.h"

#include "platform/store/sqlite_store.h"
#include "services/desktop_services.h"
#include "services/gpgs_ids.h"
#include "services/house_video.h"
#include "services/local_analytics.h"
#include "services/local_game_service.h"

namespace kes {

LocalServices::LocalServices(Scene& scene) : scene_(scene) {
    Services& s = scene.GetServices();
    // The local game service keeps its data in the saved game, so it needs one.
    if (!s.games && s.store) {
        games_ = std::make_unique<LocalGameService>(*s.store, s.clock, Ids());
        s.games = games_.get();
    }
    if (!s.video) {
        video_ = std::make_unique<HouseVideo>();
        s.video = video_.get();
    }
    if (!s.analytics) {
        // Beside the saved game when it is a file; a store in memory keeps no events either.
        std::filesystem::path file;
        if (const auto* sqlite = dynamic_cast<const SqliteStore*>(s.store);
            sqlite && !sqlite->File().empty())
            file = sqlite->File().parent_path() / LocalAnalytics::kFileName;
        analytics_ = std::make_unique<LocalAnalytics>(std::move(file), s.clock);
        s.analytics = analytics_.get();
    }
    if (!s.share) {
        share_ = std::make_unique<DesktopShare>();
        s.share = share_.get();
    }
}

LocalServices::~LocalServices() = default;

void LocalServices::BeforeUpdate() {
    if (games_) games_->DeliverPending();
    if (analytics_) analytics_->DeliverPending();
    if (video_) video_->Advance(scene_.DeltaTime());
}

void InstallLocalServices(Scene& scene) {
    if (scene.GetSystem<LocalServices>()) return;
    scene.AddSystem<LocalServices>(scene);
}

}  // namespace kes
