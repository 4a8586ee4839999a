/*
 * Gives the fixed text of the initialization and fetch states, as string literals the caller must
 * not free.
 */
#include "services/remoteconfig/RemoteConfigStatus.h"

namespace Morvane::RemoteConfigSystem {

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
    // A value that matches no case, such as one cast from 7, reads as the starting state rather
    // than running off the end of the function.
    return "NotInit";
}

const char* ToString(FetchConfigStatus status) {
    switch (status) {
        case FetchConfigStatus::NotFetch:
            return "NotFetch";
        case FetchConfigStatus::Fetching:
            return "Fetching";
        case FetchConfigStatus::FetchSuccess:
            return "FetchSuccess";
        case FetchConfigStatus::FetchFailed:
            return "FetchFailed";
    }
    return "NotFetch";
}

}  // namespace Morvane::RemoteConfigSystem
