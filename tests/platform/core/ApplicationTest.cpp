// Device services: opening links (web addresses only for downloaded ones), the
// product name, and the reachability a test sets.

#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

TEST(Application, OpenWebUrlOpensOnlyHttpAndHttpsAddresses) {
    LogCapture log;
    Application::ClearOpenedUrls();
    for (const char* url : {"https://store.example/app?id=1", "http://example.org", "HTTPS://Example.org/x"})
        EXPECT_TRUE(Application::OpenWebURL(url)) << url;
    for (const char* url : {"file:///etc/passwd", "intent://scan#Intent;end", "javascript:alert(1)",
                            "market://details", "https://", "http:///path", "", "example.org"})
        EXPECT_FALSE(Application::OpenWebURL(url)) << url;
    // The eight refused addresses leave no entry; the three accepted ones stand in call order.
    EXPECT_EQ(Application::openedUrls(),
              (std::vector<std::string>{"https://store.example/app?id=1", "http://example.org",
                                        "HTTPS://Example.org/x"}));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Open URL refused (only http and https): file:///etc/passwd"));
    // The general call also opens store links.
    Application::ClearOpenedUrls();
    Application::OpenURL("market://details?id=x");
    EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{"market://details?id=x"});
    Application::ClearOpenedUrls();
}

TEST(Application, ProductNameAndReachabilityAreSettings) {
    Application::SetProductName("Crowd Merge");
    EXPECT_EQ(Application::productName(), "Crowd Merge");
    // The value is held statically, so this check depends on no earlier code in the same process
    // having set another one.
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

}  // namespace
