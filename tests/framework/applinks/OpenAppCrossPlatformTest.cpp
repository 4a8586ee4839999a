// Store and message links, escaped and opened through the platform.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/applinks/OpenAppCrossPlatform.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace {

// Opens two store links and one message link, then compares what Application recorded, in call
// order. That record is static, so it is cleared before the first call.
TEST(OpenAppCrossPlatformTest, LinksAreEscapedAndOpened) {
    platform::LogCapture log;
    platform::Application::ClearOpenedUrls();
    OpenAppCrossPlatform::OpenAppMarket("com.morvane.game");
    // Escaping & as %26 and = as %3D keeps the whole text inside the id value instead of starting
    // a second parameter.
    OpenAppCrossPlatform::OpenAppMarket("x&referrer=evil");
    OpenAppCrossPlatform::OpenSMS("+84 123", "Hi there & bye?");
    EXPECT_EQ(platform::Application::openedUrls(),
              (std::vector<std::string>{"market://details?id=com.morvane.game",
                                        "market://details?id=x%26referrer%3Devil",
                                        "sms:%2B84%20123?body=Hi%20there%20%26%20bye%3F"}));
    // Only the store links write a line with this prefix; the message link adds none.
    std::vector<std::string> urlLines;
    for (const std::string& line : log.Texts())
        if (line.starts_with("Url: ")) urlLines.push_back(line);
    EXPECT_EQ(urlLines, (std::vector<std::string>{"Url: market://details?id=com.morvane.game",
                                                  "Url: market://details?id=x%26referrer%3Devil"}));
}

}  // namespace
