/*
 * Checks that a type with a single value behaves like one: all its instances are equal, hash alike
 * and print the same text, while an empty or differently typed std::any is not equal to it.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <unordered_set>

#include "reactive/variable/Unit.h"

namespace Morvane::RxSystem::testing {
namespace {

TEST(RxUnitTest, EveryUnitEqualsEveryOtherAndNothingElse) {
    const Unit a;
    const Unit b = Unit::Default();
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a.Equals(b));
    struct Case {
        const char* name;
        std::any obj;
        bool equal;
    };
    const Case cases[] = {
        {"a unit", std::any(Unit{}), true},
        {"nothing", std::any(), false},
        {"zero", std::any(0), false},
        {"the text", std::any(std::string("()")), false},
    };
    for (const Case& c : cases) EXPECT_EQ(a.Equals(c.obj), c.equal) << c.name;
}

TEST(RxUnitTest, HashIsZeroAndTextIsEmptyParentheses) {
    EXPECT_EQ(Unit{}.GetHashCode(), 0u);
    EXPECT_EQ(std::hash<Unit>{}(Unit{}), 0u);
    EXPECT_EQ(Unit::Default().ToString(), "()");
    // A set needs hash and equality to agree, so the two units collapse into one element.
    std::unordered_set<Unit> set{Unit{}, Unit::Default()};
    EXPECT_EQ(set.size(), 1u);
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
