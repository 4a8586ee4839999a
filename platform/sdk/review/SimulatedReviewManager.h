#pragma once
// The simulated in-app review. Calls: "RequestReviewFlow" (Ok: a new review
// information; Ok value an error name, or a Fault: that error or
// ErrorUnknown), "LaunchReviewFlow" (the information's id; an information
// already used gives InvalidRequest). A Never leaves the operation unfinished.
// Every manager made by Create shares this one script and record.

#include <set>

#include "platform/sdk/SimulatedSdk.h"
#include "platform/sdk/review/ReviewSdk.h"

namespace platform::sdk {

class SimulatedReviewManager final : public ReviewManager, public SimulatedSdk {
public:
    SimulatedReviewManager() : SimulatedSdk("review", {"RequestReviewFlow", "LaunchReviewFlow"}) {}
    static SimulatedReviewManager& Get();

    std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation<bool>> LaunchReviewFlow(const ReviewInfo& info) override;

    // Flows launched to the end.
    int launchedFlows() const;

protected:
    void ResetState() override;

private:
    int m_nextInfo = 1;
    std::set<int> m_used;
    int m_launched = 0;
};

}  // namespace platform::sdk
