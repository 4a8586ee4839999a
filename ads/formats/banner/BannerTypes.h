#pragma once
// The banner format's positions, sizes, enumerations and traits.

#include "ads/core/AdsFormat.h"
#include "ads/formats/common/ResultName.h"
#include "platform/core/FieldVisitor.h"

namespace Morvane::AdsSystem {

class AdsService;
template <class Traits>
class ViewAdsManager;
template <class Traits>
class ViewAdsService;

enum class BannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };
enum class BannerAdsCellStatus { Failed = -1, WaitToLoad = 0, Loading = 1, Hiding = 2, Showing = 3 };
// What a loading cell does once loaded.
enum class BannerAction { None = 0, Show = 1, Hide = 2 };
enum class ValidateBannerResult {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Success = 3
};
enum class ShowBannerResult {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Failed = 3,
    Success = 4
};

class BannerSize {
public:
    BannerSize() = default;
    BannerSize(int width, int height) : width(width), height(height) {}
    explicit BannerSize(bool isSmartBanner) : isSmartBanner(isSmartBanner) {}

    static BannerSize Banner() { return {320, 50}; }
    static BannerSize MediumRectangle() { return {300, 250}; }
    static BannerSize IABBanner() { return {468, 60}; }
    static BannerSize Leaderboard() { return {728, 90}; }
    static BannerSize SmartBanner() { return BannerSize(true); }

    void Fields(platform::FieldVisitor& v) {
        v("isSmartBanner", isSmartBanner);
        v("width", width);
        v("height", height);
    }
    bool operator==(const BannerSize&) const = default;

    bool isSmartBanner = false;
    int width = 0;
    int height = 0;
};

struct BannerTraits {
    using Position = BannerPosition;
    using Size = BannerSize;
    using CellStatus = BannerAdsCellStatus;
    using Action = BannerAction;
    using ValidateResult = ValidateBannerResult;
    using ShowResult = ShowBannerResult;
    static constexpr const char* text = "banner";
    static constexpr AdsFormat format = AdsFormat::Banner;
    // The banner answers whether a placement is showing; the MRec does not.
    static constexpr bool hasShowingQueries = true;
    // The MRec adds the show overloads with a position and no size.
    static constexpr bool hasPositionOnlyShows = false;
    static constexpr Position defaultPosition = Position::Bottom;
    static Size DefaultSize() { return BannerSize(true); }
    static ViewAdsService<BannerTraits>* ServiceOf(AdsService& network);
    static ViewAdsManager<BannerTraits>* Manager();
};

// The format's manager and per-network service, declared here so that a
// header can name them without their definitions.
using BannerAdsManager = ViewAdsManager<BannerTraits>;
using BannerAdsService = ViewAdsService<BannerTraits>;

inline const char* ToString(ShowBannerResult r) {
    return ResultName(r);
}

}  // namespace Morvane::AdsSystem
