/*
 * Steps through the states of a shared controller and writes the current clip's values onto
 * entities. Three things are kept index for index: values_ with the controller's parameters,
 * state_ with its states, and targets_ with the tracks of the current clip. Enter picks a state,
 * restarts its time and finds the targets; Update advances the time, lets at most one transition
 * call Enter, then has ApplyPose write the result. With no controller, or before a state is
 * entered, state_ is -1 and Update does nothing.
 */
#include "platform/anim/animator.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

namespace {

// The entity's name for a log line; a component not yet attached has none.
std::string OwnerName(const Component& c) {
    return c.Id().generation != 0 ? c.GetEntity().Name() : std::string("(unattached)");
}

const char* TypeName(AnimParamType type) {
    switch (type) {
        case AnimParamType::Bool:
            return "bool";
        case AnimParamType::Int:
            return "int";
        case AnimParamType::Float:
            return "float";
        case AnimParamType::Trigger:
            return "trigger";
    }
    // Reached for a value outside the enum, so that a log line still gets a string.
    return "?";
}

// Exit times are written as round fractions; summed frame times land a hair either side of
// them, and a state should not wait one more frame for that.
constexpr float kExitTimeSlack = 1e-5f;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    Controller(std::move(controller));
}

// Everything indexed by the old controller is dropped before the null check, so no index outlives
// the data it points into. On an inactive entity state_ stays -1, which makes the next enable
// enter the default state even for a resuming animator.
void Animator::Controller(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    state_ = -1;
    stateTime_ = 0;
    targets_.clear();
    if (!controller_) return;
    for (const AnimParameter& p : controller_->Parameters()) values_.push_back(p.defaultValue);
    if (IsActiveAndEnabled()) {
        Enter(controller_->DefaultStateIndex());
        ApplyPose();
    }
}

// The index returned fits both Parameters() and values_. On -1 the problem is already logged, so
// callers just skip the write or return their neutral value; `action` is the verb for that log
// line.
int Animator::Param(std::string_view name, AnimParamType type, const char* action) const {
    int index = controller_ ? controller_->ParameterIndex(name) : -1;
    if (index < 0) {
        LogWarning("animator on '", OwnerName(*this), "': ", action, " unknown parameter '", name,
                   "'");
        return -1;
    }
    AnimParamType actual = controller_->Parameters()[index].type;
    if (actual != type) {
        LogWarning("animator on '", OwnerName(*this), "': ", action, " parameter '", name, "' as ",
                   TypeName(type), " but it is a ", TypeName(actual));
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, AnimParamType::Bool, "set"); i >= 0) values_[i].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, AnimParamType::Bool, "read");
    return i >= 0 && values_[i].b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, AnimParamType::Int, "set"); i >= 0) values_[i].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, AnimParamType::Int, "read");
    return i >= 0 ? values_[i].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    // NaN compares false both ways, so a stored one would satisfy neither FloatGreater nor
    // FloatLess.
    if (!std::isfinite(value)) {
        LogWarning("animator on '", OwnerName(*this), "': float parameter '", name,
                   "' set to a non-finite value; ignored");
        return;
    }
    if (int i = Param(name, AnimParamType::Float, "set"); i >= 0) values_[i].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, AnimParamType::Float, "read");
    return i >= 0 ? values_[i].f : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    // The flag does not count: two calls before a transition fires give one firing.
    if (int i = Param(name, AnimParamType::Trigger, "set"); i >= 0) values_[i].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, AnimParamType::Trigger, "reset"); i >= 0) values_[i].b = false;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->ParameterIndex(name) >= 0;
}

void Animator::Play(std::string_view stateName) {
    int index = controller_ ? controller_->StateIndex(stateName) : -1;
    if (index < 0) {
        LogWarning("animator on '", OwnerName(*this), "': no state '", stateName, "' to play");
        return;
    }
    // No conditions are tested and no triggers are spent, and playing the state already current
    // restarts it.
    Enter(index);
    // On an inactive entity the pose waits: enabling enters the default state anyway.
    if (IsActiveAndEnabled()) ApplyPose();
}

const std::string& Animator::CurrentStateName() const {
    // Static because a reference is returned and must outlive the call.
    static const std::string kNone;
    return state_ >= 0 ? controller_->States()[state_].name : kNone;
}

bool Animator::IsInState(std::string_view stateName) const {
    return state_ >= 0 && controller_->States()[state_].name == stateName;
}

const AnimationClip* Animator::CurrentClip() const {
    return state_ >= 0 ? controller_->States()[state_].clip.get() : nullptr;
}

float Animator::NormalisedTime() const {
    if (state_ < 0) return 0;
    const AnimationClip* clip = CurrentClip();
    // Reading 1 here also avoids a division by zero, and lets a transition with an exit time of 1
    // or less leave an empty state at once.
    if (!clip || clip->Length() <= 0) return 1;
    return stateTime_ / clip->Length();
}

void Animator::Speed(float speed) {
    if (!std::isfinite(speed) || speed < 0) {
        LogWarning("animator on '", OwnerName(*this), "': bad speed (", speed, "); using 0");
        speed = 0;
    }
    // A resuming animator counts on from here at the new speed.
    if (resumes_ && state_ >= 0 && Id().generation != 0) {
        // The time so far must be settled at the old speed before speed_ changes. Entered at game
        // time 10 and slowed from 1 to 0.5 at 14, a state of speed 1 has 4 seconds; at 16 it reads
        // 4 + 2 * 0.5 = 5. Without the new base it would read 6 * 0.5 = 3, a jump backwards.
        CatchUp();
        baseStateTime_ = stateTime_;
        baseTime_ = GetScene().TimePrecise();
    }
    speed_ = speed;
}

void Animator::OnEnable() {
    if (!controller_) return;
    // An animator that has entered a state but never updated starts over in the default one.
    // Resuming keeps the targets found at entry.
    if (resumes_ && state_ >= 0 && played_) {
        CatchUp();
        ApplyPose();
        return;
    }
    Enter(controller_->DefaultStateIndex());
    ApplyPose();
}

// Needs a valid state_ and an attached component. The subtraction is done in double and narrowed
// afterwards, so a short interval stays exact even late in a long session.
void Animator::CatchUp() {
    const float rate = speed_ * controller_->States()[state_].speed;
    stateTime_ = baseStateTime_ + static_cast<float>(GetScene().TimePrecise() - baseTime_) * rate;
}

void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0;
    baseStateTime_ = 0;
    baseTime_ = Id().generation != 0 ? GetScene().TimePrecise() : 0;
    // Cleared before the early return below, so a state without a clip does not keep the previous
    // clip's targets.
    targets_.clear();
    const AnimationClip* clip = CurrentClip();
    // Unattached, there is nothing to resolve against; enabling enters a state anew anyway.
    if (!clip || Id().generation == 0) return;
    for (const AnimTrack& track : clip->Tracks()) {
        Entity* target = ResolveAnimPath(GetEntity(), track.path);
        // One flag serves this warning and the one in ApplyPose: the first problem found silences
        // the rest for this animator.
        if (!target && !warnedTargets_) {
            warnedTargets_ = true;
            LogWarning("animator on '", OwnerName(*this), "': clip '", clip->Name(),
                       "' animates missing child '", track.path, "'");
        }
        // A missing target is stored too, as an empty ref; skipping it would shift later targets
        // onto the wrong tracks.
        targets_.emplace_back(target);
    }
}

void Animator::ApplyPose() {
    const AnimationClip* clip = CurrentClip();
    if (!clip) return;
    float t = clip->ClipTime(stateTime_);
    const std::vector<AnimTrack>& tracks = clip->Tracks();
    // targets_ can be shorter than the tracks: an Enter made while unattached leaves it empty.
    for (size_t i = 0; i < tracks.size() && i < targets_.size(); ++i) {
        Entity* target = targets_[i].Get();
        // Empty when the path was not found on entry.
        if (!target) continue;
        if (!AnimationClip::Apply(tracks[i], *target, t) && !warnedTargets_) {
            warnedTargets_ = true;
            LogWarning("animator on '", OwnerName(*this), "': clip '", clip->Name(),
                       "' animates the colour of '", target->Name(),
                       "', which has no Colorable component");
        }
    }
}

bool Animator::ConditionsHold(const AnimatorController::CompiledTransition& t) const {
    // With an exit time of 0.5, a reading of 0.499995 passes, as the slack lifts it to 0.500005.
    // The normalised time keeps growing in a looping state, so once reached an exit time stays
    // reached.
    if (t.exitTime && NormalisedTime() + kExitTimeSlack < *t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const AnimValue& v = values_[c.parameter];
        bool holds = false;
        switch (c.mode) {
            case AnimConditionMode::BoolIs:
                holds = v.b == c.value.b;
                break;
            case AnimConditionMode::IntEquals:
                holds = v.i == c.value.i;
                break;
            case AnimConditionMode::IntNotEqual:
                holds = v.i != c.value.i;
                break;
            case AnimConditionMode::IntGreater:
                holds = v.i > c.value.i;
                break;
            case AnimConditionMode::IntLess:
                holds = v.i < c.value.i;
                break;
            case AnimConditionMode::FloatGreater:
                holds = v.f > c.value.f;
                break;
            case AnimConditionMode::FloatLess:
                holds = v.f < c.value.f;
                break;
            case AnimConditionMode::Triggered:
                holds = v.b;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Update() {
    if (!controller_ || state_ < 0) return;
    // The resuming branch derives the time from the scene clock, the other sums frame times and so
    // stands still while inactive.
    if (resumes_)
        CatchUp();
    else
        stateTime_ += GetScene().DeltaTime() * speed_ * controller_->States()[state_].speed;
    played_ = true;

    const AnimatorController::CompiledTransition* fired = nullptr;
    const auto& transitions = controller_->Compiled();
    for (const auto& t : transitions) {
        // This pass takes any-state transitions, whose from is -1. Without the self check, a
        // condition that goes on holding would restart its state each frame and keep it at time 0.
        if (t.from >= 0 || (t.to == state_ && !t.canTransitionToSelf)) continue;
        if (ConditionsHold(t)) {
            fired = &t;
            break;
        }
    }
    // state_ is 0 or more here, so any-state entries cannot match in this pass. The order in the
    // list decides between several that hold.
    for (size_t i = 0; !fired && i < transitions.size(); ++i)
        if (transitions[i].from == state_ && ConditionsHold(transitions[i]))
            fired = &transitions[i];

    // Triggers tested by transitions that did not fire stay set and can fire on a later frame.
    if (fired) {
        // A trigger is spent by the transition that used it, so one SetTrigger fires once.
        for (const auto& c : fired->conditions)
            if (c.mode == AnimConditionMode::Triggered) values_[c.parameter].b = false;
        // Time run past the old state's end is not carried over: the new state shows its pose at
        // time 0 this frame.
        Enter(fired->to);
    }
    ApplyPose();
}

}  // namespace kes
