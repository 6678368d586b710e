// Animator controllers: the data side of an animator. Parameters with defaults, named states
// that each play a clip, and transitions between states on parameter conditions. A controller
// is built once and shared read-only (std::shared_ptr<const AnimatorController>) by every
// animator that uses it; each animator keeps its own parameter values.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_clip.h"

namespace kes {

enum class AnimParamType : uint8_t { Bool, Int, Float, Trigger };

// One parameter value; only the field of the parameter's type is meaningful (Trigger uses b).
struct AnimValue {
    bool b = false;
    int i = 0;
    float f = 0;
};

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    AnimValue defaultValue;
};

enum class AnimConditionMode : uint8_t {
    BoolIs,        // bool parameter == value.b
    IntEquals,     // int parameter == value.i
    IntNotEqual,   // int parameter != value.i
    IntGreater,    // int parameter > value.i
    IntLess,       // int parameter < value.i
    FloatGreater,  // float parameter > value.f
    FloatLess,     // float parameter < value.f
    Triggered,     // trigger parameter is set (a firing transition resets it)
};

struct AnimCondition {
    std::string parameter;
    AnimConditionMode mode = AnimConditionMode::BoolIs;
    AnimValue value;

    static AnimCondition BoolIs(std::string parameter, bool v);
    static AnimCondition IntEquals(std::string parameter, int v);
    static AnimCondition IntNotEqual(std::string parameter, int v);
    static AnimCondition IntGreater(std::string parameter, int v);
    static AnimCondition IntLess(std::string parameter, int v);
    static AnimCondition FloatGreater(std::string parameter, float v);
    static AnimCondition FloatLess(std::string parameter, float v);
    static AnimCondition Triggered(std::string parameter);
};

struct AnimState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // nullptr: an empty state, at its end at once
    float speed = 1;                            // clip seconds per second of game time
};

struct AnimTransition {
    std::string from;  // ignored when fromAnyState
    std::string to;
    std::vector<AnimCondition> conditions;  // all must hold; none means "always"
    std::optional<float> exitTime;          // the normalised time the state must have reached
    bool fromAnyState = false;
    bool canTransitionToSelf = false;  // any-state transitions only; off: skipped while in `to`
};

class AnimatorController {
public:
    // --- building. Names must be unique per kind: a repeated name is logged and ignored.
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddInteger(std::string name, int defaultValue = 0);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    AnimatorController& AddTrigger(std::string name);
    // The first state added is the default one until SetDefaultState names another. A negative
    // or non-finite speed is logged and becomes 1.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                 float speed = 1);
    AnimatorController& SetDefaultState(std::string name);
    // Transitions are tried in the order added, any-state ones before the current state's own.
    AnimatorController& AddTransition(std::string from, std::string to,
                                      std::vector<AnimCondition> conditions,
                                      std::optional<float> exitTime = std::nullopt);
    AnimatorController& AddAnyStateTransition(std::string to, std::vector<AnimCondition> conditions,
                                              bool canTransitionToSelf = false);

    // --- reading
    const std::vector<AnimParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimState>& States() const { return states_; }
    const std::vector<AnimTransition>& Transitions() const { return transitions_; }
    // Index of the named parameter or state, or -1.
    int ParameterIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;
    // The default state's index (the first state when the named default is unknown), or -1
    // when there are no states.
    int DefaultStateIndex() const;

    // --- engine-side: transitions with every name resolved to an index, built on first use.
    // Bad references (unknown state or parameter, a condition of the wrong type) are logged
    // once; such a transition never fires.
    struct CompiledCondition {
        int parameter;
        AnimConditionMode mode;
        AnimValue value;
    };
    struct CompiledTransition {
        int from;  // -1: any state
        int to;
        std::vector<CompiledCondition> conditions;
        std::optional<float> exitTime;
        bool canTransitionToSelf;
    };
    const std::vector<CompiledTransition>& Compiled() const;

private:
    bool AddParameter(std::string name, AnimParamType type, AnimValue defaultValue);
    void Compile() const;

    std::vector<AnimParameter> parameters_;
    std::vector<AnimState> states_;
    std::vector<AnimTransition> transitions_;
    std::string defaultState_;
    // A cache of the data above; shared controllers are read-only, so it is built once.
    mutable std::vector<CompiledTransition> compiled_;
    mutable bool compiledValid_ = false;
};

}  // namespace kes
