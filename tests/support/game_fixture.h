// The real game scene, headless, with recording services: the base of the flight, course and
// round tests. Randomness is scripted where a test queues values and seeded otherwise.
#pragma once

#include <gtest/gtest.h>

#include "content/world/game_scene.h"
#include "course/generovani_objektu.h"
#include "fight/fight.h"
#include "flight/bg.h"
#include "flight/hrac.h"
#include "flight/line.h"
#include "flight/nastaveni_kamery.h"
#include "flight/udalosti.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/headless/headless_driver.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"
#include "platform/ui/text.h"
#include "progress/odmeny.h"
#include "progress/score.h"
#include "screens/ui.h"
#include "settings/nastaveni.h"
#include "support/fake_device.h"
#include "support/scripted_random.h"

namespace kes::test {

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        random.FallBackToSeed(7);
        scene.GetServices() = Services{&random, &clock, &store, &device};
    }

    // Builds the scene and runs its first frame, so every Start hook has read the store. Call
    // after setting up the store.
    void Build() {
        game = BuildGameScene(scene);
        driver.Step();
    }
    // Starts a round as the start control does, then waits out the 0.5 s until the gate opens.
    void StartRound() {
        ui().StartGame();
        hrac().NewGame();
        driver.RunFor(0.5);
    }
    // A round where the tutorial is over (the aim swings).
    void BuildAndStart() {
        store.SetInt("Tu", 1);
        Build();
        StartRound();
    }

    // Removes the stage ahead, for tests of a flight rather than of what it meets.
    void ClearCourse() {
        generator().RestartPrekazek();
        driver.Step();
    }

    Entity& rocket() { return *game.rocket; }
    Hrac& hrac() { return *game.rocket->GetComponent<Hrac>(); }
    Line& line() { return *game.rocket->GetComponent<Line>(); }
    Udalosti& udalosti() { return *game.manager->GetComponent<Udalosti>(); }
    GenerovaniObjektu& generator() { return *game.manager->GetComponent<GenerovaniObjektu>(); }
    Score& score() { return *game.manager->GetComponent<Score>(); }
    Odmeny& odmeny() { return *game.manager->GetComponent<Odmeny>(); }
    Nastaveni& nastaveni() { return *game.manager->GetComponent<Nastaveni>(); }
    Fight& fight() { return *game.manager->GetComponent<Fight>(); }
    BG& bg() { return *game.manager->GetComponent<BG>(); }
    UI& ui() { return *game.manager->GetComponent<UI>(); }
    NastaveniKamery& rig() { return *game.camera->GetComponent<NastaveniKamery>(); }
    size_t Count(const char* tag) { return scene.FindAllWithTag(tag).size(); }

    ScriptedRandom random;
    ManualClock clock;
    MemoryStore store;
    FakeDevice device;
    Scene scene;
    HeadlessDriver driver{scene};
    GameScene game;
};

}  // namespace kes::test
