#pragma once
// The records of the ad formats, one template per record kind over
// the format's traits (OnAfterValidateRewardedData is
// OnAfterValidateData<RewardedTraits>, and so on). Plain values.

#include <optional>
#include <string>

#include "ads/core/AdsCellEventDataBase.h"
#include "ads/core/AdsCellEventErrorDataBase.h"
#include "ads/core/AdsEventDataBase.h"

namespace Morvane::AdsSystem {

// The validation of a show request. The two texts are absent on a refusal.
template <class Traits>
class OnAfterValidateData : public Core::AdsEventDataBase {
public:
    OnAfterValidateData() = default;
    OnAfterValidateData(typename Traits::ValidateResult validateResult,
                        std::optional<std::string> adsServiceIdWillShow,
                        std::optional<std::string> adsPlacementNameWillShow, OptionalAdsParameters parameters)
        : AdsEventDataBase(std::move(parameters)),
          validateResult(validateResult),
          adsServiceIdWillShow(std::move(adsServiceIdWillShow)),
          adsPlacementNameWillShow(std::move(adsPlacementNameWillShow)) {}

    typename Traits::ValidateResult validateResult = Traits::ValidateResult::Null;
    std::optional<std::string> adsServiceIdWillShow;
    std::optional<std::string> adsPlacementNameWillShow;
};

// The end of a show request. The two texts are absent on a refusal.
template <class Traits>
class OnAfterShowData : public Core::AdsEventDataBase {
public:
    OnAfterShowData() = default;
    OnAfterShowData(typename Traits::ShowResult showResult, std::optional<std::string> adsServiceIdShowed,
                    std::optional<std::string> adsPlacementNameShowed, OptionalAdsParameters parameters)
        : AdsEventDataBase(std::move(parameters)),
          showResult(showResult),
          adsServiceIdShowed(std::move(adsServiceIdShowed)),
          adsPlacementNameShowed(std::move(adsPlacementNameShowed)) {}

    typename Traits::ShowResult showResult = Traits::ShowResult::Null;
    std::optional<std::string> adsServiceIdShowed;
    std::optional<std::string> adsPlacementNameShowed;
};

// Cell records: one type per callback kind, so that each stream has its own.
template <class Traits>
class CellLoadedData : public Core::AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
template <class Traits>
class CellDisplayedData : public Core::AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
template <class Traits>
class CellClosedData : public Core::AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
template <class Traits>
class CellEarnedRewardData : public Core::AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
template <class Traits>
class CellLoadFailedData : public Core::AdsCellEventErrorDataBase {
    using AdsCellEventErrorDataBase::AdsCellEventErrorDataBase;
};
template <class Traits>
class CellDisplayFailedData : public Core::AdsCellEventErrorDataBase {
    using AdsCellEventErrorDataBase::AdsCellEventErrorDataBase;
};

}  // namespace Morvane::AdsSystem
