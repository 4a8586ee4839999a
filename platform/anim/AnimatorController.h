#pragma once
// The state machine an animator plays, as engine data: parameters, and layers
// of states (each a clip with a speed, optionally driven by parameters) with
// transitions on parameter conditions or at an exit time. Transitions switch at once.

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
template <>
struct EnumNames<AnimatorControllerParameterType> {
    // Indices are the values the data uses by name.
    static constexpr std::array<const char*, 10> names{"", "Float", "", "Int", "Bool",
                                                       "", "",      "", "",    "Trigger"};
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr std::array<const char*, 8> names{"",     "If", "IfNot",  "Greater",
                                                      "Less", "",   "Equals", "NotEqual"};
};

struct AnimatorParameterData {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    std::int32_t defaultInt = 0;
    bool defaultBool = false;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("type", type);
        v("defaultFloat", defaultFloat);
        v("defaultInt", defaultInt);
        v("defaultBool", defaultBool);
    }
};

struct AnimatorStateData {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
    std::string speedParameter;  // float parameter multiplying the speed, when set
    std::string timeParameter;   // float parameter that is the normalized time, when set
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("clip", clip);
        v("speed", speed);
        v("speedParameter", speedParameter);
        v("timeParameter", timeParameter);
    }
};

struct AnimatorConditionData {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    void Fields(FieldVisitor& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

struct AnimatorTransitionData {
    std::string from;  // "" for any state
    std::string to;
    std::vector<AnimatorConditionData> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized
    void Fields(FieldVisitor& v) {
        v("from", from);
        v("to", to);
        v("conditions", conditions);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
    }
};

struct AnimatorLayerData {
    std::string name = "Base Layer";
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> transitions;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("defaultState", defaultState);
        v("states", states);
        v("transitions", transitions);
    }
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameterData> parameters;
    std::vector<AnimatorLayerData> layers;
    void Fields(FieldVisitor& v) override {
        v("parameters", parameters);
        v("layers", layers);
    }
};

}  // namespace platform
