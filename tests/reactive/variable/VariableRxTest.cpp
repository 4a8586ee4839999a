/*
 * Checks an observable value: assigning stores the new value at once and then tells the
 * subscribers, on the main thread within the same call. Subscriptions end by disposal, after one
 * call, or with the scene object they are tied to. Nested assignments and those made before a
 * dispatcher exists are stored immediately too, but announced later. The typed forms add a zero
 * start and conversion to the plain value.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "reactive/variable/VariableRx.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

class VariableRxTest : public ReactiveTest {
protected:
    void SetUp() override {
        ReactiveTest::SetUp();
        StartDispatcher();
        // Drops whatever the set-up logged, so log checks see only messages from the test itself.
        log.Clear();
    }
};

TEST_F(VariableRxTest, EveryAssignmentIsAnnouncedAndSubscribingAnnouncesNothing) {
    VariableRx<int> v(3);
    std::vector<int> seen;
    auto handle = v.Subscribe([&](const int& x) { seen.push_back(x); });
    ASSERT_TRUE(handle);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(v.Value(), 3);
    v.set_Value(5);
    v.set_Value(5);  // unchanged, still announced
    v.set_Value(3);
    EXPECT_EQ(seen, (std::vector<int>{5, 5, 3}));
    handle->Dispose();
    v.set_Value(8);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(v.Value(), 8);
}

TEST_F(VariableRxTest, AssignmentByAnObserverIsStoredAtOnceAndAnnouncedAfterTheCurrentOne) {
    IntRx v;
    std::vector<std::string> trace;
    v.Subscribe([&](const int& x) {
        trace.push_back("first " + std::to_string(x));
        if (x == 1) {
            // The value is replaced in the middle of an announcement, so reading it back gives 2,
            // but the announcement of 2 waits until the second observer has been told of 1. Both
            // observers thus see 1 before 2.
            v.set_Value(2);
            trace.push_back("stored " + std::to_string(v.Value()));
        }
    });
    v.Subscribe([&](const int& x) { trace.push_back("second " + std::to_string(x)); });
    v.set_Value(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"first 1", "stored 2", "second 1", "first 2", "second 2"}));
    EXPECT_EQ(v.Value(), 2);
}

TEST_F(VariableRxTest, OnceAndUntilDestroySubscriptions) {
    FloatRx v;
    platform::SceneObject* owner = engine->CreateObject("owner");
    std::vector<std::string> trace;
    v.SubscribeOnce([&](const float& x) { trace.push_back("once " + std::to_string(static_cast<int>(x))); });
    auto whileAlive = v.SubscribeUntilDestroy(
        [&](const float& x) { trace.push_back("alive " + std::to_string(static_cast<int>(x))); }, owner);
    v.SubscribeOnceUntilDestroy(
        [&](const float& x) { trace.push_back("alive once " + std::to_string(static_cast<int>(x))); },
        platform::RefBase(owner));
    ASSERT_TRUE(whileAlive);
    v.set_Value(1);
    v.set_Value(2);
    // The owner's subscription ends with the owner, so the 3 reaches nobody. The frame run after
    // the call gives the destruction time to take effect.
    engine->Destroy(owner);
    engine->RunFrame();
    v.set_Value(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"once 1", "alive 1", "alive once 1", "alive 2"}));

    // Without an owner there is nothing to tie the subscription to, so it is refused with an error
    // and an empty handle.
    EXPECT_FALSE(v.SubscribeUntilDestroy([](const float&) {}, nullptr));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot subscribe with object null!"));
}

TEST_F(VariableRxTest, AssignmentBeforeTheDispatcherExistsWaitsForItsFirstPass) {
    // A fresh engine whose first scene has not loaded: no main thread yet.
    engine.reset();
    // The order matters: the old engine goes first, then the shared reactive state, and only then
    // is a new engine created and the types and hooks registered on it.
    MorvaneRx::ResetForTests();
    engine = std::make_unique<platform::Engine>();
    RegisterReactiveTypes(engine->registry());
    RegisterReactiveHooks(*engine);
    DoubleRx v;
    std::vector<double> seen;
    v.Subscribe([&](const double& x) { seen.push_back(x); });
    v.set_Value(0.5);
    EXPECT_EQ(v.Value(), 0.5);
    EXPECT_TRUE(seen.empty());
    StartDispatcher();
    engine->RunFrame();
    EXPECT_EQ(seen, std::vector<double>{0.5});
}

template <class Rx, class V>
void ExpectStartsAtZero(const char* name) {
    Rx v;
    const V plain = v;  // the implicit conversion
    EXPECT_EQ(plain, V{}) << name;
    EXPECT_EQ(v.Value(), V{}) << name;
    // Converting from a const reference must work, so merely reading a variable never needs write
    // access to it.
    static_assert(std::is_convertible_v<const Rx&, V>);
    static_assert(std::is_base_of_v<VariableRx<V>, Rx>);
}

TEST_F(VariableRxTest, TypedFormsStartAtZeroAndConvertToTheirValue) {
    ExpectStartsAtZero<BoolRx, bool>("BoolRx");
    ExpectStartsAtZero<ByteRx, std::uint8_t>("ByteRx");
    ExpectStartsAtZero<IntRx, std::int32_t>("IntRx");
    ExpectStartsAtZero<LongRx, std::int64_t>("LongRx");
    ExpectStartsAtZero<FloatRx, float>("FloatRx");
    ExpectStartsAtZero<DoubleRx, double>("DoubleRx");

    BoolRx flag;
    flag.set_Value(true);
    EXPECT_TRUE(flag);
    LongRx big;
    // 1 << 40 does not fit in 32 bits, so a narrowing on the way in or out would show.
    big.set_Value(INT64_C(1) << 40);
    EXPECT_EQ(static_cast<std::int64_t>(big), INT64_C(1) << 40);
    ByteRx byte;
    byte.set_Value(255);
    EXPECT_EQ(static_cast<std::uint8_t>(byte), 255);
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
