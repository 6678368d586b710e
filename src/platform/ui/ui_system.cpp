/*
 * Keeps handles to a scene's canvases and back-key listeners and works out which are on top.
 * Adding only appends; each query first erases handles whose target is gone, then filters by the
 * state at that moment, so disabling a component needs no unregistering.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <tuple>

#include "platform/scene/entity.h"
#include "platform/ui/back_key_listener.h"
#include "platform/ui/canvas.h"

namespace kes {

UiSystem& UiSystem::Of(Scene& scene) {
    if (auto* s = scene.GetSystem<UiSystem>()) return *s;
    return scene.AddSystem<UiSystem>();
}

void UiSystem::AddCanvas(const Canvas& canvas) {
    canvases_.emplace_back(&canvas);
}

void UiSystem::AddBackListener(const BackKeyListener& listener) {
    backListeners_.emplace_back(&listener);
}

std::vector<Canvas*> UiSystem::CanvasesTopFirst() {
    // Must come before the loop, which uses ref.Get() without a null check.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (const auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
    }
    auto rank = [](const Canvas* c) {
        // Tuples compare from left to right: an overlay canvas on layer 0 ranks above a
        // camera-mode one on layer 5, and the serial only settles ties in all the rest.
        return std::make_tuple(c->Mode() == Canvas::RenderMode::Overlay ? 1 : 0, c->SortingLayer(),
                               c->SortingOrder(), c->GetEntity().Serial());
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const Canvas* a, const Canvas* b) { return rank(a) > rank(b); });
    return out;
}

BackKeyListener* UiSystem::TopBackListener() {
    std::erase_if(backListeners_, [](const Ref<BackKeyListener>& l) { return !l; });
    BackKeyListener* best = nullptr;
    for (const auto& ref : backListeners_) {
        BackKeyListener* l = ref.Get();
        if (!l->IsActiveAndEnabled()) continue;
        if (!best || l->Stamp() > best->Stamp()) best = l;
    }
    return best;
}

}  // namespace kes
