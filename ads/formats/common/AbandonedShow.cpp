/*
 * Writes the error line for a show that lost its routine. It only logs: ending the show and
 * calling DropCell are left to the caller.
 */
#include "ads/formats/common/AbandonedShow.h"

#include "platform/core/Log.h"

namespace Morvane::AdsSystem::AbandonedShow {

void LogEnded(const std::string& serviceId, const char* formatText, const std::string& placementName) {
    platform::Log::Error(serviceId + " " + formatText +
                         " ads show ended as Failed: the network's object was deactivated or destroyed. "
                         "Ads Placement: " +
                         placementName);
}

}  // namespace Morvane::AdsSystem::AbandonedShow
