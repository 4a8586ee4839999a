#pragma once
// The application's identity.

#include <string>

class AppInfo {
public:
    static inline std::string iosAppId;  // never read
    // The bundle id as the platform reports it.
    static std::string Identifier();
};
