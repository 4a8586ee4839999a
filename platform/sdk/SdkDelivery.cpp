#include "platform/sdk/SdkDelivery.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"

namespace platform::sdk {
namespace {

struct Queued {
    int framesLeft;
    std::function<void()> answer;
};

// A worker answer held back until the engine's virtual time reaches `due`;
// queued from another thread, it counts its delay from the next frame.
struct Timed {
    std::chrono::milliseconds delay;
    double due;  // < 0: not yet given a due time
    std::function<void()> answer;
};

// The longest a lockstep frame waits for the answers it released: a worker
// answer that waits for the main thread in turn must not hang the run.
constexpr std::chrono::seconds kLockstepBound{5};

std::atomic<bool> g_lockstep{false};

// Lets the answers started on workers, and their continuations, end first.
void Settle() {
    Task::WaitForAllIdle(kLockstepBound);
}

struct FrameQueue {
    std::mutex mutex;
    std::vector<Queued> items;
    std::vector<Timed> timed;
    bool ticking = false;  // a FrameDeliveries counts frames and virtual time
    double now = 0;        // its virtual time, in seconds
};

FrameQueue& Queue() {
    static FrameQueue q;
    return q;
}

// Counts frames for the queued answers, and the engine's unscaled time for the
// delayed worker answers under the virtual clock; made on the main thread at
// the first such delivery and owned by the engine.
class FrameDeliveries final : public EngineModule, public FrameSystem {
public:
    explicit FrameDeliveries(Engine& engine) : m_engine(engine) {
        m_engine.AddFrameSystem(this);
        std::lock_guard lock(Queue().mutex);
        Queue().ticking = true;
    }
    ~FrameDeliveries() override {
        m_engine.RemoveFrameSystem(this);
        std::lock_guard lock(Queue().mutex);
        Queue().ticking = false;
    }
    void Tick() override {
        std::vector<std::function<void()>> due, released;
        {
            std::lock_guard lock(Queue().mutex);
            auto& items = Queue().items;
            for (auto it = items.begin(); it != items.end();) {
                if (it->framesLeft-- <= 0) {
                    due.push_back(std::move(it->answer));
                    it = items.erase(it);
                } else {
                    ++it;
                }
            }
            const double now = Queue().now += Time::unscaledDeltaTime();
            auto& timed = Queue().timed;
            for (auto it = timed.begin(); it != timed.end();) {
                if (it->due < 0) it->due = now + Seconds(it->delay);
                if (it->due <= now) {
                    released.push_back(std::move(it->answer));
                    it = timed.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Run outside the lock: an answer may make another call.
        for (auto& answer : due) answer();
        // Still from a worker, as the settings say; only the wait was virtual.
        for (auto& answer : released) Task::Run(std::move(answer));
        if (g_lockstep.load() && (!due.empty() || !released.empty())) Settle();
    }
    static double Seconds(std::chrono::milliseconds delay) {
        return std::chrono::duration<double>(delay).count();
    }

private:
    Engine& m_engine;
};

}  // namespace

void Deliver(const Delivery& delivery, std::function<void()> answer) {
    switch (delivery.kind) {
        case DeliveryKind::Inline: {
            answer();
            const Engine* engine = Engine::Current();
            if (g_lockstep.load() && engine && engine->IsMainThread()) Settle();
            return;
        }
        case DeliveryKind::MainThreadFrames: {
            if (Engine* engine = Engine::Current(); engine && engine->IsMainThread())
                engine->Module<FrameDeliveries>();
            std::lock_guard lock(Queue().mutex);
            Queue().items.push_back({std::max(0, delivery.frames), std::move(answer)});
            return;
        }
        case DeliveryKind::WorkerThread:
            if (delivery.delay.count() <= 0 && !g_lockstep.load()) {
                Task::Run(std::move(answer));
                return;
            }
            // Under the virtual clock the delay is virtual time: the answer is
            // released at the frame its time comes, whatever the machine's speed.
            if (Engine* engine = Engine::Current(); engine && engine->options().clock == ClockMode::Virtual) {
                const bool onMain = engine->IsMainThread();
                if (onMain) engine->Module<FrameDeliveries>();
                std::lock_guard lock(Queue().mutex);
                if (Queue().ticking) {
                    const double due = onMain ? Queue().now + FrameDeliveries::Seconds(delivery.delay) : -1.0;
                    Queue().timed.push_back({delivery.delay, due, std::move(answer)});
                    return;
                }
            }
            {
                // A thread of its own, so a delayed answer never holds a pool worker.
                Task::RunLongRunning([delay = delivery.delay, answer = std::move(answer)] {
                    CancellationToken{}.SleepFor(delay);
                    answer();
                });
            }
            return;
    }
}

std::size_t PendingFrameDeliveries() {
    std::lock_guard lock(Queue().mutex);
    return Queue().items.size();
}

std::size_t PendingWorkerDeliveries() {
    std::lock_guard lock(Queue().mutex);
    return Queue().timed.size();
}

void SetLockstep(bool on) {
    g_lockstep.store(on);
    if (Engine* engine = Engine::Current(); on && engine && engine->IsMainThread())
        engine->Module<FrameDeliveries>();
}

bool Lockstep() {
    return g_lockstep.load();
}

void ClearFrameDeliveries() {
    std::lock_guard lock(Queue().mutex);
    Queue().items.clear();
    Queue().timed.clear();
}

}  // namespace platform::sdk
