// The real game with recording analytics, played through the finger: the base of the consent,
// deletion and first-run hint tests.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/toggle.h"
#include "services/gdpr.h"
#include "support/fake_services.h"
#include "support/finger.h"
#include "support/game_fixture.h"

namespace kes::test {

class ConsentFixture : public GameFixture {
protected:
    ConsentFixture() { scene.GetServices().analytics = &analytics; }

    GDPR& gdpr() { return *game.manager->GetComponent<GDPR>(); }
    bool Shows(const EntityRef& e) { return e && e->ActiveInHierarchy(); }
    // A finger on the control bound to `name`; fails the test when it cannot reach it.
    void Press(std::string_view name) {
        ASSERT_TRUE(FingerPress(scene, name)) << name;
        driver.RunFor(0.1);
    }
    // A finger on a switch, where a player would flip it.
    void Flip(Toggle& toggle) {
        std::optional<Vec2> at = TouchPoint(toggle);
        ASSERT_TRUE(at);
        TouchAt(scene, *at);
        driver.Step(2);
    }
    void Back() {
        Input::Of(scene).PushBack();
        driver.Step(3);
    }
    // The settings drawer's control, opened from the menu.
    void PressInSettings(std::string_view name) {
        Press("Nastaveni.Otevrit");
        driver.RunFor(0.3);
        Press(name);
    }

    FakeAnalytics analytics;
};

}  // namespace kes::test
