/*
 * Checks the bag of disposable handles and the action-backed handle that fills it here. The bag
 * refuses null and duplicates, disposes its members in the order they were added and can be filled
 * again afterwards. Both types share one rule: an action that throws does not count as done, so it
 * stays in the bag or can be run again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "reactive/DisposableAction.h"
#include "reactive/Disposables.h"

namespace Morvane::RxSystem {
namespace {

TEST(DisposablesTest, AddRemoveContainsCount) {
    Disposables bag;
    EXPECT_FALSE(bag.Add(nullptr));
    auto h = std::make_shared<DisposableAction>([] {});
    EXPECT_TRUE(bag.Add(h));
    EXPECT_FALSE(bag.Add(h));
    EXPECT_TRUE(bag.Contains(h));
    EXPECT_EQ(bag.Count(), 1);
    EXPECT_TRUE(bag.Remove(h));
    EXPECT_FALSE(bag.Remove(h));
    EXPECT_EQ(bag.Count(), 0);
}

TEST(DisposablesTest, DisposeReleasesEveryMemberAndStaysUsable) {
    Disposables bag;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        bag.Add(std::make_shared<DisposableAction>([&order, i] { order.push_back(i); }));
    bag.Dispose();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(bag.Count(), 0);
    EXPECT_TRUE(bag.Add(std::make_shared<DisposableAction>([&order] { order.push_back(9); })));
    bag.Dispose();
    EXPECT_EQ(order.back(), 9);
}

TEST(DisposablesTest, ThrowingMemberEndsThePassAndKeepsTheRest) {
    Disposables bag;
    int disposed = 0;
    auto ok = std::make_shared<DisposableAction>([&] { ++disposed; });
    auto bad = std::make_shared<DisposableAction>([] { throw std::runtime_error("no"); });
    auto later = std::make_shared<DisposableAction>([&] { ++disposed; });
    bag.Add(ok);
    bag.Add(bad);
    bag.Add(later);
    // The pass stops at bad. By then ok has run and left the bag, while bad and later are still
    // members, so members leave one by one and not all at the end.
    EXPECT_THROW(bag.Dispose(), std::runtime_error);
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(bag.Contains(ok));
    EXPECT_TRUE(bag.Contains(bad));
    EXPECT_TRUE(bag.Contains(later));
}

TEST(DisposablesTest, AddToReturnsTheSameHandle) {
    Disposables bag;
    auto h = std::make_shared<DisposableAction>([] {});
    EXPECT_EQ(AddTo(h, bag).get(), h.get());
    EXPECT_TRUE(bag.Contains(h));
}

// The handle made and bagged in one expression stays usable after it.
TEST(DisposablesTest, AddToOfATemporaryHandsBackAHandleThatLives) {
    Disposables bag;
    int disposed = 0;
    // AddTo returns by value, and binding the result to a const reference keeps it alive to the
    // end of the test. A returned reference would dangle once the temporary argument is gone.
    const auto& handle = AddTo(std::make_shared<DisposableAction>([&] { ++disposed; }), bag);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(bag.Contains(handle));
    handle->Dispose();
    EXPECT_EQ(disposed, 1);
    static_assert(!std::is_reference_v<decltype(AddTo(std::shared_ptr<DisposableAction>(), bag))>);
}

TEST(DisposableActionTest, RunsOnceAndAgainOnlyAfterAThrow) {
    int runs = 0;
    bool fail = true;
    DisposableAction a([&] {
        ++runs;
        if (fail) throw std::runtime_error("x");
    });
    // The first call counts a run and throws, the second runs through, and the third is skipped,
    // which makes two runs.
    EXPECT_THROW(a.Dispose(), std::runtime_error);
    fail = false;
    a.Dispose();
    a.Dispose();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(a.IsLive());
}

}  // namespace
}  // namespace Morvane::RxSystem
