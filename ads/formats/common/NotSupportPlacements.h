#pragma once
// The placement-list half of a service for a format its network lacks
// (FullScreenAdsService_NotSupport and its twins derive it from their
// format's service): every operation reports itself to AdsErrorLogger and
// answers with its neutral value (no placements, false, nothing). The
// derived class adds the format's own operations. Main thread only.

#include <string>
#include <vector>

#include "ads/core/AdsFormat.h"
#include "ads/core/AdsPlacement.h"

namespace Morvane::AdsSystem {

template <class Service, AdsFormat format>
class NotSupportPlacements : public Service {
public:
    std::vector<AdsPlacement> GetListPlacement() override {
        Report();
        return {};
    }
    bool AddPlacement(const std::string&, const std::string&) override {
        Report();
        return false;
    }
    bool RemovePlacement(const std::string&) override {
        Report();
        return false;
    }
    void ClearListPlacement() override { Report(); }
    bool IsReady(const std::string&) override {
        Report();
        return false;
    }

protected:
    void Report() { this->ReportNotSupported(format); }
};

}  // namespace Morvane::AdsSystem
