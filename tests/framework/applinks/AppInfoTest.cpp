// The application's identity.

#include <gtest/gtest.h>

#include "framework/applinks/AppInfo.h"
#include "platform/core/Application.h"

namespace {

// Sets the platform's identifier first, then checks that AppInfo hands back that same value and
// not its own.
TEST(AppInfoTest, IdentifierIsThePlatformsBundleId) {
    platform::Application::SetIdentifier("com.morvane.sample");
    EXPECT_EQ(AppInfo::Identifier(), "com.morvane.sample");
    EXPECT_TRUE(AppInfo::iosAppId.empty());
}

}  // namespace
