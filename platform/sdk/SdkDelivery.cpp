#include "platform/sdk/SdkDelivery.h"

#include <mutex>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Tasks.h"

namespace platform::sdk {
namespace {

struct Queued {
    int framesLeft;
    std::function<void()> answer;
};

struct FrameQueue {
    std::mutex mutex;
    std::vector<Queued> items;
};

FrameQueue& Queue() {
    static FrameQueue q;
    return q;
}

// Counts frames for the queued answers; made on the main thread at the first
// frame delivery and owned by the engine.
class FrameDeliveries final : public EngineModule, public FrameSystem {
public:
    explicit FrameDeliveries(Engine& engine) : m_engine(engine) { m_engine.AddFrameSystem(this); }
    ~FrameDeliveries() override { m_engine.RemoveFrameSystem(this); }
    void Tick() override {
        std::vector<std::function<void()>> due;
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
        }
        // Run outside the lock: an answer may make another call.
        for (auto& answer : due) answer();
    }

private:
    Engine& m_engine;
};

}  // namespace

void Deliver(const Delivery& delivery, std::function<void()> answer) {
    switch (delivery.kind) {
        case DeliveryKind::Inline:
            answer();
            return;
        case DeliveryKind::MainThreadFrames: {
            if (Engine* engine = Engine::Current(); engine && engine->IsMainThread())
                engine->Module<FrameDeliveries>();
            std::lock_guard lock(Queue().mutex);
            Queue().items.push_back({std::max(0, delivery.frames), std::move(answer)});
            return;
        }
        case DeliveryKind::WorkerThread:
            if (delivery.delay.count() <= 0) {
                Task::Run(std::move(answer));
            } else {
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

void ClearFrameDeliveries() {
    std::lock_guard lock(Queue().mutex);
    Queue().items.clear();
}

}  // namespace platform::sdk
