#pragma once
// Store and message links, opened through the platform. The values put into
// the links are percent-encoded, so an id or number cannot change the link's shape.

#include <string>

class OpenAppCrossPlatform {
public:
    // "sms:{number}?body={message}".
    static void OpenSMS(const std::string& mobile_num, const std::string& message);
    // "market://details?id={id}", logged as "Url: " and the link.
    static void OpenAppMarket(const std::string& id);
};
