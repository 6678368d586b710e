// The game's scene: builds what an editor would have built (the game manager, the rocket with
// its aim line and effects, the camera, the background, the sweeper, every template the course
// uses and the game screen) from the components of the game and the values of tuning.h.
#pragma once

namespace kes {

class Entity;
class Scene;

struct GameScene {
    Entity* manager = nullptr;
    Entity* rocket = nullptr;
    Entity* camera = nullptr;
    Entity* sweeper = nullptr;
    Entity* screens = nullptr;
};

// Builds the whole game into an empty scene whose services are set; it opens on the main menu.
GameScene BuildGameScene(Scene& scene);

}  // namespace kes
