/*
 * Gives the initialization states as fixed text.
 */
#include "services/analytics/AnalyticsInitStatus.h"

namespace Morvane::AnalyticsSystem {

const char* ToString(InitStatus status) {
    switch (status) {
        case InitStatus::NotInit:
            return "NotInit";
        case InitStatus::Initing:
            return "Initing";
        case InitStatus::InitSuccess:
            return "InitSuccess";
        case InitStatus::InitFailed:
            return "InitFailed";
    }
    // Reached only by a value that no case names; it then reads as not started.
    return "NotInit";
}

}  // namespace Morvane::AnalyticsSystem
