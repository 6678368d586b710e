// The scene's interface bookkeeping: its canvases (for hit testing across
// canvases and for finding controls) and its back-key listeners. Components
// register themselves when created; entries are handles, so destroyed ones
// drop out on their own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace kes {

class BackKeyListener;
class Canvas;

class UiSystem : public SceneSystem {
public:
    // The scene's interface system, made on first use.
    static UiSystem& Of(Scene& scene);

    void AddCanvas(const Canvas& canvas);
    void AddBackListener(const BackKeyListener& listener);

    // Root canvases that are active and enabled, top-most first: overlay canvases above
    // camera-mode ones, then higher sorting layer, then higher sorting order, then newer.
    std::vector<Canvas*> CanvasesTopFirst();
    // The active, enabled listener enabled most recently, or nullptr.
    BackKeyListener* TopBackListener();
    // Increasing numbers to order enables by.
    uint64_t NextStamp() { return ++stamp_; }

private:
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<BackKeyListener>> backListeners_;
    uint64_t stamp_ = 0;
};

}  // namespace kes
