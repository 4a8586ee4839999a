/*
 * Writes a key only for non-empty text: where "shop" with an empty reason gives a dictionary
 * holding just "where".
 */
#include "ads/core/ParametersWhereReason.h"

namespace Morvane::AdsSystem::Core {

AdsParameters ParametersWhereReason::Create(const std::string& where, const std::string& reason) {
    AdsParameters parameters;
    if (!where.empty()) parameters[where_key] = where;
    if (!reason.empty()) parameters[reason_key] = reason;
    return parameters;
}

}  // namespace Morvane::AdsSystem::Core
