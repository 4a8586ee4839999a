#pragma once
// A plain record of the remove-ads flag; kept for callers that want a value
// to pass around. Nothing in the framework reads it.

namespace Morvane::AdsSystem {

struct AdsDM {
    bool removedAdsForever = false;
};

}  // namespace Morvane::AdsSystem
