// Every format's result names through its ToString overloads: each
// enumerator reads as its own name, and a value the enumeration does not
// name reads as "".

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/formats/appopen/AppOpenTypes.h"
#include "ads/formats/banner/BannerTypes.h"
#include "ads/formats/interstitial/InterstitialTypes.h"
#include "ads/formats/mrec/MRecTypes.h"
#include "ads/formats/native/NativeTypes.h"
#include "ads/formats/rewarded/RewardedTypes.h"

using namespace Morvane::AdsSystem;

namespace {

// (name of the enumerator, its text through ToString) for every enumerator, then the unnamed value.
template <class Result>
std::vector<std::pair<std::string, std::string>> Names(std::vector<std::pair<std::string, Result>> all) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, value] : all) out.emplace_back(name, ToString(value));
    out.emplace_back("unnamed", ToString(static_cast<Result>(99)));
    return out;
}

std::vector<std::pair<std::string, std::string>> Expected(std::vector<std::string> names) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& name : names) out.emplace_back(name, name);
    out.emplace_back("unnamed", "");
    return out;
}

TEST(ResultNameTest, EveryFormatNamesItsOwnEnumerators) {
    using V = ValidateRewardedResult;
    using S = ShowRewardedResult;
    EXPECT_EQ(Names<V>({{"Null", V::Null},
                        {"Pending", V::Pending},
                        {"NotEnoughCondition", V::NotEnoughCondition},
                        {"NoAdsServiceReady", V::NoAdsServiceReady},
                        {"Success", V::Success},
                        {"SuccessButFailedOnShow", V::SuccessButFailedOnShow}}),
              Expected({"Null", "Pending", "NotEnoughCondition", "NoAdsServiceReady", "Success",
                        "SuccessButFailedOnShow"}));
    EXPECT_EQ(Names<S>({{"Null", S::Null},
                        {"Pending", S::Pending},
                        {"NotEnoughCondition", S::NotEnoughCondition},
                        {"NoAdsServiceReady", S::NoAdsServiceReady},
                        {"Failed", S::Failed},
                        {"Skipped", S::Skipped},
                        {"Finished", S::Finished}}),
              Expected({"Null", "Pending", "NotEnoughCondition", "NoAdsServiceReady", "Failed", "Skipped",
                        "Finished"}));
}

TEST(ResultNameTest, FormatsShareNamesWhateverTheirNumbers) {
    // The same name reads the same in every format, though native numbers its results one lower.
    EXPECT_STREQ(ToString(ShowInterstitialResult::Skipped), "Skipped");
    EXPECT_STREQ(ToString(ShowInterstitialResult::Finished), "Finished");
    EXPECT_STREQ(ToString(ValidateInterstitialResult::SuccessButFailedOnShow), "SuccessButFailedOnShow");
    EXPECT_STREQ(ToString(ShowAppOpenResult::Success), "Success");
    EXPECT_STREQ(ToString(ValidateAppOpenResult::Pending), "Pending");
    EXPECT_STREQ(ToString(ShowBannerResult::Failed), "Failed");
    EXPECT_STREQ(ToString(ShowMRecResult::NoAdsServiceReady), "NoAdsServiceReady");
    EXPECT_STREQ(ToString(ShowNativeResult::NotEnoughCondition), "NotEnoughCondition");
    EXPECT_STREQ(ToString(ShowNativeResult::Success), "Success");
    EXPECT_STREQ(ToString(ShowNativeResult::Null), "Null");
    // Pending's number (0) is NotEnoughCondition in native; 4 names nothing there.
    EXPECT_STREQ(ToString(static_cast<ShowNativeResult>(0)), "NotEnoughCondition");
    EXPECT_STREQ(ToString(static_cast<ShowNativeResult>(4)), "");
    EXPECT_STREQ(ToString(static_cast<ShowAppOpenResult>(5)), "");
}

}  // namespace
