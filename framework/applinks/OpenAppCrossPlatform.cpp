/*
 * Builds links from the caller's text and hands them to the platform; the caller gets no result
 * back.
 */
#include "framework/applinks/OpenAppCrossPlatform.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/values/TextUtil.h"

void OpenAppCrossPlatform::OpenSMS(const std::string& mobile_num, const std::string& message) {
    // A message "a&b c" goes in as "a%26b%20c", so it stays one body value.
    platform::Application::OpenURL("sms:" + platform::UriEscapeDataString(mobile_num) +
                                   "?body=" + platform::UriEscapeDataString(message));
}

void OpenAppCrossPlatform::OpenAppMarket(const std::string& id) {
    const std::string url = "market://details?id=" + platform::UriEscapeDataString(id);
    platform::Log::Info("Url: " + url);
    platform::Application::OpenURL(url);
}
