#pragma once
// Owns and runs the current engine's tweens. Normal tweens advance once a
// frame (a frame system) by the scaled or, when independent, the unscaled
// delta time; fixed tweens advance at each fixed step by the fixed delta time.
// Tweens run in creation order, so completions in one frame come in that order.
// A tween made during a tick first runs at the next one. Killed tweens are
// freed after the tick (or at once outside one); their handles then fail.
// Nothing is allocated per frame for running tweens. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace platform {

class TweenManager final : public EngineModule {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    static TweenManager& Current() { return Engine::Require().Module<TweenManager>(); }

    // Takes a new top-level tween and returns its handle.
    Tween Add(std::unique_ptr<TweenCore> core);
    TweenCore* Resolve(std::uint32_t index, std::uint32_t generation) const;

    // Moves a top-level tween into a sequence (refused for a started or nested one).
    bool Nest(TweenCore* child);
    void Kill(TweenCore* tween, bool complete);
    void Complete(TweenCore* tween);
    // Kills the top-level tweens whose target is `target`; returns how many.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Top-level tweens alive (nested ones not counted).
    int activeCount() const;

    void TickNormal();
    void TickFixed();

private:
    struct Slot {
        std::unique_ptr<TweenCore> core;
        std::uint32_t generation = 1;
    };
    struct FixedTicker final : FrameSystem {
        TweenManager* owner = nullptr;
        void Tick() override { owner->TickFixed(); }
    };
    struct NormalTicker final : FrameSystem {
        TweenManager* owner = nullptr;
        void Tick() override { owner->TickNormal(); }
    };
    class Busy;
    // What a running value tween needs in a steady frame (inside one loop,
    // after its delay, with no per-frame callback), kept here together so that
    // the tick reads the tween object only when something changes. Valid while
    // `steady`; the tween's own `elapsed` is brought up to date (and the
    // record dropped) before anything else reads or changes the tween.
    struct SteadyTween {
        bool steady = false;
        bool independent = false;
        bool yoyo = false;
        bool incremental = false;
        bool linear = false;  // else the default out-quad ease
        UpdateType type = UpdateType::Normal;
        int loopIndex = 0;
        ObjectHandle target;
        float elapsed = 0;
        float loopStart = 0;
        float loopEnd = 0;
        float invDuration = 0;
        Vector4 start{0};
        Vector4 change{0};
        TweenCore::Setter set = nullptr;
    };
    // Takes the record of a tween whose own code just ran, when it is steady.
    void Refresh(TweenCore* tween);
    // Hands the state back to the tween and drops its record.
    void Sync(std::uint32_t slot) const;

    void Tick(UpdateType type);
    void MarkKilled(TweenCore* tween, bool runOnKill);
    void FreeKilled();

    Engine& m_engine;
    NormalTicker m_normal;
    FixedTicker m_fixed;
    std::vector<Slot> m_slots;  // index 0 unused
    std::vector<std::uint32_t> m_free;
    std::vector<TweenCore*> m_active;           // top-level tweens, creation order
    std::vector<std::uint32_t> m_activeSlots;   // their slots, in the same order
    mutable std::vector<SteadyTween> m_steady;  // by slot
    std::vector<std::uint32_t> m_dead;          // killed, freed when not busy
    int m_busy = 0;
};

}  // namespace platform
