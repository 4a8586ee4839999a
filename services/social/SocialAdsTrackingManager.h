#pragma once
// Placeholder for the social network's own ad-tracking switch; it does nothing.

namespace Morvane::SocialSystem {

struct SocialAdsTrackingManager {
    static void SetTrackingEnabled(bool advertiserTrackingEnabled) { (void)advertiserTrackingEnabled; }
};

}  // namespace Morvane::SocialSystem
