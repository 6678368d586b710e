#include "content/world/game_scene.h"

#include "content/tuning.h"
#include "content/world/world_parts.h"
#include "course/generovani_objektu.h"
#include "course/mazac.h"
#include "fight/fight.h"
#include "flight/bg.h"
#include "flight/udalosti.h"
#include "planets/sprava_planet.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/input.h"
#include "progress/denni_odmeny.h"
#include "progress/odmeny.h"
#include "progress/score.h"
#include "progress/uspechy.h"
#include "progress/xp_system.h"
#include "screens/round_awake.h"
#include "screens/ui.h"
#include "services/gdpr.h"
#include "services/google_play_sluzby.h"
#include "services/gpgs_ids.h"
#include "services/local_services.h"
#include "services/reklama.h"
#include "services/service_config.h"
#include "settings/nastaveni.h"
#include "workshop/materializator.h"
#include "workshop/shop.h"
#include "workshop/vyzkum.h"

namespace kes {

GameScene BuildGameScene(Scene& scene) {
    // The build's service values are read (and any bad one logged) before anything needs them;
    // services the platform left empty are served by the local ones.
    BuiltInServiceConfig();
    InstallLocalServices(scene);
    Input::Of(scene);
    PhysicsWorld::Of(scene);
    GameScene out;

    // The manager's components are added first so that the rocket, built next, can be wired to
    // them; their Start hooks run on the first frame, after everything exists.
    Entity& manager = scene.CreateEntity("GameManager");
    manager.Tag("Manager");
    auto& udalosti = manager.AddComponent<Udalosti>();
    auto& generator = manager.AddComponent<GenerovaniObjektu>();
    manager.AddComponent<BG>();
    manager.AddComponent<Score>();
    manager.AddComponent<Odmeny>();
    manager.AddComponent<Uspechy>().ids = &Ids();
    auto& fight = manager.AddComponent<Fight>();
    auto& ui = manager.AddComponent<UI>();
    manager.AddComponent<RoundAwake>();
    auto& nastaveni = manager.AddComponent<Nastaveni>();
    manager.AddComponent<XPsystem>();
    manager.AddComponent<Vyzkum>();
    manager.AddComponent<Materializator>();
    manager.AddComponent<Shop>();
    // The daily track gives its ships through the shop, and tells the screen controller when
    // its screen closes.
    auto& daily = manager.AddComponent<DenniOdmeny>();
    daily.darujLod = [&manager](int lod) {
        if (auto* shop = manager.GetComponent<Shop>()) shop->DailyRewardLod(lod);
    };
    daily.zavreno = [&manager] {
        if (auto* u = manager.GetComponent<UI>()) u->VDailyReward(false);
    };
    manager.AddComponent<SpravaPlanet>();
    manager.AddComponent<GooglePlaySluzby>();
    manager.AddComponent<Reklama>().adUnit = BuiltInServiceConfig().adUnit;
    manager.AddComponent<GDPR>();
    out.manager = &manager;
    BuildSounds(scene, nastaveni);

    Entity& star = BuildStarTemplate(scene);
    const RocketTemplates effects = BuildRocketTemplates(scene);
    Entity& rocket = BuildRocket(scene, manager, effects);
    out.rocket = &rocket;
    udalosti.hrac = &rocket;
    generator.player = &rocket;
    fight.hrac = &rocket;
    ui.player = &rocket;

    out.camera = &BuildCamera(scene, rocket);
    BuildBackground(scene, manager, rocket);
    BuildCourseTemplates(scene, generator, star);
    BuildFightTemplates(scene, manager, rocket, effects);

    // The sweeper: a wide body trailing below the rocket that removes whatever scrolls past.
    Entity& sweeper = scene.CreateEntity("Mazac");
    sweeper.Position({0, tuning::kSweeperOffset, 0});
    sweeper.AddComponent<Rigidbody2D>();
    sweeper.AddComponent<BoxCollider2D>(Vec2{tuning::kTriggerWidth, 1.0f});
    auto& mazac = sweeper.AddComponent<Mazac>();
    mazac.hrac = &rocket;
    mazac.offsetY = tuning::kSweeperOffset;
    out.sweeper = &sweeper;

    out.screens = &BuildScreens(scene, manager, rocket);
    return out;
}

}  // namespace kes
