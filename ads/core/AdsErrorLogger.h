#pragma once
// Where the not-supported format services report themselves. The report is
// silent by design; the flag lets callers mute it around bulk operations.

#include <atomic>
#include <string_view>

#include "ads/core/AdsFormat.h"

namespace Morvane::AdsSystem {

class AdsErrorLogger {
public:
    // Called by every operation of a not-supported service; reports nothing.
    static void NotSupportAdsFormat(std::string_view adsServiceId, AdsFormat adsFormat);

    static inline std::atomic<bool> stopLogNotSupportAds{false};
};

}  // namespace Morvane::AdsSystem
