// The services a desktop build serves by itself. InstallLocalServices gives a scene whose
// platform left a service empty the local one: the local game service, the house video (the
// game's own clip as the rewarded video), the local analytics (a file beside the saved game),
// and the desktop's stand-in for share. The
// scene owns them (as one of its systems) and they deliver their completions at the start of each
// frame's updates, so what a completion writes is saved in that frame's store commit.
#pragma once

#include <memory>

#include "platform/scene/scene.h"

namespace kes {

class DesktopShare;
class HouseVideo;
class LocalAnalytics;
class LocalGameService;

class LocalServices final : public SceneSystem {
public:
    explicit LocalServices(Scene& scene);
    ~LocalServices() override;
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    void BeforeUpdate() override;
    // The local game service, when the scene uses it (nullptr when the platform has its own).
    LocalGameService* Games() const { return games_.get(); }
    // The local analytics, when the scene uses it (nullptr when the platform has its own).
    LocalAnalytics* Analytika() const { return analytics_.get(); }
    // The house video, when the scene uses it (nullptr when the platform has its own).
    HouseVideo* Video() const { return video_.get(); }

private:
    Scene& scene_;
    std::unique_ptr<LocalGameService> games_;
    std::unique_ptr<HouseVideo> video_;
    std::unique_ptr<LocalAnalytics> analytics_;
    std::unique_ptr<DesktopShare> share_;
};

// Adds LocalServices to the scene, filling only the services still empty; a second call adds
// nothing.
void InstallLocalServices(Scene& scene);

}  // namespace kes
