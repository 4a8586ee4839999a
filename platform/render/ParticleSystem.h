#pragma once
// A particle system as state that follows time: emission at a rate and in
// bursts, particles that move and age, play / stop / pause, and a read-out of
// the live particles for UI graphics that draw them. No drawing.
//
// A playing system advances each frame by the scaled delta time; Simulate
// advances it by hand and leaves it paused, as the engine's own systems do.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/AnimationCurve.h"
#include "platform/render/Renderer.h"

namespace platform {

enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemAnimationType { WholeSheet = 0, SingleRow = 1 };

template <>
struct EnumNames<ParticleSystemCurveMode> {
    static constexpr std::array<const char*, 4> names{"Constant", "Curve", "TwoCurves", "TwoConstants"};
};
template <>
struct EnumNames<ParticleSystemSimulationSpace> {
    static constexpr std::array<const char*, 2> names{"Local", "World"};
};
template <>
struct EnumNames<ParticleSystemScalingMode> {
    static constexpr std::array<const char*, 3> names{"Hierarchy", "Local", "Shape"};
};
template <>
struct EnumNames<ParticleSystemAnimationType> {
    static constexpr std::array<const char*, 2> names{"WholeSheet", "SingleRow"};
};

// A value that is a constant, a curve, or a range of either.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 0;
    float constantMin = 0;
    float constantMax = 0;
    float curveMultiplier = 1;
    AnimationCurve curve;
    AnimationCurve curveMin;
    AnimationCurve curveMax;

    // The value at normalized time t; ranges take their middle (lerp 0.5) unless `lerp` is given.
    float Evaluate(float t, float lerp = 0.5f) const;
    void Fields(FieldVisitor& v);
};

struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    float rotation = 0;     // degrees about the view axis
    Vector3 rotation3D{0};  // degrees
    float startSize = 1;
    Color startColor = Color::White();
    float startLifetime = 1;
    float remainingLifetime = 1;
    std::uint32_t randomSeed = 0;

    float GetCurrentSize(const class ParticleSystem&) const { return startSize; }
    Color GetCurrentColor(const class ParticleSystem&) const { return startColor; }
};

class ParticleSystemRenderer : public Renderer {};

class ParticleSystem : public Behaviour {
public:
    struct Burst {
        float time = 0;
        std::int32_t count = 1;
        void Fields(FieldVisitor& v) {
            v("time", time);
            v("count", count);
        }
    };
    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        float startLifetime = 5;
        float startSpeed = 5;
        float startSize = 1;
        float startRotation = 0;  // degrees
        Color startColor = Color::White();
        float gravityModifier = 0;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
        bool playOnAwake = true;
        std::int32_t maxParticles = 1000;
        void Fields(FieldVisitor& v);
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<Burst> bursts;
        void Fields(FieldVisitor& v) {
            v("enabled", enabled);
            v("rateOverTime", rateOverTime);
            v("bursts", bursts);
        }
    };
    struct ShapeModule {
        Vector3 direction{0, 1, 0};  // local direction of the start velocity
        void Fields(FieldVisitor& v) { v("direction", direction); }
    };
    struct TextureSheetAnimationModule {
        bool enabled = false;
        std::int32_t numTilesX = 1;
        std::int32_t numTilesY = 1;
        ParticleSystemAnimationType animation = ParticleSystemAnimationType::WholeSheet;
        std::int32_t rowIndex = 0;
        MinMaxCurve frameOverTime;
        float cycleCount = 1;
        void Fields(FieldVisitor& v);
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    TextureSheetAnimationModule textureSheetAnimation;

    void Fields(FieldVisitor& v) override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Advances by `t` seconds (in fixed steps of the fixed delta time when
    // `fixedTimeStep`), from a cleared start when `restart`; leaves the system paused.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    // Emits `count` particles at once (up to the maximum).
    void Emit(int count);

    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    bool isStopped() const { return m_state == State::Stopped; }
    bool isEmitting() const { return m_state != State::Stopped && m_emitting; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return m_time; }

    // Copies up to `size` live particles (oldest first); returns how many.
    int GetParticles(Particle* buffer, int size) const;
    const std::vector<Particle>& particles() const { return m_particles; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Called by the render module once a frame while enabled.
    void AdvanceFrame(float dt);

private:
    enum class State { Stopped, Playing, Paused };
    void Step(float dt);
    void SpawnOne();
    std::vector<ParticleSystem*> Family(bool withChildren);

    State m_state = State::Stopped;
    bool m_emitting = false;
    bool m_awakePlayDone = false;
    float m_time = 0;
    float m_emitAccumulator = 0;
    float m_delayLeft = 0;
    std::uint32_t m_seed = 1;
    std::vector<Particle> m_particles;
};

}  // namespace platform
