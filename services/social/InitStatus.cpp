/*
 * Gives the fixed text of a social initialization state for log messages; a value outside the
 * enumerators reads as "WaitInit".
 */
#include "services/social/InitStatus.h"

namespace Morvane::SocialSystem {

const char* InitStatusName(InitStatus status) {
    switch (status) {
        case InitStatus::WaitInit:
            return "WaitInit";
        case InitStatus::Initializing:
            return "Initializing";
        case InitStatus::InitSuccess:
            return "InitSuccess";
        case InitStatus::InitFailed:
            return "InitFailed";
    }
    return "WaitInit";
}

}  // namespace Morvane::SocialSystem
