#pragma once
// What sets the three full-screen formats apart, as a traits type per format
// (RewardedTraits, InterstitialTraits, AppOpenTraits). The families in this
// folder are written once over these traits:
//   ValidateResult, ShowResult, CellStatus   the format's enumerations
//   text                                     the format's word in log lines
//   format                                   the AdsFormat of its not-supported service
//   hasReward                                the earned reward and the close rule (rewarded only)
//   IsSuccessfulEnd(result)                  the results that set LastRealTimeEndShowSuccess
//   ResultOfEndStatus(status)                the quick-start show result of a cell's end status
//   ServiceOf(network), Manager()            this format's service of a network; the live manager

#include <concepts>

namespace Morvane::AdsSystem {

class AdsService;
template <class Traits>
class FullScreenAdsManager;
template <class Traits>
class FullScreenAdsService;

template <class T>
concept FullScreenFormatTraits = requires(typename T::ShowResult r, typename T::CellStatus s, AdsService& n) {
    { T::text } -> std::convertible_to<const char*>;
    { T::hasReward } -> std::convertible_to<bool>;
    { T::IsSuccessfulEnd(r) } -> std::same_as<bool>;
    { T::ResultOfEndStatus(s) } -> std::same_as<typename T::ShowResult>;
    { T::ServiceOf(n) } -> std::same_as<FullScreenAdsService<T>*>;
    { T::Manager() } -> std::same_as<FullScreenAdsManager<T>*>;
};

}  // namespace Morvane::AdsSystem
