#pragma once
// One ad revenue record, as a network adapter reports it.

#include <string>

namespace Morvane::AdsSystem {

struct OnAdsPaidData {
    std::string adsServiceId;
    std::string adsServiceName;
    std::string adsNetworkName;
    std::string adsUnit;
    std::string adsFormat;
    double revenue = 0;
    std::string currency;
};

}  // namespace Morvane::AdsSystem
