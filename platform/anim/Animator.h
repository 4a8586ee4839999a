#pragma once
// An animator: plays the states of its controller's layers, applying their
// clips' curves to the object's components and firing the clips' events.
// It advances each frame by the (scaled or unscaled) delta time times its
// speed, or by hand: Play a state at a normalized time, then Update(0)
// evaluates it at once.
//
// Events fire once per pass of their time: an evaluation fires the events
// between the time of the previous evaluation and the new time (moving
// forward, loops included). Playing a state anew includes events at its start
// time; playing the current state at a later time (scrubbing forward) fires
// the events passed over; a jump backwards fires none.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"

namespace platform {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };
template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::array<const char*, 3> names{"Normal", "", "UnscaledTime"};
};

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;      // hash of "Layer.State"
    float normalizedTime = 0;  // whole part counts completed loops
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

class Animator : public Behaviour {
public:
    Ref<AnimatorController> runtimeAnimatorController;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // The hash the animator uses for state and parameter names.
    static int StringToHash(std::string_view name);

    // Plays a state of a layer (-1: the first layer that has it) at a normalized
    // time; without a time a state that is already playing goes on, another starts at 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kNoTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kNoTime);
    bool HasState(int layer, int stateNameHash) const;
    // Advances by deltaTime x speed and evaluates: curves applied, events fired.
    void Update(float deltaTime);

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const { return static_cast<int>(m_layers.size()); }
    bool isInitialized() const { return m_initialized; }

    void Fields(FieldVisitor& v) override {
        v("controller", runtimeAnimatorController);
        v("speed", speed);
        v("updateMode", updateMode);
    }
    void OnEnable() override;
    void OnDisable() override;

    static constexpr float kNoTime = -1e30f;

private:
    struct Binding {
        enum class Direct : std::uint8_t { None, LocalPosition, LocalScale, LocalEuler };
        Direct direct = Direct::None;  // transform fields written without the field walk
        RefBase target;
        const char* field = nullptr;  // points into the clip's binding
        std::size_t fieldLength = 0;
        int component = -1;  // -1 for a scalar field
        const AnimationCurve* curve = nullptr;
    };
    struct StateRuntime {
        const AnimatorStateData* data = nullptr;
        int hash = 0;
        int fullPathHash = 0;
        int speedParameter = -1;  // parameter index
        int timeParameter = -1;
        std::vector<Binding> bindings;
    };
    struct LayerRuntime {
        const AnimatorLayerData* data = nullptr;
        std::vector<StateRuntime> states;
        int current = -1;
        float time = 0;        // normalized
        float eventsFrom = 0;  // normalized time events are fired from
        bool fromInclusive = true;
        bool hasPending = true;  // an evaluation is due after a Play
    };
    struct Parameter {
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };

    void Initialize();
    void ResolveBindings(StateRuntime& state);
    Parameter* FindParameter(int hash);
    const Parameter* FindParameter(int hash) const;
    void StartState(LayerRuntime& layer, int state, float normalizedTime);
    void EvaluateLayer(LayerRuntime& layer, float deltaTime);
    void CheckTransitions(LayerRuntime& layer);
    void FireEvents(const LayerRuntime& layer, const AnimationClip& clip, float from, float to,
                    bool inclusive);
    void Apply(const StateRuntime& state, float clipSeconds);

    bool m_initialized = false;
    const AnimatorController* m_builtFor = nullptr;
    std::vector<LayerRuntime> m_layers;
    std::vector<Parameter> m_parameters;
};

}  // namespace platform
