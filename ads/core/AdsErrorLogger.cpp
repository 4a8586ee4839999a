#include "ads/core/AdsErrorLogger.h"

namespace Morvane::AdsSystem {

void AdsErrorLogger::NotSupportAdsFormat(std::string_view /*adsServiceId*/, AdsFormat /*adsFormat*/) {
    // Deliberately silent: a network that lacks a format is a normal set-up.
}

}  // namespace Morvane::AdsSystem
