// The mediation SDK's handler lists across threads: events raised on a worker
// while the main thread adds and removes handlers; a handler removed by
// another thread is not called once Remove has returned.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/sdk/mediation/SdkEvent.h"

using namespace platform::sdk;

namespace {

TEST(MediationSdkEventThreaded, HandlersComeAndGoWhileAWorkerRaisesTheEvent) {
    SdkEvent<int> event;
    std::atomic<bool> stop{false};
    std::atomic<int> raised{0};
    std::thread worker([&] {
        while (!stop) {
            event.Invoke(1);
            ++raised;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        std::atomic<bool> removed{false};
        std::atomic<int> lateCalls{0};
        const auto id = event.Add([&](const int&) {
            if (removed) ++lateCalls;
        });
        while (raised.load() < i / 4) std::this_thread::yield();
        event.Remove(id);
        removed = true;
        // The one dispatch that passed its check before Remove may still run the
        // handler; no later dispatch does. Two more dispatches end that one.
        const int seenAt = raised.load();
        while (raised.load() < seenAt + 2) std::this_thread::yield();
        const int late = lateCalls.load();
        while (raised.load() < seenAt + 4) std::this_thread::yield();
        EXPECT_EQ(lateCalls.load(), late);
        EXPECT_LE(late, 1);
    }
    stop = true;
    worker.join();
    EXPECT_EQ(event.Count(), 0u);
}

}  // namespace
