/*
 * Fixes what the shared view-format code needs to know of a medium rectangle: where it may sit,
 * how large it is and which states and results it has. MRecTraits bundles these with a few
 * constants and two lookups that are defined in the .cpp, so forward declarations are enough here.
 */
#pragma once
// The medium rectangle's positions, size, enumerations and traits.

#include "ads/core/AdsFormat.h"
#include "ads/formats/common/ResultName.h"
#include "platform/core/FieldVisitor.h"

namespace Morvane::AdsSystem {

class AdsService;
template <class Traits>
class ViewAdsManager;
template <class Traits>
class ViewAdsService;

// Numbered row by row, three to a row: row times 3 plus column, so CenterRight is 1 * 3 + 2 = 5. A
// value inserted in the middle would break that.
enum class MRecPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    CenterLeft = 3,
    Centered = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
};
enum class MRecAdsCellStatus { Failed = -1, WaitToLoad = 0, Loading = 1, Hiding = 2, Showing = 3 };
enum class MRecAction { None = 0, Show = 1, Hide = 2 };
enum class ValidateMRecResult {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Success = 3
};
// Success is 4 here but 3 in ValidateMRecResult, where this enum has Failed, so the numbers of the
// two can't be exchanged.
enum class ShowMRecResult {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Failed = 3,
    Success = 4
};

class MRecSize {
public:
    MRecSize() = default;
    MRecSize(int width, int height) : width(width), height(height) {}
    static MRecSize Default() { return {300, 250}; }

    void Fields(platform::FieldVisitor& v) {
        v("width", width);
        v("height", height);
    }
    bool operator==(const MRecSize&) const = default;

    // The same 300 by 250 as Default(); change both together, or a default-constructed size stops
    // comparing equal to it.
    int width = 300;
    int height = 250;
};

struct MRecTraits {
    using Position = MRecPosition;
    using Size = MRecSize;
    using CellStatus = MRecAdsCellStatus;
    using Action = MRecAction;
    using ValidateResult = ValidateMRecResult;
    using ShowResult = ShowMRecResult;
    static constexpr const char* text = "mRec";
    static constexpr AdsFormat format = AdsFormat::MRec;
    static constexpr bool hasShowingQueries = false;
    static constexpr bool hasPositionOnlyShows = true;
    static constexpr Position defaultPosition = Position::CenterLeft;
    static Size DefaultSize() { return MRecSize::Default(); }
    static ViewAdsService<MRecTraits>* ServiceOf(AdsService& network);
    static ViewAdsManager<MRecTraits>* Manager();
};

// The format's manager and per-network service, declared here so that a
// header can name them without their definitions.
using MRecAdsManager = ViewAdsManager<MRecTraits>;
using MRecAdsService = ViewAdsService<MRecTraits>;

inline const char* ToString(ShowMRecResult r) {
    return ResultName(r);
}

}  // namespace Morvane::AdsSystem
