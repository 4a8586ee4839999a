#pragma once
// The grant of a completed purchase, whichever road it came by (the game's
// own request or a purchase the store completed by itself). Each of the three
// remove-ads products removes ads for good: "iap_purchase" is logged, then the
// saved remove-ads flag is set, whose change hides the banners. Granting twice
// is harmless. Main thread.

#include <array>
#include <string>
#include <string_view>

class ProcessPurchase {
public:
    static constexpr const char* remove_ads_forever = "remove_ads_forever";
    // The catalogue's remove-ads products; the offer sells one of them by the
    // remote "remove_ads_type", and each removes ads for good.
    static constexpr std::array<std::string_view, 3> removeAdsProductIds{"remove_ads_forever",
                                                                         "remove_ads_71", "remove_ads_47"};

    // Grants one completed purchase; an id it does not know logs
    // "Not code for process productId: <id>" and grants nothing.
    static void Process(const std::string& productId);
    // True for the three remove-ads ids exactly (ordinal).
    static bool IsRemoveAdsProduct(std::string_view productId);
};
