#pragma once
// The name of a format's validate or show result, for log lines: the
// enumerator's own name ("Success", "NoAdsServiceReady"), or "" for a value
// the enumeration does not name. The formats' result enumerations share their
// enumerator names and each has only some of them, so one lookup over the
// whole set serves every format. Pure; any thread.

#include <type_traits>

namespace Morvane::AdsSystem {

template <class Result>
requires std::is_enum_v<Result>
constexpr const char* ResultName(Result r) {
    if constexpr (requires { Result::Null; })
        if (r == Result::Null) return "Null";
    if constexpr (requires { Result::Pending; })
        if (r == Result::Pending) return "Pending";
    if constexpr (requires { Result::NotEnoughCondition; })
        if (r == Result::NotEnoughCondition) return "NotEnoughCondition";
    if constexpr (requires { Result::NoAdsServiceReady; })
        if (r == Result::NoAdsServiceReady) return "NoAdsServiceReady";
    if constexpr (requires { Result::Success; })
        if (r == Result::Success) return "Success";
    if constexpr (requires { Result::SuccessButFailedOnShow; })
        if (r == Result::SuccessButFailedOnShow) return "SuccessButFailedOnShow";
    if constexpr (requires { Result::Failed; })
        if (r == Result::Failed) return "Failed";
    if constexpr (requires { Result::Skipped; })
        if (r == Result::Skipped) return "Skipped";
    if constexpr (requires { Result::Finished; })
        if (r == Result::Finished) return "Finished";
    return "";
}

}  // namespace Morvane::AdsSystem
