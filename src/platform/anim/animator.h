// The Animator component: plays the states of a shared AnimatorController on its entity and
// switches between them when the transitions' conditions on its parameters hold. Game code only
// sets parameters and plays states; everything the clips drive is written by the animator.
//
// Each Update (scene DeltaTime): the state's time advances, then the first transition whose
// conditions hold (any-state ones first) switches to its target state at time 0, at once and
// without blending; at most one switch per frame. Then the current state's clip is applied.
// Track targets are found by child path when a state is entered. Deactivating the animator's
// own entity with an active track stops the animator with it, as the entity no longer ticks.
// On every enable the default state is entered from its start; parameter values stay. An
// animator set to resume (Resumes) instead picks up, once it has played, the state it was in
// with the game time it spent inactive added, as if it had played on unseen: an entry of a long
// list woken as it scrolls into view shows the pose it would have had. Its transitions are
// judged again on its next update.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_controller.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Animator : public ComponentBase<Animator> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Replaces the controller and resets the parameters to its defaults; an active animator
    // enters the new default state.
    void Controller(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // --- parameters. An unknown name or a parameter of another type is logged; reads then
    // give false / 0. Float values that are not finite are logged and ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // Sets a trigger until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // --- states
    // Enters the named state from its start and applies its first pose now; an unknown name is
    // logged and ignored.
    void Play(std::string_view stateName);
    // The current state's name; empty without a controller or before the first enable.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    // Time in the state over the clip length: 0 at entry, 1 at the end of the first pass, above 1
    // after that (also when looping: 2.5 is half-way through the third loop). An empty state
    // (no clip or length 0) reads 1.
    float NormalisedTime() const;
    // Multiplies the time of every state; a negative or non-finite value is logged and becomes 0.
    void Speed(float speed);
    float Speed() const { return speed_; }
    // Whether enabling picks up where the animator left off (see above); off by default.
    void Resumes(bool on) { resumes_ = on; }
    bool Resumes() const { return resumes_; }

    void OnEnable() override;
    void Update() override;

private:
    int Param(std::string_view name, AnimParamType type, const char* action) const;
    void Enter(int state);
    void ApplyPose();
    const AnimationClip* CurrentClip() const;
    bool ConditionsHold(const AnimatorController::CompiledTransition& t) const;
    // A resuming animator's state time brought to the game time now.
    void CatchUp();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<AnimValue> values_;
    int state_ = -1;
    float stateTime_ = 0;  // seconds of clip time since the state was entered
    float speed_ = 1;
    std::vector<EntityRef> targets_;  // per track of the current clip; empty ref: not found
    bool warnedTargets_ = false;
    bool resumes_ = false;
    // A resuming animator counts its state's time from the game time it was entered at (or its
    // speed last changed, with the state's time then), so the time reads the same whether it
    // played every frame or slept; played_ once it has updated.
    double baseTime_ = 0;
    float baseStateTime_ = 0;
    bool played_ = false;
};

}  // namespace kes
