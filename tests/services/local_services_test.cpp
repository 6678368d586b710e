// The services a desktop scene serves by itself: only those the platform left empty, owned by
// the scene, with completions delivered in a later frame, never inside the request.
#include <gtest/gtest.h>

#include "platform/device/analytics.h"
#include "platform/headless/headless_driver.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"
#include "services/local_services.h"
#include "support/fake_services.h"

namespace kes {
namespace {

TEST(LocalServices, FillOnlyTheEmptyServicesOnce) {
    Scene scene;
    MemoryStore store;
    FakeShare share;
    scene.GetServices().store = &store;
    scene.GetServices().share = &share;
    InstallLocalServices(scene);
    const Services first = scene.GetServices();
    EXPECT_EQ(first.share, &share);
    EXPECT_NE(first.video, nullptr);
    EXPECT_NE(first.analytics, nullptr);
    EXPECT_FALSE(first.video->IsLoaded());

    InstallLocalServices(scene);
    EXPECT_EQ(scene.GetServices().video, first.video);
    EXPECT_EQ(scene.GetServices().analytics, first.analytics);
}

TEST(LocalServices, AnalyticsResetAnswersInTheNextFrame) {
    Scene scene;
    MemoryStore store;
    scene.GetServices().store = &store;
    InstallLocalServices(scene);
    HeadlessDriver driver(scene);
    int answers = 0;
    scene.GetServices().analytics->ResetAnalyticsData([&](bool ok) {
        EXPECT_TRUE(ok);
        ++answers;
    });
    EXPECT_EQ(answers, 0);
    driver.Step();
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace kes
