#pragma once
// The saved consent choice: the int "gdrpStatus" under the save root "gdrp" of
// the default database, NotDetermined until the user has answered. Main thread
// (the save tree takes its own lock).

#include "ads/consent/GdrpStatus.h"

namespace Morvane::AdsSystem {

class GdrpDI {
public:
    static constexpr const char* gdrp_key = "gdrp";
    static constexpr const char* gdrpStatus_key = "gdrpStatus";

    // A damaged value reads as NotDetermined, with a log line.
    static GdrpStatus GetGdrpStatus();
    static void SetGdrpStatus(GdrpStatus status);
};

}  // namespace Morvane::AdsSystem
