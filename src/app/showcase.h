// A small scene that shows every presentation piece of the engine at work: a
// sprite, a world label, each interface widget, a particle system and a sound
// on click. It is what the run command starts until the game scene exists.
#pragma once

namespace kes {

class Scene;

// Builds the showcase into an empty scene.
void BuildShowcase(Scene& scene);

}  // namespace kes
