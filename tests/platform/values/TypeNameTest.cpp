/*
 * Checks that TypeName turns a type_info into readable text, with enclosing namespaces and
 * template arguments written out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/values/TypeName.h"

namespace {

namespace sample {
struct Probe {};
}  // namespace sample

TEST(TypeNameTest, GivesTheReadableNameWithItsNamespaces) {
    EXPECT_EQ(platform::TypeName(typeid(int)), "int");
    EXPECT_EQ(platform::TypeName(typeid(std::runtime_error)), "std::runtime_error");
    EXPECT_EQ(platform::TypeName(typeid(sample::Probe)), "(anonymous namespace)::sample::Probe");
    // The default allocator is spelled out and the closing brackets stay apart.
    EXPECT_EQ(platform::TypeName(typeid(std::vector<int>)), "std::vector<int, std::allocator<int> >");
}

}  // namespace
