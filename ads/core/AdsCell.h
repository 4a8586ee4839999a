#pragma once
// The base of one loaded-or-loading ad of one placement on one network. The
// format cells add their status machine. Cells are shared: the network's
// callbacks may hold one while the service drops it.
//
// Threads: constructed on the main thread; `serviceIdText` and the placement
// are fixed at construction, so any thread may read them. `Parameters` is
// set and read on the main thread.

#include <memory>
#include <string>

#include "ads/core/AdsParameters.h"
#include "ads/core/AdsPlacement.h"
#include "platform/core/Ref.h"

namespace Morvane::AdsSystem {

class AdsService;

class AdsCell : public std::enable_shared_from_this<AdsCell> {
public:
    AdsCell(platform::Ref<AdsService> adsService, AdsPlacement adsPlacement);
    virtual ~AdsCell() = default;
    AdsCell(const AdsCell&) = delete;
    AdsCell& operator=(const AdsCell&) = delete;

    const platform::Ref<AdsService> adsService;
    const AdsPlacement adsPlacement;
    // The network's serviceId when the cell was made, for log lines.
    const std::string serviceIdText;
    // The where/reason of the show request; set by the format service just before a show.
    OptionalAdsParameters Parameters;
};

}  // namespace Morvane::AdsSystem
