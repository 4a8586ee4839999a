/*
 * Runs a particle simulation on the CPU, driven by AdvanceFrame during play or by Simulate on
 * request. Both end in Step, which emits first, then ages and moves the particles and drops the
 * dead. Two pieces of state work together: m_state says whether time runs, while m_emitting says
 * whether new particles appear, so a system can stop emitting and still play out what is alive.
 * The control calls apply to the system alone or to its whole family.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderModule.h"

namespace platform {

// Here t is the position on the curves and lerp chooses between the two bounds: constants 2 and 6
// with lerp 0.25 give 3. The blend is not clamped, so a lerp outside 0 to 1 overshoots the bounds.
// The multiplier scales curves, not constants.
float MinMaxCurve::Evaluate(float t, float lerp) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constant;
        case ParticleSystemCurveMode::Curve:
            return curve.Evaluate(t) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves:
            return Math::LerpUnclamped(curveMin.Evaluate(t), curveMax.Evaluate(t), lerp) * curveMultiplier;
        case ParticleSystemCurveMode::TwoConstants:
            return Math::LerpUnclamped(constantMin, constantMax, lerp);
    }
    // Reached when mode holds a value outside the enum.
    return constant;
}

void MinMaxCurve::Fields(FieldVisitor& v) {
    v("mode", mode);
    v("constant", constant);
    v("constantMin", constantMin);
    v("constantMax", constantMax);
    v("curveMultiplier", curveMultiplier);
    v("curve", curve);
    v("curveMin", curveMin);
    v("curveMax", curveMax);
}

void ParticleSystem::MainModule::Fields(FieldVisitor& v) {
    v("duration", duration);
    v("loop", loop);
    v("startDelay", startDelay);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startRotation", startRotation);
    v("startColor", startColor);
    v("gravityModifier", gravityModifier);
    v("simulationSpace", simulationSpace);
    v("scalingMode", scalingMode);
    v("playOnAwake", playOnAwake);
    v("maxParticles", maxParticles);
}

void ParticleSystem::TextureSheetAnimationModule::Fields(FieldVisitor& v) {
    v("enabled", enabled);
    v("numTilesX", numTilesX);
    v("numTilesY", numTilesY);
    v("animation", animation);
    v("rowIndex", rowIndex);
    v("frameOverTime", frameOverTime);
    v("cycleCount", cycleCount);
}

void ParticleSystem::Fields(FieldVisitor& v) {
    v("main", main);
    v("emission", emission);
    v("shape", shape);
    v("textureSheetAnimation", textureSheetAnimation);
}

void ParticleSystem::Awake() {
    // The flag keeps a repeated Awake from starting the system again. Children are left out
    // because each one's own Awake consults its own playOnAwake.
    if (main.playOnAwake && !m_awakePlayDone) {
        m_awakePlayDone = true;
        Play(false);
    }
}

void ParticleSystem::OnEnable() {
    RenderModule::Current().Add(this);
}

void ParticleSystem::OnDisable() {
    if (Engine::Current()) RenderModule::Current().Remove(this);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        // Only a stopped system rewinds. A paused one, or one still playing out its last
        // particles, carries on from its present time and remaining delay.
        if (p->m_state == State::Stopped) {
            p->m_time = 0;
            p->m_emitAccumulator = 0;
            p->m_delayLeft = p->main.startDelay;
            // Reserving up to the cap spares reallocation while spawning. A negative cap must
            // become 0 first, or the cast to an unsigned size would ask for a huge block.
            p->m_particles.reserve(static_cast<std::size_t>(std::max(0, p->main.maxParticles)));
        }
        p->m_state = State::Playing;
        p->m_emitting = true;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->m_emitting = false;
        // If particles are alive and not cleared, the state stays as it is; for a playing system
        // Step moves it to Stopped once the last one dies.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear || p->m_particles.empty()) {
            p->m_particles.clear();
            p->m_state = State::Stopped;
        }
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren))
        if (p->m_state != State::Stopped) p->m_state = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->m_particles.clear();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (restart) {
            p->m_particles.clear();
            p->m_time = 0;
            p->m_emitAccumulator = 0;
            p->m_delayLeft = p->main.startDelay;
            p->m_emitting = true;
        }
        if (p->m_state == State::Stopped && restart) p->m_emitting = true;
        // Nothing is alive and nothing would be emitted, so the system stays Stopped instead of
        // becoming Paused.
        if (p->m_state == State::Stopped && !restart && p->m_particles.empty() && !p->m_emitting) continue;
        // Paused keeps AdvanceFrame from adding time on top of the simulated result, and a later
        // Play resumes from here without rewinding.
        p->m_state = State::Paused;
        float step = Time::fixedDeltaTime();
        if (fixedTimeStep && step > 0) {
            float left = t;
            // Splits t into whole steps and a remainder: 0.05 with a step of 0.02 runs 0.02, 0.02
            // and 0.01. The threshold keeps rounding residue from causing one more tiny step.
            while (left > 1e-6f) {
                float dt = std::min(step, left);
                p->Step(dt);
                left -= dt;
            }
        } else {
            p->Step(t);
        }
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

int ParticleSystem::GetParticles(Particle* buffer, int size) const {
    int n = std::min(size, particleCount());
    // Particles come out oldest first, since spawning appends and removal keeps the order. The
    // buffer must have room for size entries.
    for (int i = 0; i < n; ++i) buffer[i] = m_particles[static_cast<std::size_t>(i)];
    return n;
}

void ParticleSystem::AdvanceFrame(float dt) {
    if (m_state != State::Playing || !isActiveAndEnabled()) return;
    Step(dt);
}

void ParticleSystem::SpawnOne() {
    // At the cap a spawn is dropped, not postponed: Step has already taken it off the accumulator.
    if (static_cast<int>(m_particles.size()) >= main.maxParticles) return;
    Particle p;
    Vector3 dir = shape.direction;
    // A zero direction cannot be normalised; it is left as it is and the particle starts at rest.
    if (glm::length(dir) > 0) dir = glm::normalize(dir);
    p.velocity = dir * main.startSpeed;
    // World-space particles take the transform's pose once, at birth, so moving the object later
    // does not drag them along. Otherwise the velocity stays in the object's local space.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform()->position();
        p.velocity = transform()->rotation() * p.velocity;
    }
    p.rotation = main.startRotation;
    p.rotation3D = {0, 0, main.startRotation};
    p.startSize = main.startSize;
    p.startColor = main.startColor;
    p.startLifetime = p.remainingLifetime = main.startLifetime;
    // A linear congruential step with unsigned wraparound: the same starting seed and spawn order
    // give the same particle seeds again.
    m_seed = m_seed * 1664525u + 1013904223u;
    p.randomSeed = m_seed;
    m_particles.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    // Emission first: particles born in a step age with it (they count as born at its start).
    float emitTime = dt;
    if (m_emitting && m_delayLeft > 0) {
        // The delay uses up part of the step and the rest emits: a delay of 0.01 in a step of 0.03
        // leaves 0.02. Particles already alive still age by the full dt.
        float used = std::min(m_delayLeft, emitTime);
        m_delayLeft -= used;
        emitTime -= used;
    }
    if (m_emitting && emitTime > 0) {
        const float before = m_time;
        const float after = m_time + emitTime;
        if (emission.enabled) {
            // A burst fires when its time lies after before and up to after, so one on the border
            // of two steps fires once. The extra test admits a burst at time 0, which the strict
            // comparison would miss.
            for (const Burst& b : emission.bursts)
                if ((b.time > before || (before == 0 && b.time == 0)) && b.time <= after) Emit(b.count);
            // The fraction is carried over so that low rates still emit: rate 10 with steps of
            // 0.25 adds 2.5, spawning 2, then 3 on the next step.
            m_emitAccumulator += emission.rateOverTime * emitTime;
            int n = static_cast<int>(m_emitAccumulator);
            m_emitAccumulator -= static_cast<float>(n);
            Emit(n);
        }
        m_time = after;
        if (m_time >= main.duration) {
            if (main.loop) {
                // Keeps the overshoot, so a loop of 5 that reaches 5.5 goes on from 0.5. A zero
                // duration is handled apart because fmod by 0 gives NaN.
                m_time = main.duration > 0 ? std::fmod(m_time, main.duration) : 0;
            } else {
                m_time = main.duration;
                // Only emission ends here; particles already alive live out their time.
                m_emitting = false;
            }
        }
    }
    // Age and move the live particles; the dead leave in order.
    const Vector3 gravity{0, -9.81f * main.gravityModifier, 0};
    for (Particle& p : m_particles) {
        p.remainingLifetime -= dt;
        // Velocity changes before position, so the move already uses this step's gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0; });
    // Checked after the removal, so the system stops in the very step its last particle dies. A
    // system run by Simulate is Paused and stays so.
    if (!m_emitting && m_particles.empty() && m_state == State::Playing) m_state = State::Stopped;
}

}  // namespace platform
