#pragma once
// The placement lists a quick-start format service keeps as engine data
// (listPlacementAndroid and listPlacementIos, each starting with the
// "default" placement and no key) and the list operations over the one it
// reads: the list of the platform the app runs on (iOS, else Android) when
// readsPlatformList, else the Android one. The derived service adds its cells,
// load and show. Main thread only.

#include <string>
#include <vector>

#include "ads/core/AdsPlacement.h"
#include "ads/formats/common/PlacementList.h"
#include "platform/core/Application.h"
#include "platform/core/FieldVisitor.h"

namespace Morvane::AdsSystem {

template <class Service, class Traits, bool readsPlatformList>
class QuickStartPlacements : public Service {
public:
    void Fields(platform::FieldVisitor& v) {
        v("listPlacementAndroid", listPlacementAndroid);
        v("listPlacementIos", listPlacementIos);
    }

    // The list itself.
    std::vector<AdsPlacement>& ListPlacement() {
        if constexpr (readsPlatformList)
            if (platform::Application::platform() == platform::RuntimePlatform::IPhonePlayer)
                return listPlacementIos;
        return listPlacementAndroid;
    }

    std::vector<AdsPlacement> GetListPlacement() override { return ListPlacement(); }
    bool AddPlacement(const std::string& placementName, const std::string& placementKey) override {
        return PlacementList::Add(ListPlacement(), Traits::text, placementName, placementKey);
    }
    bool RemovePlacement(const std::string& placementName) override {
        return PlacementList::Remove(ListPlacement(), placementName);
    }
    void ClearListPlacement() override { ListPlacement().clear(); }

    std::vector<AdsPlacement> listPlacementAndroid{AdsPlacement(AdsPlacement::defaultName, "")};
    std::vector<AdsPlacement> listPlacementIos{AdsPlacement(AdsPlacement::defaultName, "")};
};

}  // namespace Morvane::AdsSystem
