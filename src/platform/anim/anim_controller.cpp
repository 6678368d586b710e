/*
 * Collects an animator's parameters, states and transitions by name and turns the transitions into
 * an index-based list for evaluation. The building calls can be chained in any order, since names
 * in transitions are resolved only by Compile. An accepted change marks the compiled list stale,
 * and the next Compiled call rebuilds it. Indices are positions in the parameter and state
 * vectors; new items are appended and a repeated name is refused, so an index stays good while the
 * controller grows.
 */
#include "platform/anim/anim_controller.h"

#include <cmath>
#include <utility>

#include "platform/core/log.h"

namespace kes {

namespace {

// The factories below fill the value member that their mode compares; Triggered leaves the value
// at its default, as it has nothing to compare with.
AnimCondition MakeCondition(std::string parameter, AnimConditionMode mode, AnimValue value) {
    return AnimCondition{.parameter = std::move(parameter), .mode = mode, .value = value};
}

// The parameter type a condition mode reads.
AnimParamType ModeType(AnimConditionMode mode) {
    switch (mode) {
        case AnimConditionMode::BoolIs:
            return AnimParamType::Bool;
        case AnimConditionMode::IntEquals:
        case AnimConditionMode::IntNotEqual:
        case AnimConditionMode::IntGreater:
        case AnimConditionMode::IntLess:
            return AnimParamType::Int;
        case AnimConditionMode::FloatGreater:
        case AnimConditionMode::FloatLess:
            return AnimParamType::Float;
        case AnimConditionMode::Triggered:
            return AnimParamType::Trigger;
    }
    // Reached only by a mode value outside the enum.
    return AnimParamType::Bool;
}

}  // namespace

AnimCondition AnimCondition::BoolIs(std::string parameter, bool v) {
    return MakeCondition(std::move(parameter), AnimConditionMode::BoolIs, {.b = v});
}
AnimCondition AnimCondition::IntEquals(std::string parameter, int v) {
    return MakeCondition(std::move(parameter), AnimConditionMode::IntEquals, {.i = v});
}
AnimCondition AnimCondition::IntNotEqual(std::string parameter, int v) {
    return MakeCondition(std::move(parameter), AnimConditionMode::IntNotEqual, {.i = v});
}
AnimCondition AnimCondition::IntGreater(std::string parameter, int v) {
    return MakeCondition(std::move(parameter), AnimConditionMode::IntGreater, {.i = v});
}
AnimCondition AnimCondition::IntLess(std::string parameter, int v) {
    return MakeCondition(std::move(parameter), AnimConditionMode::IntLess, {.i = v});
}
AnimCondition AnimCondition::FloatGreater(std::string parameter, float v) {
    return MakeCondition(std::move(parameter), AnimConditionMode::FloatGreater, {.f = v});
}
AnimCondition AnimCondition::FloatLess(std::string parameter, float v) {
    return MakeCondition(std::move(parameter), AnimConditionMode::FloatLess, {.f = v});
}
AnimCondition AnimCondition::Triggered(std::string parameter) {
    return MakeCondition(std::move(parameter), AnimConditionMode::Triggered, {});
}

// The first definition wins, so a repeated name cannot change the type that existing conditions
// were written for. The typed methods below ignore the result and chain on either way.
bool AnimatorController::AddParameter(std::string name, AnimParamType type, AnimValue value) {
    if (ParameterIndex(name) >= 0) {
        LogWarning("animator controller: parameter '", name, "' defined twice; the first stays");
        return false;
    }
    parameters_.push_back({std::move(name), type, value});
    // A new parameter can make valid a transition that an earlier compile dropped, so the compiled
    // list has to be rebuilt.
    compiledValid_ = false;
    return true;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), AnimParamType::Bool, {.b = defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddInteger(std::string name, int defaultValue) {
    AddParameter(std::move(name), AnimParamType::Int, {.i = defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    // NaN is neither greater nor less than any number, so as a default it could satisfy neither
    // float comparison.
    if (!std::isfinite(defaultValue)) {
        LogWarning("animator controller: float parameter '", name,
                   "' has a non-finite default; using 0");
        defaultValue = 0;
    }
    AddParameter(std::move(name), AnimParamType::Float, {.f = defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimParamType::Trigger, {});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name,
                                                 std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    // Transitions and the default refer to states by name, so two states sharing one could not be
    // told apart. The later clip and speed are discarded.
    if (StateIndex(name) >= 0) {
        LogWarning("animator controller: state '", name, "' defined twice; the first stays");
        return *this;
    }
    // A speed of 0 is accepted; negative, infinite and NaN speeds are replaced.
    if (!std::isfinite(speed) || speed < 0) {
        LogWarning("animator controller: state '", name, "' has a bad speed (", speed,
                   "); using 1");
        speed = 1;
    }
    states_.push_back({std::move(name), std::move(clip), speed});
    compiledValid_ = false;
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    // Not looked up here, so it may name a state that is added later. An empty name means the
    // first state.
    defaultState_ = std::move(name);
    compiledValid_ = false;
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<AnimCondition> conditions,
                                                      std::optional<float> exitTime) {
    // Stored as given. Unknown names, mismatched types and bad exit times come to light in
    // Compile, which is what lets the states and parameters be added afterwards.
    transitions_.push_back({.from = std::move(from),
                            .to = std::move(to),
                            .conditions = std::move(conditions),
                            .exitTime = exitTime});
    compiledValid_ = false;
    return *this;
}

AnimatorController& AnimatorController::AddAnyStateTransition(std::string to,
                                                              std::vector<AnimCondition> conditions,
                                                              bool canTransitionToSelf) {
    // The source name is left unset because it has no meaning here: Compile gives such a
    // transition the source index -1.
    transitions_.push_back({.to = std::move(to),
                            .conditions = std::move(conditions),
                            .fromAnyState = true,
                            .canTransitionToSelf = canTransitionToSelf});
    compiledValid_ = false;
    return *this;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns -1 only when there are no states. With states idle and run and a default named walk, the
// lookup fails and idle, index 0, is used. Compile does the logging, so calling this repeatedly
// adds no warnings.
int AnimatorController::DefaultStateIndex() const {
    if (states_.empty()) return -1;
    int index = defaultState_.empty() ? 0 : StateIndex(defaultState_);
    return index >= 0 ? index : 0;
}

// The reference is to the cache itself. The first call after a change refills it, so pointers to
// its items and positions in it must not be kept across a change.
const std::vector<AnimatorController::CompiledTransition>& AnimatorController::Compiled() const {
    if (!compiledValid_) Compile();
    return compiled_;
}

void AnimatorController::Compile() const {
    compiledValid_ = true;
    compiled_.clear();
    if (!defaultState_.empty() && StateIndex(defaultState_) < 0)
        LogWarning("animator controller: default state '", defaultState_,
                   "' does not exist; the first state is the default");
    // Every reference is checked here once, so that evaluation each frame does no name lookups
    // and a typo shows up as one log line rather than one per frame.
    for (const AnimTransition& t : transitions_) {
        std::string label =
            (t.fromAnyState ? std::string("any state") : "'" + t.from + "'") + " -> '" + t.to + "'";
        // A source of -1 can mean any state or a name that was not found. The check below
        // separates the two by fromAnyState; without it, a misspelled source would become a
        // transition from every state.
        CompiledTransition c{.from = t.fromAnyState ? -1 : StateIndex(t.from),
                             .to = StateIndex(t.to),
                             .conditions = {},
                             .exitTime = t.exitTime,
                             .canTransitionToSelf = t.canTransitionToSelf};
        // A flag rather than an early exit lets all the checks run, so a transition with an
        // unknown state and a mistyped parameter gets both warnings in one pass.
        bool ok = true;
        if ((!t.fromAnyState && c.from < 0) || c.to < 0) {
            LogWarning("animator controller: transition ", label, " names an unknown state");
            ok = false;
        }
        if (t.exitTime && !std::isfinite(*t.exitTime)) {
            LogWarning("animator controller: transition ", label, " has a non-finite exit time");
            ok = false;
        }
        // The parameter's type has to match the mode exactly: IntGreater on a float parameter is
        // refused, not converted. A condition that passes carries the parameter's index in place
        // of its name.
        for (const AnimCondition& cond : t.conditions) {
            int p = ParameterIndex(cond.parameter);
            if (p < 0) {
                LogWarning("animator controller: transition ", label, " reads unknown parameter '",
                           cond.parameter, "'");
                ok = false;
            } else if (parameters_[p].type != ModeType(cond.mode)) {
                LogWarning("animator controller: transition ", label, " compares parameter '",
                           cond.parameter, "' as the wrong type");
                ok = false;
            } else {
                c.conditions.push_back({p, cond.mode, cond.value});
            }
        }
        // One bad part drops the whole transition, because keeping it without the faulty condition
        // would leave it with fewer tests than were asked for. The rest keep the order they were
        // added in: if the second of three fails, the list holds the first and the third.
        if (ok) compiled_.push_back(std::move(c));
    }
}

}  // namespace kes
