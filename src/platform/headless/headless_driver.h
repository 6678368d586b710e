// Drives a scene without a window: every frame has the same fixed length, so a
// test or the scripted runner sees exactly the same frames on every run.
#pragma once

#include <cstdint>

namespace kes {

class Scene;

class HeadlessDriver {
public:
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;

    explicit HeadlessDriver(Scene& scene, double frameTime = kDefaultFrameTime);

    // Runs n frames.
    void Step(int frames = 1);
    // Runs whole frames until at least the given game time has passed; returns the frames run.
    int RunFor(double seconds);
    double FrameTime() const { return frameTime_; }

private:
    Scene& scene_;
    double frameTime_;
};

}  // namespace kes
