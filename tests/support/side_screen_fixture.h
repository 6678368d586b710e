// The real game scene with the menu free to use (consent given, the first-run hints done), and
// a finger to press its controls through the real input path.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "support/finger.h"
#include "support/game_fixture.h"

namespace kes::test {

class SideScreenFixture : public GameFixture {
protected:
    SideScreenFixture() {
        store.SetInt("Tu", 1);
        store.SetInt("PersonalizaceDialog", 1);
        store.SetInt("tutorialek", 1);
        store.SetInt("TutorialRank", 1);
    }
    // A finger on the shown control bound to `name`, delivered by the next frame; false when
    // no such control shows.
    // Covered, the touch goes to whatever is on top, as on a phone.
    bool Touch(const std::string& name) {
        Button* b = FindBoundControl(scene, name);
        std::optional<Vec2> at = b ? TouchPoint(*b) : std::nullopt;
        if (!at) return false;
        TouchAt(scene, *at);
        driver.Step();
        return true;
    }
    // Whether a finger at the control's centre would reach it (nothing covers it).
    bool Reachable(const std::string& name) { return ReachablePoint(scene, name).has_value(); }
    void Back() {
        Input::Of(scene).PushBack();
        driver.Step(2);
    }
    bool Shows(const EntityRef& e) { return e && e->ActiveInHierarchy(); }
    // Opens a side screen from the menu with the finger and waits until it shows.
    void Open(const std::string& control) {
        ASSERT_TRUE(Touch(control)) << control;
        driver.RunFor(0.3);
    }
};

}  // namespace kes::test
