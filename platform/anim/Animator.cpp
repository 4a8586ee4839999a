/*
 * Turns a controller asset into runtime tables and plays them. Initialize copies the parameters,
 * resolves clip curves to live components and starts a state per layer; the public calls that
 * change parameters or states run it first where they need the tables. Update then takes each
 * layer through EvaluateLayer: move the normalized time, fire the events passed, apply the curves,
 * check the transitions. Play and the transitions both go through StartState, which only marks the
 * new state as pending, so its pose appears at the next evaluation. The tables point into the
 * controller and clip data, which must stay in place while they are in use.
 */
#include "platform/anim/Animator.h"

#include <cmath>
#include <cstring>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {

// Writes one value into one serialized field of a component, found by name.
class FieldWriter final : public FieldVisitor {
public:
    // The name is not cut at its length: for "color.a" it points at the whole string with length
    // 5, so Match must compare by length.
    FieldWriter(const char* name, std::size_t length, int component, float value)
        : m_name(name), m_length(length), m_component(component), m_value(value) {}

    // Curves hold floats only, so a flag is on above one half. A binding with a component letter
    // never touches a scalar field.
    void Visit(const char* n, bool& v) override {
        if (Match(n) && m_component < 0) v = m_value > 0.5f;
    }
    void Visit(const char* n, std::int32_t& v) override {
        // Rounds to nearest with halves away from zero: 1.5 gives 2, where a plain cast would give
        // 1.
        if (Match(n) && m_component < 0) v = static_cast<std::int32_t>(std::lround(m_value));
    }
    void Visit(const char*, std::int64_t&) override {}
    void Visit(const char* n, float& v) override {
        if (Match(n) && m_component < 0) v = m_value;
    }
    void Visit(const char* n, double& v) override {
        if (Match(n) && m_component < 0) v = m_value;
    }
    void Visit(const char*, std::string&) override {}
    // Vectors and colours are written as float arrays starting at their first member, so their
    // members must lie in x, y, z, w or r, g, b, a order.
    void Visit(const char* n, Vector2& v) override { Component(n, &v.x, 2); }
    void Visit(const char* n, Vector3& v) override { Component(n, &v.x, 3); }
    void Visit(const char* n, Vector4& v) override { Component(n, &v.x, 4); }
    void Visit(const char*, Quaternion&) override {}
    void Visit(const char* n, Color& v) override { Component(n, &v.r, 4); }
    void VisitEnum(const char*, std::int64_t&, const char* const*, std::size_t) override {}
    void VisitRef(const char*, RefBase&, const RefTypeInfo&) override {}
    void VisitDynamic(const char*, DynamicValue&) override {}
    void VisitRecord(const char*, RecordAccess&) override {}
    void VisitList(const char*, ListAccess&) override {}

private:
    bool Match(const char* n) const {
        return std::strlen(n) == m_length && std::strncmp(n, m_name, m_length) == 0;
    }
    void Component(const char* n, float* first, int count) {
        // The index is checked against the field's size: "w" is index 3 and is ignored on a
        // Vector3, and a binding without a letter leaves vectors alone.
        if (Match(n) && m_component >= 0 && m_component < count) first[m_component] = m_value;
    }
    const char* m_name;
    std::size_t m_length;
    int m_component;
    float m_value;
};

// Position and colour letters share indices, so ".y" and ".g" both name the second float. Other
// letters give -1, the value a scalar binding has.
int ComponentIndex(char c) {
    switch (c) {
        case 'x':
        case 'r':
            return 0;
        case 'y':
        case 'g':
            return 1;
        case 'z':
        case 'b':
            return 2;
        case 'w':
        case 'a':
            return 3;
        default:
            return -1;
    }
}

// Climbs from the component's dynamic type through its registered bases, so a binding to a base
// type also finds a derived component.
bool MatchesType(const ComponentRegistry& registry, const Component& c, const std::string& type) {
    for (const TypeEntry* e = registry.Find(std::type_index(typeid(c))); e; e = e->base)
        if (e->name == type) return true;
    return false;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    // Accepts both forms, the bare state name and "Layer.State", by comparing one hash with the
    // two stored ones.
    int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        // Through unsigned char, so bytes above 127 hash alike whether the platform's char is
        // signed or not. The multiplication wraps modulo 2^32 by design of the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::OnEnable() {
    // Tables are built before the system can see this animator.
    Initialize();
    AnimatorSystem::Current().Add(this);
}

void Animator::OnDisable() {
    // Without a current engine, as during shutdown, the system is not asked for.
    if (Engine::Current()) AnimatorSystem::Current().Remove(this);
}

void Animator::Initialize() {
    const AnimatorController* controller = runtimeAnimatorController.Lock();
    // Cheap when nothing changed, so callers can run it freely. A different controller rebuilds
    // everything, which drops parameter values set so far and restarts the layers. With no
    // controller the tables stay empty.
    if (m_initialized && controller == m_builtFor) return;
    m_layers.clear();
    m_parameters.clear();
    m_builtFor = controller;
    m_initialized = controller != nullptr;
    if (!controller) return;
    // Parameters come before layers because the states below store indices into this list.
    for (const AnimatorParameterData& p : controller->parameters)
        m_parameters.push_back({StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    // Gives -1 for an empty or unknown name, which EvaluateLayer reads as "not driven by a
    // parameter".
    auto parameterIndex = [this](const std::string& name) {
        if (name.empty()) return -1;
        int h = StringToHash(name);
        for (std::size_t i = 0; i < m_parameters.size(); ++i)
            if (m_parameters[i].hash == h) return static_cast<int>(i);
        return -1;
    };
    for (const AnimatorLayerData& l : controller->layers) {
        LayerRuntime layer;
        layer.data = &l;
        for (const AnimatorStateData& s : l.states) {
            StateRuntime state;
            state.data = &s;
            state.hash = StringToHash(s.name);
            // The layer name is part of this hash, so equal state names in two layers can still be
            // told apart.
            state.fullPathHash = StringToHash(l.name + "." + s.name);
            state.speedParameter = parameterIndex(s.speedParameter);
            state.timeParameter = parameterIndex(s.timeParameter);
            ResolveBindings(state);
            layer.states.push_back(std::move(state));
        }
        m_layers.push_back(std::move(layer));
    }
    for (LayerRuntime& layer : m_layers) {
        // Falls back to the first state if the default name matches none. A layer without states
        // keeps current at -1 and is skipped by evaluation.
        int start = 0;
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].data->name == layer.data->defaultState) start = static_cast<int>(i);
        if (!layer.states.empty()) StartState(layer, start, 0);
    }
}

// Looks up objects and components once, so playing a state needs no path or type search. Objects
// added below the animator later are not picked up until the tables are rebuilt.
void Animator::ResolveBindings(StateRuntime& state) {
    const AnimationClip* clip = state.data->clip.Lock();
    Engine* engine = Engine::Current();
    if (!clip || !engine) return;
    for (const CurveBinding& b : clip->curves) {
        Transform* t = b.path.empty() ? transform() : transform()->Find(b.path);
        if (!t) continue;  // a missing path animates nothing, as the engine does
        Component* target = nullptr;
        for (auto& c : t->gameObject()->components())
            if (MatchesType(engine->registry(), *c, b.type)) {
                target = c.get();
                // The first matching component wins; a second Image on the same object would not
                // be animated.
                break;
            }
        if (!target) continue;
        Binding binding;
        // Held as a reference, not a raw pointer, so Apply can notice that the target has gone.
        binding.target.SetObject(target);
        binding.field = b.property.c_str();
        // "localPosition.x" has its dot at 13: the field length becomes 13 and the component 0.
        // "alpha" has no dot, so the whole name is used and the component stays -1.
        std::size_t dot = b.property.find('.');
        binding.fieldLength = dot == std::string::npos ? b.property.size() : dot;
        if (dot != std::string::npos && dot + 1 < b.property.size())
            binding.component = ComponentIndex(b.property[dot + 1]);
        binding.curve = &b.curve;
        // Apply casts to Transform on the strength of this check, so a direct kind must be set
        // only inside it. The index limit keeps writes within a Vector3.
        if (dynamic_cast<Transform*>(target) && binding.component >= 0 && binding.component < 3) {
            std::string_view field(binding.field, binding.fieldLength);
            if (field == "localPosition")
                binding.direct = Binding::Direct::LocalPosition;
            else if (field == "localScale")
                binding.direct = Binding::Direct::LocalScale;
            else if (field == "localEulerAngles")
                binding.direct = Binding::Direct::LocalEuler;
        }
        state.bindings.push_back(binding);
    }
}

Animator::Parameter* Animator::FindParameter(int hash) {
    for (Parameter& p : m_parameters)
        if (p.hash == hash) return &p;
    return nullptr;
}
const Animator::Parameter* Animator::FindParameter(int hash) const {
    for (const Parameter& p : m_parameters)
        if (p.hash == hash) return &p;
    return nullptr;
}

void Animator::SetFloat(int hash, float value) {
    Initialize();
    // The parameter's type is not checked: the value goes to the float slot, while a transition
    // reads the slot its declared type names.
    if (Parameter* p = FindParameter(hash))
        p->f = value;
    else
        Log::Warning("Parameter does not exist.", this);
}
float Animator::GetFloat(int hash) const {
    // Being const, the getters cannot build the tables; before initialization they find nothing
    // and return zero or false.
    const Parameter* p = FindParameter(hash);
    return p ? p->f : 0;
}
void Animator::SetBool(int hash, bool value) {
    Initialize();
    if (Parameter* p = FindParameter(hash))
        p->b = value;
    else
        Log::Warning("Parameter does not exist.", this);
}
bool Animator::GetBool(int hash) const {
    const Parameter* p = FindParameter(hash);
    return p && p->b;
}
void Animator::SetInteger(int hash, int value) {
    Initialize();
    if (Parameter* p = FindParameter(hash))
        p->i = value;
    else
        Log::Warning("Parameter does not exist.", this);
}
int Animator::GetInteger(int hash) const {
    const Parameter* p = FindParameter(hash);
    return p ? p->i : 0;
}
void Animator::SetTrigger(int hash) {
    Initialize();
    // A trigger shares the flag slot with booleans and stays set over any number of updates until
    // a transition consumes it or ResetTrigger clears it.
    if (Parameter* p = FindParameter(hash))
        p->b = true;
    else
        Log::Warning("Parameter does not exist.", this);
}
void Animator::ResetTrigger(int hash) {
    if (Parameter* p = FindParameter(hash)) p->b = false;
}

bool Animator::HasState(int layer, int stateNameHash) const {
    // Unlike Play, -1 does not mean "any layer" here; it gives false, as does any layer before the
    // tables exist.
    if (layer < 0 || layer >= layerCount()) return false;
    for (const StateRuntime& s : m_layers[static_cast<std::size_t>(layer)].states)
        if (s.hash == stateNameHash || s.fullPathHash == stateNameHash) return true;
    return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Initialize();
    for (int li = 0; li < layerCount(); ++li) {
        if (layer >= 0 && li != layer) continue;
        LayerRuntime& l = m_layers[static_cast<std::size_t>(li)];
        for (std::size_t si = 0; si < l.states.size(); ++si) {
            const StateRuntime& s = l.states[si];
            if (s.hash != stateNameHash && s.fullPathHash != stateNameHash) continue;
            const bool same = l.current == static_cast<int>(si);
            // An exact comparison works because the default argument arrives unchanged.
            if (normalizedTime == kNoTime) {
                if (!same) StartState(l, static_cast<int>(si), 0);
            } else if (same && normalizedTime >= l.time) {
                // Scrubbing forward: the pending evaluation fires what was passed over.
                if (!l.hasPending) {
                    // Only the first scrub after an evaluation sets the start of the range. From
                    // 0.2, Play at 0.5 and then at 0.8 before an Update keeps 0.2, so events in
                    // (0.2, 0.8] fire. Resetting it on the second call would lose those up to 0.5.
                    l.eventsFrom = l.time;
                    l.fromInclusive = false;
                }
                l.time = normalizedTime;
                l.hasPending = true;
            } else if (same) {
                // Jumping back makes the range empty and exclusive, so FireEvents returns at once.
                l.time = l.eventsFrom = normalizedTime;
                l.fromInclusive = false;
                l.hasPending = true;
            } else {
                StartState(l, static_cast<int>(si), normalizedTime);
            }
            // The first layer holding the state takes the call; later layers with the same name
            // are untouched.
            return;
        }
    }
    Log::Warning("Animator.GotoState: State could not be found", this);
}

void Animator::StartState(LayerRuntime& layer, int state, float normalizedTime) {
    layer.current = state;
    layer.time = layer.eventsFrom = normalizedTime;
    // Inclusive, so an event at exactly the start time, such as 0, is not missed by the otherwise
    // open lower bound.
    layer.fromInclusive = true;
    layer.hasPending = true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // An unknown layer, or one with no state, yields the default info with zero hashes.
    if (layer < 0 || layer >= layerCount()) return info;
    const LayerRuntime& l = m_layers[static_cast<std::size_t>(layer)];
    if (l.current < 0) return info;
    const StateRuntime& s = l.states[static_cast<std::size_t>(l.current)];
    info.shortNameHash = s.hash;
    info.fullPathHash = s.fullPathHash;
    info.normalizedTime = l.time;
    const AnimationClip* clip = s.data->clip.Lock();
    info.length = clip ? clip->length : 0;
    info.loop = clip && clip->loop;
    // The state's own speed only, without the animator's speed or the speed parameter.
    info.speed = s.data->speed;
    return info;
}

void Animator::Update(float deltaTime) {
    Initialize();
    for (LayerRuntime& layer : m_layers) EvaluateLayer(layer, deltaTime);
}

void Animator::EvaluateLayer(LayerRuntime& layer, float deltaTime) {
    if (layer.current < 0) return;
    StateRuntime* state = &layer.states[static_cast<std::size_t>(layer.current)];
    const AnimationClip* clip = state->data->clip.Lock();
    // With no clip or a length of zero or less, one second counts as one pass, which avoids
    // dividing by zero and lets exit times still be reached.
    const float length = clip && clip->length > 0 ? clip->length : 1;
    if (state->timeParameter >= 0) {
        // A time parameter replaces the clock: delta time and speeds have no effect on this state.
        float wanted = m_parameters[static_cast<std::size_t>(state->timeParameter)].f;
        // Moving the parameter backwards empties the event range, so nothing fires on the way
        // back.
        if (wanted < layer.time && !layer.hasPending) layer.eventsFrom = wanted;
        layer.time = wanted;
    } else {
        float stateSpeed = state->data->speed;
        if (state->speedParameter >= 0)
            stateSpeed *= m_parameters[static_cast<std::size_t>(state->speedParameter)].f;
        // Seconds become normalized time: 0.1 s at speed 1 in a 2 s clip adds 0.05.
        layer.time += deltaTime * speed * stateSpeed / length;
    }
    if (clip) FireEvents(layer, *clip, layer.eventsFrom, layer.time, layer.fromInclusive);
    if (layer.current < 0 || m_layers.empty()) return;  // an event handler may have changed the controller
    // Read again because a handler may have called Play, and the pose must come from the state
    // that is current now.
    state = &layer.states[static_cast<std::size_t>(layer.current)];
    clip = state->data->clip.Lock();
    layer.eventsFrom = layer.time;
    layer.fromInclusive = false;
    layer.hasPending = false;
    if (clip) {
        float t = layer.time;
        // Looping keeps the fraction, 2.25 giving 0.25; otherwise time past the end holds the last
        // pose.
        if (clip->loop)
            t = t - std::floor(t);
        else
            t = std::clamp(t, 0.0f, 1.0f);
        // Landing exactly on a whole pass shows the clip's end, not its start: time 1 gives t = 1,
        // while time 0 stays at 0.
        if (clip->loop && layer.time > 0 && t == 0 && layer.time == std::floor(layer.time)) t = 1;
        Apply(*state, t * clip->length);
    }
    // Last, so conditions see parameters that event handlers just set and exit times see the new
    // time.
    CheckTransitions(layer);
}

void Animator::FireEvents(const LayerRuntime& layer, const AnimationClip& clip, float from, float to,
                          bool inclusive) {
    // The range is (from, to], closed below only after a fresh start. Equal bounds with an open
    // start, as in a repeated Update(0), fire nothing.
    if (clip.events.empty() || to < from || (to == from && !inclusive)) return;
    const float length = clip.length > 0 ? clip.length : 1;
    Engine* engine = Engine::Current();
    if (!engine) return;
    auto fire = [&](const AnimationEvent& e) {
        DynamicValue argument;
        // A string parameter takes precedence in the argument's kind; the float travels along in
        // both cases.
        argument.kind = e.stringParameter.empty() ? DynamicValue::Kind::Number : DynamicValue::Kind::Text;
        argument.text = e.stringParameter;
        argument.number = e.stringParameter.empty() ? e.floatParameter : e.floatParameter;
        bool received = false;
        // A separate list, because a handler may add or remove components while the loop runs.
        std::vector<Component*> targets;
        for (auto& c : gameObject()->components()) targets.push_back(c.get());
        for (Component* c : targets) {
            if (c->IsDestroyed()) continue;
            const TypeEntry* entry = engine->registry().Find(std::type_index(typeid(*c)));
            const CallableMethod* method =
                entry ? engine->registry().FindMethod(*entry, e.functionName) : nullptr;
            if (!method) continue;
            // Each component with a method of that name is called, not just the first.
            received = true;
            (*method)(*c, argument);
        }
        if (!received)
            Log::Error("'" + gameObject()->name() + "' AnimationEvent '" + e.functionName +
                           "' on animation '" + clip.name() +
                           "' has no receiver! Are you missing a component?",
                       this);
    };
    // Remembered so that firing stops once a handler switches state; the remaining events belong
    // to the state that was left.
    const int current = layer.current;
    if (!clip.loop) {
        for (const AnimationEvent& e : clip.events) {
            float n = e.time / length;
            // In a 2 s clip an event at 1 s lies at 0.5. An evaluation from 0.45 to 0.55 fires it,
            // and the next, starting at 0.55, does not.
            if ((n > from || (inclusive && n == from)) && n <= to) fire(e);
            if (layer.current != current) return;
        }
        return;
    }
    // Looping: each pass k fires the events whose time + k lies in the range.
    const float firstPass = std::floor(from), lastPass = std::floor(to);
    int passes = 0;
    // From 0.9 to 2.1, an event at 0.25 of the clip gives 0.25, 1.25 and 2.25 for passes 0 to 2,
    // and only 1.25 fires. The cap bounds the work after a huge time jump; passes beyond it fire
    // nothing.
    for (float k = firstPass; k <= lastPass && passes < 1000; k += 1, ++passes)
        for (const AnimationEvent& e : clip.events) {
            float n = k + e.time / length;
            if ((n > from || (inclusive && n == from)) && n <= to) fire(e);
            if (layer.current != current) return;
        }
}

void Animator::Apply(const StateRuntime& state, float clipSeconds) {
    for (const Binding& b : state.bindings) {
        Object* o = b.target.LockObject();
        // A target destroyed since the bindings were resolved is skipped; the others still
        // animate.
        if (!o) continue;
        const float value = b.curve->Evaluate(clipSeconds);
        if (b.direct != Binding::Direct::None) {
            auto* t = static_cast<Transform*>(o);
            // Reads the whole vector first so that a curve on x alone leaves y and z as they are.
            Vector3 v = b.direct == Binding::Direct::LocalPosition ? t->localPosition()
                        : b.direct == Binding::Direct::LocalScale  ? t->localScale()
                                                                   : t->localEulerAngles();
            v[b.component] = value;
            if (b.direct == Binding::Direct::LocalPosition)
                t->set_localPosition(v);
            else if (b.direct == Binding::Direct::LocalScale)
                t->set_localScale(v);
            else
                t->set_localEulerAngles(v);
            continue;
        }
        // Other fields are found by walking the component's serialized fields, so a property must
        // be listed in Fields to be animated.
        FieldWriter writer(b.field, b.fieldLength, b.component, value);
        static_cast<Component*>(o)->Fields(writer);
    }
}

// Transitions are tried in list order and the first that passes wins, so at most one is taken per
// evaluation.
void Animator::CheckTransitions(LayerRuntime& layer) {
    const std::string& currentName = layer.states[static_cast<std::size_t>(layer.current)].data->name;
    for (const AnimatorTransitionData& t : layer.data->transitions) {
        // An empty source name means any state; the next line keeps such a transition from
        // restarting its own target over and over.
        if (!t.from.empty() && t.from != currentName) continue;
        if (t.from.empty() && t.to == currentName) continue;
        // Exit time is compared with the running total, not the fraction: in a looping clip, 0.75
        // also passes at 1.2.
        if (t.hasExitTime && layer.time < t.exitTime) continue;
        // With no conditions this stays true, so the transition depends on its exit time alone, if
        // it has one.
        bool ok = true;
        for (const AnimatorConditionData& c : t.conditions) {
            const Parameter* p = FindParameter(StringToHash(c.parameter));
            if (!p) {
                // A condition on an unknown parameter blocks the transition.
                ok = false;
                break;
            }
            // Flags count as 1 or 0, so the numeric modes work on them too.
            float value = p->type == AnimatorControllerParameterType::Float ? p->f
                          : p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->i)
                                                                            : (p->b ? 1.0f : 0.0f);
            switch (c.mode) {
                case AnimatorConditionMode::If:
                    ok = p->b;
                    break;
                case AnimatorConditionMode::IfNot:
                    ok = !p->b;
                    break;
                case AnimatorConditionMode::Greater:
                    ok = value > c.threshold;
                    break;
                case AnimatorConditionMode::Less:
                    ok = value < c.threshold;
                    break;
                case AnimatorConditionMode::Equals:
                    // Exact float equality, dependable for whole numbers of moderate size such as
                    // an integer 3 against 3.0.
                    ok = value == c.threshold;
                    break;
                case AnimatorConditionMode::NotEqual:
                    ok = value != c.threshold;
                    break;
            }
            if (!ok) break;
        }
        if (!ok) continue;
        // Done only once every condition holds, so a trigger waits on while another condition
        // still fails.
        for (const AnimatorConditionData& c : t.conditions)
            if (Parameter* p = FindParameter(StringToHash(c.parameter));
                p && p->type == AnimatorControllerParameterType::Trigger)
                p->b = false;  // a trigger is consumed by the transition it fires
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].data->name == t.to) {
                // The new state begins at 0 whatever time the old one had reached; its pose
                // follows at the next evaluation.
                StartState(layer, static_cast<int>(i), 0);
                return;
            }
    }
}

}  // namespace platform
