#pragma once
// The cheat tools' setting, engine data at "Settings/Cheat Setting": the
// password that opens the cheat menu. Without a readable setting, or with a
// blank password in it, the default password applies. The password is
// compared, never logged. Main thread only.

#include <string>

#include "platform/core/Asset.h"

namespace CheatSystem {

class CheatSetting : public platform::Asset {
public:
    static constexpr const char* settingPath = "Settings/Cheat Setting";
    static constexpr const char* defaultPassword = "pim rolu fax drey";

    std::string password = defaultPassword;

    void Fields(platform::FieldVisitor& v) override { v("password", password); }

    // The password in force: the setting's, or the default (with a log line
    // that names the setting, never a password) when it is missing, unreadable or blank.
    static std::string Password();
};

}  // namespace CheatSystem
