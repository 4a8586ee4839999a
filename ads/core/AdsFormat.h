#pragma once
// The ad formats, with the numbers the not-supported services report.

#include <array>

#include "platform/core/FieldVisitor.h"

namespace Morvane::AdsSystem {

enum class AdsFormat { Banner = 0, Interstitial = 1, Rewarded = 2, Native = 3, AppOpen = 4, MRec = 5 };

}  // namespace Morvane::AdsSystem

template <>
struct platform::EnumNames<Morvane::AdsSystem::AdsFormat> {
    static constexpr std::array names{"Banner", "Interstitial", "Rewarded", "Native", "AppOpen", "MRec"};
};
